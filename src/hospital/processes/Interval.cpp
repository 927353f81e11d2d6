/*
 * Holds a stretch of clock time whose two setters write the date-time and its text together, so
 * the constructor and Cancel go through them rather than assign the members.
 */
#include "hospital/processes/Interval.h"

#include "hospital/processes/GameTime.h"

namespace QueloHospitalMobile::Processes {

using Orvane::Modules::Processes::GameTime;

Interval::Interval(float duration) {
    if (GameTime::HasController()) {
        SetStart(GameTime::Now());
        SetEnd(Orvane::Modules::Processes::AddSeconds(start, duration));
    } else {
        // Setting the zero date-times to themselves fills their texts as well; without this both
        // texts would stay empty.
        SetStart(start);
        SetEnd(end);
    }
}

float Interval::RemainingSeconds() const {
    const Engine::UtcTime now = GameTime::Now();
    if (end <= now) {
        return 0.0f;
    }
    return Orvane::Modules::Processes::SecondsBetween(now, end);
}

void Interval::Cancel() {
    SetEnd(GameTime::Now());
}

void Interval::SetStart(Engine::UtcTime value) {
    start = value;
    startTimeStamp = Orvane::Modules::Processes::DateTimeText(value);
}

void Interval::SetEnd(Engine::UtcTime value) {
    end = value;
    endTimeStamp = Orvane::Modules::Processes::DateTimeText(value);
}

}  // namespace QueloHospitalMobile::Processes
