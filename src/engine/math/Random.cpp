/*
 * Draws every number from one shared Mersenne Twister through NextUInt, so each call advances the
 * same sequence. A seed therefore repeats a run only if the calls also come in the same order.
 */
#include "engine/math/Random.h"

#include <random>

namespace Engine {

namespace {

// Created and seeded on first use, so it is ready even for callers that run during static
// initialisation.
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

std::uint32_t Random::NextUInt() {
    return static_cast<std::uint32_t>(Generator()());
}

float Random::Value() {
    // Dividing by the largest draw (not by 2^32) makes 1 reachable.
    return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Next(int n) {
    if (n <= 0) {
        return 0;
    }
    // Rejection keeps every value equally likely.
    const std::uint32_t bound = static_cast<std::uint32_t>(n);
    // The largest multiple of bound that fits: for n = 10 it is 4294967290, and the draws from
    // there up are repeated because they would favour the remainders 0 to 5.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    std::uint32_t draw;
    do {
        draw = NextUInt();
    } while (draw >= limit);
    return static_cast<int>(draw % bound);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Subtracting in 64 bits avoids overflow when min is very negative and max very large.
    const std::int64_t span = static_cast<std::int64_t>(max) - min;
    if (span <= INT32_MAX) {
        return min + Next(static_cast<int>(span));
    }
    // Spans wider than int: draw 64 bits.
    const std::uint64_t wide = (static_cast<std::uint64_t>(NextUInt()) << 32) | NextUInt();
    return static_cast<int>(min +
                            static_cast<std::int64_t>(wide % static_cast<std::uint64_t>(span)));
}

}  // namespace Engine
