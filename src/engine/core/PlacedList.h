#pragma once

#include "engine/core/ObjectMemory.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace Detail {

// The room a PlacedList keeps in itself; none takes no space (an empty base).
template <class V, std::size_t N>
struct InlineRoom {
    V* Room() { return inlineItems.data(); }
    const V* Room() const { return inlineItems.data(); }
    std::array<V, N> inlineItems{};
};

template <class V>
struct InlineRoom<V, 0> {
    V* Room() { return nullptr; }
    const V* Room() const { return nullptr; }
};

}  // namespace Detail

/// An ordered list of owned objects for the engine's trees (an object's components, its
/// children). The first `Inline` entries live in the list itself, so in the memory of the object
/// that holds it: a walk that reads the object reads them on the same cache lines. More go to
/// memory from ObjectMemory (placed with the tree while one is built). Sixteen bytes and the
/// inline room; up to 2^32 - 1 entries. Every place of the room, used or not, holds a
/// constructed pointer (null when unused), so adding and taking off are plain moves.
template <class T, std::size_t Inline>
class PlacedList : private Detail::InlineRoom<std::unique_ptr<T>, Inline> {
public:
    using value_type = std::unique_ptr<T>;
    using iterator = value_type*;
    using const_iterator = const value_type*;

    PlacedList() noexcept { items = this->Room(); }
    ~PlacedList() {
        clear();
        Release();
    }
    PlacedList(const PlacedList&) = delete;
    PlacedList& operator=(const PlacedList&) = delete;

    [[nodiscard]] std::size_t size() const { return count; }
    [[nodiscard]] bool empty() const { return count == 0; }
    [[nodiscard]] std::size_t capacity() const { return room; }
    [[nodiscard]] iterator data() { return items; }
    [[nodiscard]] const_iterator data() const { return items; }
    [[nodiscard]] iterator begin() { return items; }
    [[nodiscard]] iterator end() { return items + count; }
    [[nodiscard]] const_iterator begin() const { return items; }
    [[nodiscard]] const_iterator end() const { return items + count; }
    [[nodiscard]] value_type& operator[](std::size_t index) { return items[index]; }
    [[nodiscard]] const value_type& operator[](std::size_t index) const { return items[index]; }
    [[nodiscard]] value_type& back() { return items[count - 1]; }
    /// True while every entry lies in the list itself.
    [[nodiscard]] bool IsInline() const { return items == this->Room(); }

    void reserve(std::size_t wanted) {
        if (wanted > room) {
            Grow(wanted);
        }
    }
    void push_back(value_type value) {
        if (count == room) {
            Grow(room == 0 ? 4 : static_cast<std::size_t>(room) * 2);
        }
        items[count] = std::move(value);
        ++count;
    }
    /// Frees the last entry; the list is one shorter before its destructor runs.
    void pop_back() {
        --count;
        value_type doomed = std::move(items[count]);
    }
    /// Takes an entry out, the others keeping their order; returns the place after it.
    iterator erase(const_iterator at) {
        auto* place = const_cast<value_type*>(at);
        value_type doomed = std::move(*place);
        for (value_type* p = place; p + 1 < items + count; ++p) {
            *p = std::move(*(p + 1));
        }
        --count;
        return place;
    }
    /// Keeps the first `kept` entries and frees the others, last first.
    void truncate(std::size_t kept) {
        while (count > kept) {
            pop_back();
        }
    }
    /// Frees every entry, first to last.
    void clear() {
        for (std::uint32_t i = 0; i < count; ++i) {
            value_type doomed = std::move(items[i]);
        }
        count = 0;
    }

private:
    void Grow(std::size_t wanted) {
        if (wanted > std::numeric_limits<std::uint32_t>::max()) {
            throw std::length_error("PlacedList: too many entries");
        }
        auto* made = static_cast<value_type*>(
            ObjectMemory::Allocate(wanted * sizeof(value_type), alignof(value_type)));
        for (std::size_t i = 0; i < wanted; ++i) {
            new (made + i) value_type(i < count ? std::move(items[i]) : nullptr);
        }
        Release();
        items = made;
        room = static_cast<std::uint32_t>(wanted);
    }
    /// Gives back memory of its own (its entries are all null by then).
    void Release() noexcept {
        if (IsInline()) {
            return;
        }
        for (std::uint32_t i = 0; i < room; ++i) {
            items[i].~value_type();
        }
        ObjectMemory::Free(items);
    }

    value_type* items = nullptr;
    std::uint32_t count = 0;
    std::uint32_t room = static_cast<std::uint32_t>(Inline);
};

}  // namespace Engine
