#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <vector>

/// Searches below and above a node of the scene. Below a node the search is breadth first over
/// the descendants (all children of the root in order, then the children of its first child,
/// and so on), the root itself never tested, so among several candidates the shallowest wins.
/// Inactive objects are searched like active ones. The searches share one scratch queue, so a
/// search must not start while another runs (none calls back into game code).
class ComponentExtensions {
public:
    ComponentExtensions() = delete;

    /// The T of the first descendant that has one, or none.
    template <class T>
    [[nodiscard]] static T* GetComponentInAnchestor(const Engine::Component* root) {
        return FirstBelow<T>(NodeOf(root), nullptr);
    }

    /// The T of the first descendant named exactly `name` that has one, or none. A descendant
    /// of that name without a T does not end the search.
    template <class T>
    [[nodiscard]] static T* GetComponentInAnchestorsByName(const Engine::Component* root,
                                                           std::string_view name) {
        return FirstBelow<T>(NodeOf(root), &name);
    }

    /// The T of every descendant that has one, in visiting order (empty when none has).
    template <class T>
    [[nodiscard]] static std::vector<T*> GetComponentsInAnchestors(const Engine::Component* root) {
        std::vector<T*> found;
        const Engine::SceneObject& start = NodeOf(root);
        auto& queue = Queue();
        queue.clear();
        queue.push_back(&start);
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const Engine::SceneObject* current = queue[head];
            for (std::size_t i = 0; i < current->ChildCount(); ++i) {
                const Engine::SceneObject& child = current->GetChild(i);
                queue.push_back(&child);
                if (T* component = child.GetComponent<T>()) {
                    found.push_back(component);
                }
            }
        }
        queue.clear();
        return found;
    }

    /// The T of the nearest ancestor that has one (the root's own object is not tested).
    template <class T>
    [[nodiscard]] static T* GetComponentInPredecessors(const Engine::Component* root) {
        for (const Engine::SceneObject* node = NodeOf(root).Parent(); node != nullptr;
             node = node->Parent()) {
            if (T* component = node->GetComponent<T>()) {
                return component;
            }
        }
        return nullptr;
    }

    /// The breadth-first search below `start`, shared with the scene-object forms.
    template <class T>
    [[nodiscard]] static T* FirstBelow(const Engine::SceneObject& start,
                                       const std::string_view* name) {
        auto& queue = Queue();
        queue.clear();
        queue.push_back(&start);
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const Engine::SceneObject* current = queue[head];
            for (std::size_t i = 0; i < current->ChildCount(); ++i) {
                const Engine::SceneObject& child = current->GetChild(i);
                queue.push_back(&child);
                if (name != nullptr && child.Name() != *name) {
                    continue;
                }
                if (T* component = child.GetComponent<T>()) {
                    queue.clear();
                    return component;
                }
            }
        }
        queue.clear();
        return nullptr;
    }

    /// The scratch queue of every search below a node; its storage is kept between searches.
    static std::vector<const Engine::SceneObject*>& Queue();

private:
    static const Engine::SceneObject& NodeOf(const Engine::Component* root) {
        if (root == nullptr) {
            throw std::invalid_argument("root");
        }
        return root->GetSceneObject();
    }
};

/// The interface's short forms of the search by name below a component.
namespace QueloHospitalMobile::UI {

/// The T of the first descendant of `root` named `name` (breadth first), or none.
template <class T>
[[nodiscard]] T* Below(const Engine::Component& root, std::string_view name) {
    return ComponentExtensions::GetComponentInAnchestorsByName<T>(&root, name);
}

/// The first descendant object of `root` named `name`, or none.
[[nodiscard]] inline Engine::SceneObject* ObjectBelow(const Engine::Component& root,
                                                      std::string_view name) {
    auto* transform = Below<Engine::Transform>(root, name);
    return transform != nullptr ? &transform->GetSceneObject() : nullptr;
}

}  // namespace QueloHospitalMobile::UI
