#pragma once

#include <cstdint>

/// The game's small utilities.
class GameUtility {
public:
    GameUtility() = delete;

    /// A number from `min` inclusive to `max` exclusive (`min` when the range is empty), drawn
    /// from the shared generator.
    [[nodiscard]] static int Random(int min, int max);
    /// A new device user id: digits of the monotonic clock, the local clock and a random number,
    /// at most 16 of them.
    [[nodiscard]] static std::int64_t GenerateUserId();
    /// The monotonic high-resolution clock in nanoseconds.
    [[nodiscard]] static std::int64_t nanoTime();
    /// The local clock as 100-nanosecond ticks since 1 January of year 1.
    [[nodiscard]] static std::int64_t LocalTicks();
};
