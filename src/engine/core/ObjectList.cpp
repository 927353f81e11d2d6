/*
 * Keeps scene objects in sibling order and lets them leave without shifting the rest. Each
 * object's siblingSlot is its raw index in items, counting gaps and the places before front, so
 * Take finds it without a search. Access by position closes the gaps first, which renumbers the
 * slots, and then adds front. Take also keeps the first and last places of the list filled, so
 * gaps lie only between objects.
 */
#include "engine/core/ObjectList.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Engine {

ObjectList::ObjectList() = default;

ObjectList::~ObjectList() = default;

SceneObject& ObjectList::operator[](std::size_t index) const {
    Close();
    return *items[front + index];
}

void ObjectList::PushBack(std::unique_ptr<SceneObject> object) {
    // Places nobody reads are given back once they are half the list, so it cannot grow
    // without bound.
    if (const std::size_t unread = std::size_t{gaps} + front;
        unread != 0 && unread * 2 >= items.size()) {
        // With 10 places, 2 before front and 3 gaps, 5 are unread and 5 * 2 reaches 10. Compacting
        // comes before the new object's slot is read from the size.
        CloseGaps();
    }
    object->siblingSlot = static_cast<std::uint32_t>(items.size());
    items.push_back(std::move(object));
}

void ObjectList::Reserve(std::size_t count) {
    items.reserve(items.size() + count);
}

std::unique_ptr<SceneObject> ObjectList::Take(SceneObject& object) {
    const std::uint32_t slot = object.siblingSlot;
    // The slot may refer to a place in another list, so the pointer stored there decides whether
    // the object is in this one.
    if (slot < front || slot >= items.size() || items[slot].get() != &object) {
        return nullptr;
    }
    std::unique_ptr<SceneObject> taken = std::move(items[slot]);
    if (slot == front) {
        // The first one (the oldest, often): the list starts one place later, no gap.
        ++front;
        while (front < items.size() && !items[front]) {
            ++front;
            // This gap now lies before front, where it is no longer counted as one.
            --gaps;
        }
        if (front == items.size()) {
            items.clear();
            front = 0;
        }
    } else if (slot + 1 == items.size()) {
        items.pop_back();
        while (!items.empty() && !items.back()) {
            items.pop_back();
            --gaps;
        }
    } else {
        ++gaps;
    }
    return taken;
}

std::size_t ObjectList::IndexOf(const SceneObject& object) const {
    Close();
    return object.siblingSlot - front;
}

void ObjectList::Move(std::size_t from, std::size_t to) {
    Close();
    const auto at = [this](std::size_t i) { return items.begin() + front + i; };
    if (from < to) {
        // Moving 1 to 3 turns A B C D into A C D B; only slots 1 to 3 change and are renumbered
        // below.
        std::rotate(at(from), at(from) + 1, at(to) + 1);
    } else if (to < from) {
        std::rotate(at(to), at(from), at(from) + 1);
    }
    for (std::size_t i = std::min(from, to); i <= std::max(from, to); ++i) {
        items[front + i]->siblingSlot = static_cast<std::uint32_t>(front + i);
    }
}

void ObjectList::Clear() {
    items.clear();
    gaps = 0;
    front = 0;
}

void ObjectList::CloseGaps() const {
    std::uint32_t kept = 0;
    for (std::size_t i = front; i < items.size(); ++i) {
        if (items[i]) {
            if (kept != i) {
                items[kept] = std::move(items[i]);
                items[kept]->siblingSlot = kept;
            }
            ++kept;
        }
    }
    items.truncate(kept);
    gaps = 0;
    front = 0;
}

}  // namespace Engine
