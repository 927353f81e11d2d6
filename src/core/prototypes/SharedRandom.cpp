/*
 * Draws random numbers from one Mersenne Twister that all callers share, so every draw advances
 * the sequence for the others too.
 */
#include "core/prototypes/SharedRandom.h"

#include <random>

namespace QueloHospitalMobile::Prototype {

namespace {
std::mt19937& Generator() {
    // Created and seeded from the random device at the first use, which may be SeedRandom itself.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
}  // namespace

float RandomValue() {
    // The largest draw divided by itself gives exactly 1, so an index computed as value * size can
    // equal size; RandomRange avoids that.
    return static_cast<float>(Generator()() / static_cast<double>(std::mt19937::max()));
}

int RandomRange(int count) {
    // The distribution needs a range that is not empty, so a count of 0 or less gives 0 without a
    // draw. With a count of 3 the results are 0, 1 and 2.
    return count <= 0 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(Generator());
}

void SeedRandom(unsigned seed) { Generator().seed(seed); }

}  // namespace QueloHospitalMobile::Prototype
