#pragma once

#include "engine/math/Random.h"

#include <any>
#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

/// Array helpers of the game.
class ArrayExtension {
public:
    ArrayExtension() = delete;

    template <class T>
    [[nodiscard]] static bool IsEmpty(std::span<const T> array) {
        return array.empty();
    }
    template <class T>
    [[nodiscard]] static bool IsEmpty(const std::vector<T>& array) {
        return array.empty();
    }

    /// A whole number in [min, max).
    [[nodiscard]] static int Random(int min, int max) { return Engine::Random::Range(min, max); }

    /// Shuffles in place from the back; an element never stays in the position it is drawn for,
    /// so two elements always swap.
    template <class T>
    static void Shuffle(std::vector<T>& array) {
        for (std::size_t i = array.size(); i-- > 1;) {
            const int j = Random(0, static_cast<int>(i));
            std::swap(array[i], array[static_cast<std::size_t>(j)]);
        }
    }

    /// The elements that hold a `T`, in order; the others are skipped.
    template <class T>
    [[nodiscard]] static std::vector<T> Copy(std::span<const std::any> array) {
        std::vector<T> result;
        for (const std::any& element : array) {
            if (const T* typed = std::any_cast<T>(&element)) {
                result.push_back(*typed);
            }
        }
        return result;
    }

    /// The elements that point to a `T`, in order; the others (and empty pointers) are skipped.
    template <class T, class Base>
    requires std::is_polymorphic_v<Base>
    [[nodiscard]] static std::vector<T*> Copy(std::span<Base* const> array) {
        std::vector<T*> result;
        for (Base* element : array) {
            if (T* typed = dynamic_cast<T*>(element)) {
                result.push_back(typed);
            }
        }
        return result;
    }
};
