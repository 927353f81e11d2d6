#pragma once

#include "engine/math/Random.h"

#include <cstddef>
#include <utility>
#include <vector>

/// List helpers of the game.
class ListExtension {
public:
    ListExtension() = delete;

    template <class T>
    [[nodiscard]] static bool IsEmpty(const std::vector<T>& list) {
        return list.empty();
    }

    /// Shuffles in place: each position from the front takes an element drawn from itself and the
    /// positions after it.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        if (list.size() < 2) {
            return;
        }
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count - 1; ++i) {
            const int j = Engine::Random::Range(i, count);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }
};
