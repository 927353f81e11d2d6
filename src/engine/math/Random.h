#pragma once

#include <cstdint>

namespace Engine {

/// The one process-wide random generator (main thread only). Seeded from the system at start;
/// tests call Seed() to make a run repeatable.
class Random {
public:
    static void Seed(std::uint32_t seed);
    /// A float in [0, 1]; both 0 and 1 can come out.
    [[nodiscard]] static float Value();
    /// A float in [min, max], both ends included.
    [[nodiscard]] static float Range(float min, float max);
    /// An int in [min, max): max is excluded; min when max <= min.
    [[nodiscard]] static int Range(int min, int max);
    /// An int in [0, n); 0 when n <= 0.
    [[nodiscard]] static int Next(int n);
    /// A raw 32-bit draw (for hashing or shuffles).
    [[nodiscard]] static std::uint32_t NextUInt();
};

}  // namespace Engine
