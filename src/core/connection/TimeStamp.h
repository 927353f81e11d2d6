#pragma once

#include "engine/json/JsonFields.h"
#include "engine/time/Clock.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace QueloHospitalMobile::Core {

/// The time service's answer: a calendar date and a time of day, without a time zone.
class TimeStamp {
public:
    /// The values form no date or time of day.
    class InvalidTimeStamp : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    [[nodiscard]] std::int32_t Day() const { return d; }
    [[nodiscard]] std::int32_t Month() const { return m; }
    [[nodiscard]] std::int32_t Year() const { return y; }
    [[nodiscard]] std::int32_t Hour() const { return h; }
    [[nodiscard]] std::int32_t Minute() const { return i; }
    [[nodiscard]] std::int32_t Second() const { return s; }

    /// The stamp as a date-time, made on first use and kept. Throws InvalidTimeStamp when the
    /// values form no valid date or time (month 0, 31 February, hour 24, ...).
    [[nodiscard]] Engine::UtcTime DateTime();

    /// Reads the service's JSON answer; members that are absent stay 0. Throws
    /// Engine::JsonException for text that is not such an object.
    [[nodiscard]] static TimeStamp FromJson(std::string_view text);

    static void Describe(Engine::JsonFields<TimeStamp>& f);

private:
    std::int32_t d = 0;
    std::int32_t m = 0;
    std::int32_t y = 0;
    std::int32_t h = 0;
    std::int32_t i = 0;
    std::int32_t s = 0;
    std::optional<Engine::UtcTime> dateTime;
};

}  // namespace QueloHospitalMobile::Core
