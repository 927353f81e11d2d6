#pragma once

#include "engine/time/Clock.h"
#include "hospital/processes/ProcessTime.h"

#include <string>

namespace QueloHospitalMobile::Processes {

/// A start and an end on the device clock (the characters' thought bubbles). Never saved; it
/// computes with the date-times, the texts only mirror them.
class Interval {
public:
    /// From now for `duration` seconds; both ends stay at the zero date-time without a game
    /// controller.
    explicit Interval(float duration);

    /// Seconds from now to the end, never negative.
    [[nodiscard]] float RemainingSeconds() const;
    /// Ends the interval now.
    void Cancel();

    [[nodiscard]] Engine::UtcTime Start() const { return start; }
    void SetStart(Engine::UtcTime value);
    [[nodiscard]] Engine::UtcTime End() const { return end; }
    void SetEnd(Engine::UtcTime value);

    [[nodiscard]] const std::string& StartTimeStamp() const { return startTimeStamp; }
    [[nodiscard]] const std::string& EndTimeStamp() const { return endTimeStamp; }

private:
    Engine::UtcTime start = Orvane::Modules::Processes::kZeroDateTime;
    Engine::UtcTime end = Orvane::Modules::Processes::kZeroDateTime;
    std::string startTimeStamp;
    std::string endTimeStamp;
};

}  // namespace QueloHospitalMobile::Processes
