#pragma once

#include "engine/time/Clock.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::Modules::Processes {

/// The zero date-time, 1 January of year 1 at midnight: a time that was never set.
inline constexpr Engine::UtcTime kZeroDateTime{
    std::chrono::sys_days{std::chrono::year{1} / 1 / 1}.time_since_epoch()};

/// How timers store a moment: ISO 8601 in UTC, to the second ("2026-12-18T14:05:09Z").
[[nodiscard]] std::string DateTimeText(Engine::UtcTime time);

/// Reads a stored moment: the ISO form above or the invariant "MM/dd/yyyy HH:mm:ss" of older
/// saves, both as UTC; nothing when the text is neither.
[[nodiscard]] std::optional<Engine::UtcTime> ReadDateTime(std::string_view text);

/// Whole seconds (and their fraction) from `from` to `to`; negative when `to` lies before.
[[nodiscard]] inline float SecondsBetween(Engine::UtcTime from, Engine::UtcTime to) {
    return static_cast<float>((to - from).count()) / 1000.0f;
}

/// `time` moved by `seconds` (to the millisecond). Moves beyond a million years are cut there,
/// so no conversion leaves the range of the clock's ticks.
[[nodiscard]] inline Engine::UtcTime AddSeconds(Engine::UtcTime time, double seconds) {
    constexpr double kLimit = 3.2e13;  // seconds, about a million years
    const double bounded = seconds > kLimit ? kLimit : (seconds < -kLimit ? -kLimit : seconds);
    return time + std::chrono::milliseconds{static_cast<long long>(bounded * 1000.0)};
}

}  // namespace Orvane::Modules::Processes
