#pragma once

#include <cstddef>
#include <limits>
#include <vector>

namespace Engine {

/// Items in the order they joined, each keeping its own place in the list (a `std::size_t` the
/// item holds, reached through `slotOf`), so joining, leaving and asking whether one is in cost
/// a constant however long the list is. Leaving leaves a gap that the next read closes: readers
/// see the items in order, without gaps. An item must leave before it is freed.
template <class T>
class OrderedRegistry {
public:
    using SlotOf = std::size_t& (*)(T&);
    /// The place of an item that is not in the list.
    static constexpr std::size_t kOut = std::numeric_limits<std::size_t>::max();

    explicit OrderedRegistry(SlotOf slotOf) : slotOf(slotOf) {}

    [[nodiscard]] bool Contains(T& item) const {
        const std::size_t slot = slotOf(item);
        return slot < items.size() && items[slot] == &item;
    }
    /// Adds as the last one; nothing when it is in already.
    void Add(T& item) {
        if (Contains(item)) {
            return;
        }
        // Gaps nobody reads are closed once they are half the list, so it cannot grow without
        // bound between reads.
        if (gaps != 0 && gaps * 2 >= items.size()) {
            Close();
        }
        slotOf(item) = items.size();
        items.push_back(&item);
    }
    /// Takes an item out, the others keeping their order; nothing when it is not in.
    void Remove(T& item) {
        if (!Contains(item)) {
            return;
        }
        const std::size_t slot = slotOf(item);
        slotOf(item) = kOut;
        items[slot] = nullptr;
        ++gaps;
        while (!items.empty() && items.back() == nullptr) {
            items.pop_back();
            --gaps;
        }
    }
    /// The items in the order they joined.
    [[nodiscard]] const std::vector<T*>& Items() {
        if (gaps != 0) {
            Close();
        }
        return items;
    }

private:
    void Close() {
        std::size_t kept = 0;
        for (T* item : items) {
            if (item != nullptr) {
                slotOf(*item) = kept;
                items[kept++] = item;
            }
        }
        items.resize(kept);
        gaps = 0;
    }

    SlotOf slotOf;
    std::vector<T*> items;
    std::size_t gaps = 0;
};

}  // namespace Engine
