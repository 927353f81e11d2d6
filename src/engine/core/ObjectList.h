#pragma once

#include "engine/core/PlacedList.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Engine {

class SceneObject;

/// Scene objects in order, owned: the roots of a scene or the children of an object. Taking one
/// out leaves a gap that is closed the next time the list is read, so freeing or moving many
/// siblings in one frame costs each of them a constant; taking out the first or the last one
/// leaves no gap at all. Readers always see the objects in order, without gaps.
class ObjectList {
public:
    using Items = PlacedList<SceneObject, 0>;

    ObjectList();
    ~ObjectList();
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;

    [[nodiscard]] std::size_t size() const {
        Close();
        return items.size() - front;
    }
    [[nodiscard]] bool empty() const { return size() == 0; }
    [[nodiscard]] SceneObject& operator[](std::size_t index) const;
    [[nodiscard]] Items::const_iterator begin() const {
        Close();
        return items.begin() + front;
    }
    [[nodiscard]] Items::const_iterator end() const {
        Close();
        return items.end();
    }

    /// Adds as the last one.
    void PushBack(std::unique_ptr<SceneObject> object);
    /// Makes room for `count` more objects.
    void Reserve(std::size_t count);
    /// Takes an object out, the others keeping their order; nullptr when it is not in this list.
    [[nodiscard]] std::unique_ptr<SceneObject> Take(SceneObject& object);
    /// The place of an object of this list.
    [[nodiscard]] std::size_t IndexOf(const SceneObject& object) const;
    /// Moves the object at `from` to `to`; the others keep their order.
    void Move(std::size_t from, std::size_t to);
    /// Frees every object, first to last.
    void Clear();

private:
    void Close() const {
        if (gaps != 0) {
            CloseGaps();
        }
    }
    void CloseGaps() const;

    // Every object keeps its place here (SceneObject::siblingSlot), gaps counted, so taking it
    // out needs no search and no shift. The list starts at `front`: places before it were
    // given up by the first objects taken out. 24 bytes: an activation walk reads all of it
    // with its object's first cache line.
    mutable Items items;
    mutable std::uint32_t gaps = 0;
    mutable std::uint32_t front = 0;
};

}  // namespace Engine
