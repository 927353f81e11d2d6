#pragma once

#include "engine/core/Object.h"

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace Engine {

/// A weak, generation-checked handle to a scene object or component (or to an interface one of
/// them implements). It reads as none as soon as the target is destroyed, even while the
/// target is still waiting for the end of the frame to be freed. Re-resolve it on every use;
/// do not keep the raw pointer past the current call.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target) {        // NOLINT(google-explicit-constructor)
        if (target != nullptr) {
            const Object* object = AsObject(target);
            if (object != nullptr) {
                index = object->HandleIndex();
                generation = object->HandleGeneration();
            }
        }
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : Ref(other.Get()) {}  // NOLINT(google-explicit-constructor)

    /// The target, or nullptr when it is gone.
    [[nodiscard]] T* Get() const {
        if (generation == 0) {
            return nullptr;
        }
        Object* object = Object::Resolve(index, generation);
        if (object == nullptr) {
            return nullptr;
        }
        if constexpr (std::derived_from<T, Object>) {
            return static_cast<T*>(object);
        } else {
            return dynamic_cast<T*>(object);
        }
    }
    [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { *this = Ref(); }

    /// Same target (two empty handles are equal; a dead target still compares by identity).
    friend bool operator==(const Ref& a, const Ref& b) {
        return a.index == b.index && a.generation == b.generation;
    }

private:
    static const Object* AsObject(T* target) {
        if constexpr (std::derived_from<T, Object>) {
            return target;
        } else {
            return dynamic_cast<const Object*>(target);
        }
    }

    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: empty; live generations start at 1
};

}  // namespace Engine
