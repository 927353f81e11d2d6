#include "engine/core/Object.h"

#include "engine/core/ObjectMemory.h"

#include <vector>

namespace Engine {

namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Scene objects live on the main thread only, so the table needs no lock.
struct HandleTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() {
    HandleTable& t = Table();
    if (t.freeSlots.empty()) {
        handleIndex = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    } else {
        handleIndex = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    Slot& slot = t.slots[handleIndex];
    slot.object = this;
    generation = slot.generation;
}

Object::~Object() {
    HandleTable& t = Table();
    Slot& slot = t.slots[handleIndex];
    if (alive) {
        ++slot.generation;
    }
    slot.object = nullptr;
    t.freeSlots.push_back(handleIndex);
}

void Object::MarkDead() {
    if (!alive) {
        return;
    }
    alive = false;
    ++Table().slots[handleIndex].generation;
}

void* Object::operator new(std::size_t bytes) {
    // A placed object starts a cache line: its flags, owner and first links share one.
    return ObjectMemory::Allocate(bytes, ObjectMemory::kMaxAlignment);
}

void Object::operator delete(void* memory) noexcept {
    ObjectMemory::Free(memory);
}

Object* Object::Resolve(std::uint32_t index, std::uint32_t gen) {
    const HandleTable& t = Table();
    if (index >= t.slots.size()) {
        return nullptr;
    }
    const Slot& slot = t.slots[index];
    return slot.generation == gen ? slot.object : nullptr;
}

}  // namespace Engine
