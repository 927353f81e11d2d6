#pragma once

#include "engine/math/Random.h"

#include <iterator>
#include <ranges>
#include <stdexcept>

/// Sequence helpers of the game.
class IEnumerableExtension {
public:
    IEnumerableExtension() = delete;

    /// One element at an index drawn uniformly in [0, count) from the game's shared generator.
    /// An empty sequence is an out-of-range failure.
    template <std::ranges::forward_range R>
    [[nodiscard]] static decltype(auto) Random(R&& sequence) {
        const auto count = std::ranges::distance(sequence);
        if (count <= 0) {
            throw std::out_of_range("Random of an empty sequence");
        }
        const int index = Engine::Random::Range(0, static_cast<int>(count));
        return *std::ranges::next(std::ranges::begin(sequence), index);
    }
};
