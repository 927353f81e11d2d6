/*
 * Finds the first component of a type below a scene object, with or without a name to match. Both
 * searches share one null check and then leave the walk to ComponentExtensions::FirstBelow;
 * despite their names they look downwards, not towards the ancestors.
 */
#pragma once

#include "foundation/ComponentExtensions.h"

#include <stdexcept>
#include <string_view>

/// The searches below a node started from a scene object.
class SceneObjectExtension {
public:
    SceneObjectExtension() = delete;

    template <class T>
    [[nodiscard]] static T* GetComponentInAnchestor(const Engine::SceneObject* root) {
        return ComponentExtensions::FirstBelow<T>(Checked(root), nullptr);
    }

    template <class T>
    [[nodiscard]] static T* GetComponentInAnchestorsByName(const Engine::SceneObject* root,
                                                           std::string_view name) {
        return ComponentExtensions::FirstBelow<T>(Checked(root), &name);
    }

private:
    // Turns the pointer into a reference, so a null root throws before a search begins.
    static const Engine::SceneObject& Checked(const Engine::SceneObject* root) {
        if (root == nullptr) {
            throw std::invalid_argument("root");
        }
        return *root;
    }
};
