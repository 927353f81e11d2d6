#pragma once

#include "engine/core/SceneObject.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Extensions {

/// Path texts that name one object of the scene by the names of its chain from the top-level
/// object down, "UI > HUD > btn_Shop". The tutorial points at objects through them.
class Hierarchy {
public:
    class HierarchyException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    Hierarchy() = delete;

    /// " > ": joins path texts and splits them.
    static const std::vector<std::string>& Seperators();

    /// The path text of `node`.
    [[nodiscard]] static std::string Create(const Engine::SceneObject& node);

    /// The one object the path names, below an active top-level object named by its first
    /// piece; none when nothing matches. A path of a single name never gives the top-level
    /// object itself. An unknown first piece, or several matches, fail with HierarchyException.
    [[nodiscard]] static Engine::SceneObject* Find(std::string_view path);

    /// Whether `path` begins with the node's own path text (false for an empty path).
    [[nodiscard]] static bool IsPartOf(const Engine::SceneObject* node, std::string_view path);

    /// The objects reached from the root's children by following `names` level by level; every
    /// matching branch is followed, duplicates dropped.
    [[nodiscard]] static std::vector<Engine::SceneObject*> ResolveHierarchy(
        const Engine::SceneObject& root, const std::vector<std::string>& names);
};

}  // namespace Orvane::Extensions
