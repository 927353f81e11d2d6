#pragma once

#include <chrono>
#include <string>

namespace Engine {

/// A moment on the UTC time line, to the millisecond.
using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;
/// A moment on the device's local wall clock (local date and time), to the millisecond.
using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;
/// A reading of a clock that never jumps; only differences mean anything.
using MonotonicTime = std::chrono::steady_clock::time_point;

/// Where the clock readings come from: the system, or a fake in tests.
class IClockSource {
public:
    virtual ~IClockSource() = default;
    [[nodiscard]] virtual UtcTime UtcNow() const = 0;
    [[nodiscard]] virtual LocalTime LocalNow() const = 0;
    [[nodiscard]] virtual MonotonicTime Monotonic() const = 0;
};

/// A UTC moment as ISO 8601 text to the second ("2026-12-27T13:58:46Z"), the form the game
/// stores dates in.
[[nodiscard]] std::string UtcText(UtcTime time);

/// Every wall-clock read of the game goes through here, so tests can replace the source.
class Clock {
public:
    [[nodiscard]] static UtcTime UtcNow();
    [[nodiscard]] static LocalTime LocalNow();
    [[nodiscard]] static MonotonicTime Monotonic();

    /// Replaces the source (nullptr restores the system's); returns the previous one.
    /// The caller keeps ownership and must keep the source alive while it is installed.
    static IClockSource* SetSource(IClockSource* source);
    [[nodiscard]] static IClockSource& Source();
};

/// The system's clocks; local time uses the process's time zone.
class SystemClockSource final : public IClockSource {
public:
    [[nodiscard]] UtcTime UtcNow() const override;
    [[nodiscard]] LocalTime LocalNow() const override;
    [[nodiscard]] MonotonicTime Monotonic() const override;
};

/// A clock that moves only when told. Installs itself as the Clock source while it lives
/// (restoring the previous one when destroyed). Local time is UTC plus a fixed offset.
class FakeClock final : public IClockSource {
public:
    /// Starts at the given UTC moment (by default 2026-01-01 12:00:00 UTC).
    explicit FakeClock(UtcTime start = DefaultStart(),
                       std::chrono::minutes localOffset = std::chrono::minutes{0});
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    [[nodiscard]] UtcTime UtcNow() const override { return utc; }
    [[nodiscard]] LocalTime LocalNow() const override;
    [[nodiscard]] MonotonicTime Monotonic() const override { return monotonic; }

    /// Sets the wall clock; the monotonic clock does not move (like a user changing the date).
    void SetUtc(UtcTime now) { utc = now; }
    void SetLocalOffset(std::chrono::minutes offset) { localOffset = offset; }
    /// Moves wall clock and monotonic clock forward together.
    void Advance(std::chrono::milliseconds by) {
        utc += by;
        monotonic += by;
    }
    void AdvanceSeconds(double seconds) {
        Advance(std::chrono::milliseconds{static_cast<long long>(seconds * 1000.0)});
    }

    [[nodiscard]] static UtcTime DefaultStart();

private:
    UtcTime utc;
    std::chrono::minutes localOffset;
    MonotonicTime monotonic{};
    IClockSource* previous = nullptr;
};

}  // namespace Engine
