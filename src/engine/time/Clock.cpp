/*
 * Serves wall-clock and monotonic readings through one replaceable source and formats UTC moments
 * as text. The static Clock calls look the source up on each read, so a swap through SetSource
 * takes effect at the next one. FakeClock installs itself there when built and puts the earlier
 * source back when destroyed, so nested fakes must end in the reverse order of their creation.
 */
#include "engine/time/Clock.h"

#include <atomic>
#include <cstdio>
#include <ctime>

namespace Engine {

std::string UtcText(UtcTime time) {
    using namespace std::chrono;
    // Floor rounds towards the past also before 1970: -1 ms becomes 23:59:59 of 1969-12-31, where
    // a plain cast would give midnight of the next day.
    const auto now = floor<seconds>(time);
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss clock{now - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

namespace {

SystemClockSource& SystemSource() {
    static SystemClockSource source;
    return source;
}

// Atomic because a log callback on another thread may read the clock.
std::atomic<IClockSource*>& CurrentSource() {
    static std::atomic<IClockSource*> current{nullptr};
    return current;
}

}  // namespace

UtcTime Clock::UtcNow() {
    return Source().UtcNow();
}
LocalTime Clock::LocalNow() {
    return Source().LocalNow();
}
MonotonicTime Clock::Monotonic() {
    return Source().Monotonic();
}

IClockSource* Clock::SetSource(IClockSource* source) {
    return CurrentSource().exchange(source);
}

IClockSource& Clock::Source() {
    // Loaded once, so the null test and the dereference see the same pointer even if another
    // thread swaps the source in between.
    IClockSource* s = CurrentSource().load();
    return s != nullptr ? *s : SystemSource();
}

UtcTime SystemClockSource::UtcNow() const {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now());
}

LocalTime SystemClockSource::LocalNow() const {
    const UtcTime now = UtcNow();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is the zone's offset east of UTC at that moment, daylight saving included.
    const auto offset = std::chrono::seconds{local.tm_gmtoff};
    // The offset is added to the full reading, so milliseconds survive: 12:00:00.250 UTC with an
    // offset of 3600 s gives 13:00:00.250.
    return LocalTime{now.time_since_epoch() + offset};
}

MonotonicTime SystemClockSource::Monotonic() const {
    return std::chrono::steady_clock::now();
}

FakeClock::FakeClock(UtcTime start, std::chrono::minutes localOffset)
    : utc(start), localOffset(localOffset) {
    previous = Clock::SetSource(this);
}

FakeClock::~FakeClock() {
    // A source installed after this one stays in place.
    if (&Clock::Source() == this) {
        Clock::SetSource(previous);
    }
}

LocalTime FakeClock::LocalNow() const {
    return LocalTime{utc.time_since_epoch() + localOffset};
}

UtcTime FakeClock::DefaultStart() {
    using namespace std::chrono;
    return UtcTime{sys_days{year{2026} / January / 1} + hours{12}};
}

}  // namespace Engine
