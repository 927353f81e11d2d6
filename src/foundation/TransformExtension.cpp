/*
 * Destroys the children of a scene node and walks up its parent chain, either by a number of steps
 * or in search of a name. Both walks start at the node itself and end at a null parent.
 */
#include "foundation/TransformExtension.h"

#include "engine/core/SceneManager.h"

#include <string>

namespace {

// Changes only A to Z, independent of the locale; other bytes pass through.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

}  // namespace

Engine::SceneObject& TransformExtension::Clear(Engine::SceneObject& node) {
    Engine::SceneManager& scenes = Engine::SceneManager::Current();
    // Counting upwards relies on Destroy leaving the child list as it is for now; if children were
    // removed at once, each step would skip one.
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Engine::SceneObject& child = node.GetChild(i);
        if (child.IsAlive()) {
            scenes.Destroy(child);
        }
    }
    return node;
}

Engine::SceneObject* TransformExtension::GetParent(Engine::SceneObject& node, int level) {
    Engine::SceneObject* current = &node;
    // A level of zero or less never enters the loop and returns the node itself.
    for (int i = 0; i < level && current != nullptr; ++i) {
        current = current->Parent();
    }
    return current;
}

bool TransformExtension::HasParent(const Engine::SceneObject& node, std::string_view name,
                                   bool caseSensetive) {
    const std::string wanted = caseSensetive ? std::string(name) : Lower(name);
    for (const Engine::SceneObject* current = &node; current != nullptr;
         current = current->Parent()) {
        if ((caseSensetive ? current->Name() : Lower(current->Name())) == wanted) {
            return true;
        }
    }
    return false;
}
