#pragma once

#include "engine/math/Random.h"

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Orvane::Extensions {

/// The maker's list helpers. Their random draws come from the game's shared generator.
class ListExtensions {
public:
    ListExtensions() = delete;

    template <class T, class F>
    static std::vector<T>& ForEach(std::vector<T>& list, F&& action) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            action(list[i], static_cast<int>(i));
        }
        return list;
    }

    /// Replaces every element by a new default one; the length stays.
    template <class T>
    static std::vector<T>& Initialize(std::vector<T>& list) {
        for (T& element : list) {
            element = T{};
        }
        return list;
    }

    /// Replaces every element by a new result of `producer`; the length stays.
    template <class T, class F>
    static std::vector<T>& Initialize(std::vector<T>& list, F&& producer) {
        for (T& element : list) {
            element = producer();
        }
        return list;
    }

    /// From the back: each position swaps with one drawn from itself and the positions before it.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (std::size_t n = list.size(); n >= 2; --n) {
            const int k = Engine::Random::Range(0, static_cast<int>(n));
            std::swap(list[static_cast<std::size_t>(k)], list[n - 1]);
        }
    }

    template <class T>
    [[nodiscard]] static T& GetRandom(std::vector<T>& list) {
        if (list.empty()) {
            throw std::out_of_range("GetRandom of an empty list");
        }
        return list[static_cast<std::size_t>(
            Engine::Random::Range(0, static_cast<int>(list.size())))];
    }
};

}  // namespace Orvane::Extensions
