/*
 * Builds the shared queue of the downward searches on first use, with 256 slots reserved up front.
 */
#include "foundation/ComponentExtensions.h"

std::vector<const Engine::SceneObject*>& ComponentExtensions::Queue() {
    static std::vector<const Engine::SceneObject*> toInspect = [] {
        std::vector<const Engine::SceneObject*> queue;
        queue.reserve(256);
        return queue;
    }();
    return toInspect;
}
