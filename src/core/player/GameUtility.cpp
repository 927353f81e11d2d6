/*
 * Provides random numbers, clock readings in 100-nanosecond steps and user ids, which
 * GenerateUserId builds from the other three.
 */
#include "core/player/GameUtility.h"

#include "engine/math/Random.h"
#include "engine/time/Clock.h"

#include <chrono>
#include <string>

int GameUtility::Random(int min, int max) {
    if (max <= min) {
        return min;
    }
    return Engine::Random::Range(min, max);
}

std::int64_t GameUtility::nanoTime() {
    // Integer division drops the last two digits: 1234567 becomes 1234500.
    const auto since = Engine::Clock::Monotonic().time_since_epoch();
    // Whole 100-nanosecond ticks, as the device clock reports them.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100 * 100;
}

std::int64_t GameUtility::LocalTicks() {
    using namespace std::chrono;
    constexpr std::int64_t kEpochDays = 719162;  // 0001-01-01 to 1970-01-01
    const auto localMs =
        duration_cast<milliseconds>(Engine::Clock::LocalNow().time_since_epoch()).count();
    // Days become milliseconds, and each millisecond is 10000 ticks.
    return (kEpochDays * 86400000LL + localMs) * 10000LL;
}

std::int64_t GameUtility::GenerateUserId() {
    const std::string nano = std::to_string(nanoTime());
    const std::string a = nano.size() > 9 ? nano.substr(nano.size() - 9) : nano;
    const std::string b = std::to_string(LocalTicks()).substr(0, 6);
    const std::string c = std::to_string(Random(0, 9999));
    std::string s = a + b + c;
    // Full-length parts give 9 + 6 + 4 = 19 digits, so the first three are cut. Sixteen digits
    // always fit in 64 bits.
    if (s.size() > 16) {
        s = s.substr(s.size() - 16);
    }
    return std::stoll(s);
}
