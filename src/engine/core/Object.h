#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace Engine {

/// Base of scene objects and components: what a `Ref` can point at.
/// Each object holds a slot in a process-wide handle table. Marking an object dead (destroy)
/// bumps its slot's generation at once, so every `Ref` to it reads as none from then on, even
/// while the object itself lives on until the end of the frame.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    Object(Object&&) = delete;
    Object& operator=(Object&&) = delete;

    /// False once destroyed (deferred or immediate), even before it is freed.
    [[nodiscard]] bool IsAlive() const { return alive; }

    [[nodiscard]] std::uint32_t HandleIndex() const { return handleIndex; }
    [[nodiscard]] std::uint32_t HandleGeneration() const { return generation; }

    /// The live object in a handle slot, or nullptr when it died or the slot was reused.
    [[nodiscard]] static Object* Resolve(std::uint32_t index, std::uint32_t generation);

    // Scene objects and components live in ObjectMemory: placed together while a tree is
    // built. It aligns to 16, so an over-aligned object cannot be made.
    [[nodiscard]] static void* operator new(std::size_t bytes);
    static void operator delete(void* memory) noexcept;
    static void* operator new(std::size_t bytes, std::align_val_t alignment) = delete;

protected:
    void MarkDead();

private:
    friend class SceneManager;

    std::uint32_t handleIndex = 0;
    std::uint32_t generation = 0;
    // Place in the scene manager's destroy queue, and whether it asked to go at once.
    std::int32_t destroySlot = -1;
    bool alive = true;
    bool destroyNow = false;
};

}  // namespace Engine
