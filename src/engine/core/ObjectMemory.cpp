#include "engine/core/ObjectMemory.h"

#include "engine/reset/ResetList.h"

#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define QH_OBJECT_MEMORY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QH_OBJECT_MEMORY_ASAN 1
#endif
#endif

#ifdef QH_OBJECT_MEMORY_ASAN
#include <sanitizer/asan_interface.h>
#define QH_POISON(at, bytes) ASAN_POISON_MEMORY_REGION((at), (bytes))
#define QH_UNPOISON(at, bytes) ASAN_UNPOISON_MEMORY_REGION((at), (bytes))
#else
#define QH_POISON(at, bytes) static_cast<void>(0)
#define QH_UNPOISON(at, bytes) static_cast<void>(0)
#endif

namespace Engine {

namespace {

constexpr std::size_t kLine = ObjectMemory::kMaxAlignment;
// A tree of a few dozen objects fits one block; larger things get heap blocks of their own.
constexpr std::size_t kBlockBytes = 32 * 1024;
constexpr std::size_t kLargest = 4 * 1024;

struct Block {
    std::size_t live = 0;  // places not freed yet
    std::size_t used = 0;  // bytes of `Data()` given out
    [[nodiscard]] unsigned char* Data() { return reinterpret_cast<unsigned char*>(this) + kLine; }
};
static_assert(sizeof(Block) <= kLine);

// Just before each place: its block (nullptr: a heap block of its own) and its size.
struct alignas(16) Header {
    Block* block = nullptr;
    std::size_t bytes = 0;
};
static_assert(sizeof(Header) == 16);

struct State {
    Block* current = nullptr;  // the block builds fill
    int placing = 0;           // open Placing scopes
    std::size_t blocks = 0;
    std::size_t placedLive = 0;
};

State& TheState() {
    static State state;
    return state;
}

Header* HeaderOf(const void* memory) {
    return reinterpret_cast<Header*>(
        const_cast<unsigned char*>(static_cast<const unsigned char*>(memory)) - sizeof(Header));
}

std::size_t RoundUp(std::size_t value, std::size_t to) {
    return (value + to - 1) / to * to;
}

Block* NewBlock() {
    void* memory = ::operator new (kBlockBytes, std::align_val_t{kLine});
    auto* block = new (memory) Block();
    QH_POISON(block->Data(), kBlockBytes - kLine);
    ++TheState().blocks;
    return block;
}

void DeleteBlock(Block* block) {
    QH_UNPOISON(block, kBlockBytes);
    block->~Block();
    ::operator delete (static_cast<void*>(block), std::align_val_t{kLine});
    --TheState().blocks;
}

void* Place(std::size_t bytes, std::size_t alignment) {
    State& state = TheState();
    // The header goes in front; the place starts on the alignment asked for.
    std::size_t at = 0;
    if (state.current != nullptr) {
        at = RoundUp(state.current->used + sizeof(Header), alignment);
    }
    if (state.current == nullptr || at + bytes > kBlockBytes - kLine) {
        // A full block is left to the places in it: the last one freed frees it.
        state.current = NewBlock();
        at = RoundUp(sizeof(Header), alignment);
    }
    Block& block = *state.current;
    unsigned char* place = block.Data() + at;
    Header* header = HeaderOf(place);
    QH_UNPOISON(header, sizeof(Header) + bytes);
    header->block = &block;
    header->bytes = bytes;
    // The header stays poisoned while the place is in use: writing past the end of the place
    // before it is reported.
    QH_POISON(header, sizeof(Header));
    block.used = at + bytes;
    ++block.live;
    ++state.placedLive;
    return place;
}

void* Alone(std::size_t bytes) {
    void* memory = ::operator new(sizeof(Header) + bytes);
    auto* header = new (memory) Header();
    header->bytes = bytes;
    return static_cast<unsigned char*>(memory) + sizeof(Header);
}

const JoinReset joined([] {
    // A game torn down leaves the block builds filled empty: it goes back to the heap.
    State& state = TheState();
    if (state.current != nullptr && state.current->live == 0) {
        DeleteBlock(state.current);
        state.current = nullptr;
    }
});

}  // namespace

ObjectMemory::Placing::Placing() {
    ++TheState().placing;
}

ObjectMemory::Placing::~Placing() {
    --TheState().placing;
}

ObjectMemory::Apart::Apart() : placing(TheState().placing) {
    TheState().placing = 0;
}

ObjectMemory::Apart::~Apart() {
    TheState().placing = placing;
}

void* ObjectMemory::Allocate(std::size_t bytes, std::size_t alignment) {
    if (alignment < alignof(Header)) {
        alignment = alignof(Header);
    }
    if (alignment > kMaxAlignment || (alignment & (alignment - 1)) != 0) {
        throw std::bad_alloc();
    }
    if (TheState().placing > 0 && bytes <= kLargest) {
        return Place(bytes, alignment);
    }
    // Alone, the heap's own alignment is enough: it suits every type the engine places.
    return Alone(bytes);
}

void ObjectMemory::Free(void* memory) noexcept {
    if (memory == nullptr) {
        return;
    }
    Header* header = HeaderOf(memory);
    QH_UNPOISON(header, sizeof(Header));
    Block* block = header->block;
    if (block == nullptr) {
        ::operator delete(static_cast<void*>(header));
        return;
    }
    QH_POISON(header, sizeof(Header) + header->bytes);
    State& state = TheState();
    --state.placedLive;
    if (--block->live != 0) {
        return;
    }
    if (block == state.current) {
        // Nothing left in the block being filled: the next build starts it again.
        block->used = 0;
    } else {
        DeleteBlock(block);
    }
}

ObjectMemory::Usage ObjectMemory::Current() {
    const State& state = TheState();
    return {state.blocks, state.blocks * kBlockBytes, state.placedLive};
}

bool ObjectMemory::IsPlaced(const void* memory) {
    Header* header = HeaderOf(memory);
    QH_UNPOISON(header, sizeof(Header));
    const bool placed = header->block != nullptr;
    if (placed) {
        QH_POISON(header, sizeof(Header));
    }
    return placed;
}

}  // namespace Engine
