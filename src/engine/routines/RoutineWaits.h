#pragma once

#include <functional>

namespace Engine {

/// Resumes in the routine phase of the next frame.
struct WaitForNextFrame {};

/// Resumes once this many seconds of game (scaled) time have passed.
struct WaitForSeconds {
    float seconds = 0.0f;
};

/// Resumes once this many seconds of real (unscaled) time have passed.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};

/// Resumes at the end of the current frame, after it has been drawn.
struct WaitForEndOfFrame {};

/// Resumes after the next fixed step.
struct WaitForFixedStep {};

/// Resumes in the first later frame in which the predicate is true.
struct WaitUntil {
    std::function<bool()> predicate;
};

/// Resumes in the first later frame in which the predicate is false.
struct WaitWhile {
    std::function<bool()> predicate;
};

/// Something a routine can wait for that finishes on its own (a web request, a loader).
/// Polled once per frame in the routine phase while a routine waits on it.
class IRoutineWait {
public:
    virtual ~IRoutineWait() = default;
    [[nodiscard]] virtual bool IsDone() const = 0;
};

/// Resumes in the first later frame in which `source.IsDone()` is true. The source must outlive
/// the wait (keep it in the routine's own locals).
struct WaitFor {
    const IRoutineWait& source;
};

}  // namespace Engine
