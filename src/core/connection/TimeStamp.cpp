/*
 * Turns the service's JSON answer into six plain numbers and, on demand, into a UTC date-time.
 * Reading does not check the values; that happens in `DateTime`, so a stamp can exist whose date
 * is invalid.
 */
#include "core/connection/TimeStamp.h"

#include "engine/json/JsonSerializer.h"

#include <chrono>
#include <string>

namespace QueloHospitalMobile::Core {

void TimeStamp::Describe(Engine::JsonFields<TimeStamp>& f) {
    f.Field("d", &TimeStamp::d)
        .Field("m", &TimeStamp::m)
        .Field("y", &TimeStamp::y)
        .Field("h", &TimeStamp::h)
        .Field("i", &TimeStamp::i)
        .Field("s", &TimeStamp::s);
}

TimeStamp TimeStamp::FromJson(std::string_view text) {
    return Engine::JsonSerializer::FromJson<TimeStamp>(text, "time service answer");
}

Engine::UtcTime TimeStamp::DateTime() {
    if (dateTime) {
        return *dateTime;
    }
    using namespace std::chrono;
    const year_month_day date{year{y}, month(static_cast<unsigned>(m)),
                              day(static_cast<unsigned>(d))};
    // The explicit bounds on month and day matter because the calendar types keep only a small
    // unsigned value: 257 could be narrowed to 1 and pass `ok()`. That call catches the days a
    // month lacks, such as 31 February.
    if (m < 1 || m > 12 || d < 1 || d > 31 || y < -32767 || y > 32767 || !date.ok() || h < 0 ||
        h > 23 || i < 0 || i > 59 || s < 0 || s > 59) {
        throw InvalidTimeStamp("Invalid time stamp " + std::to_string(y) + "-" + std::to_string(m) +
                               "-" + std::to_string(d) + " " + std::to_string(h) + ":" +
                               std::to_string(i) + ":" + std::to_string(s));
    }
    dateTime = sys_days{date} + hours{h} + minutes{i} + seconds{s};
    return *dateTime;
}

}  // namespace QueloHospitalMobile::Core
