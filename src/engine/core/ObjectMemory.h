#pragma once

#include <cstddef>
#include <new>

namespace Engine {

/// The memory of scene objects, their components and their lists of components and children.
///
/// Made one by one, each gets a heap block of its own. While a tree is built (a template's
/// copy, a scene file) everything it is made of is instead placed one after another in shared
/// blocks, in the order it is made: an object (with the first of its components listed in it),
/// its Transform, its components, then its children the same way. A walk of the tree (activation
/// and its hooks) then reads memory close together, in order, rather than hopping between scattered
/// blocks. Whatever is placed can be freed in any order; a block goes back to the heap when the
/// last thing in it is freed and no build is filling it. Space freed in a block is not reused.
///
/// Under AddressSanitizer each place is poisoned once freed and the space between places stays
/// poisoned, so a use after free or past the end is still reported. Main thread only.
class ObjectMemory {
public:
    ObjectMemory() = delete;

    /// While one lives (they nest), what is made is placed together.
    class Placing {
    public:
        Placing();
        ~Placing();
        Placing(const Placing&) = delete;
        Placing& operator=(const Placing&) = delete;
    };

    /// While one lives, nothing is placed: for what a build grows outside its own tree (the
    /// list of children it joins), which would otherwise hold a shared block for long.
    class Apart {
    public:
        Apart();
        ~Apart();
        Apart(const Apart&) = delete;
        Apart& operator=(const Apart&) = delete;

    private:
        int placing = 0;
    };

    /// Memory for `bytes`, aligned to 16 at least; std::bad_alloc when there is none. A place
    /// in a shared block starts on `alignment` (a power of two up to kMaxAlignment, a cache
    /// line: the first fields of an object, which walks read, then share one line).
    [[nodiscard]] static void* Allocate(std::size_t bytes, std::size_t alignment);
    /// Gives back memory from Allocate; nullptr is ignored.
    static void Free(void* memory) noexcept;

    static constexpr std::size_t kMaxAlignment = 64;

    struct Usage {
        std::size_t blocks = 0;      // shared blocks held
        std::size_t blockBytes = 0;  // their size
        std::size_t placedLive = 0;  // things placed in them and not freed yet
    };
    /// What the shared blocks hold now.
    [[nodiscard]] static Usage Current();
    /// True when `memory` (from Allocate) was placed in a shared block.
    [[nodiscard]] static bool IsPlaced(const void* memory);
};

}  // namespace Engine
