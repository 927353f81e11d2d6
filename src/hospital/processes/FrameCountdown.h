#pragma once

#include "engine/events/Connection.h"
#include "engine/events/Event.h"

#include <cstddef>
#include <limits>

namespace QueloHospitalMobile::Processes {

/// A countdown in game-frame time: it runs on the game's `PreTick` (and `TutorialPreTick`
/// during the tutorial), stands still while the game does not run, and raises `Over` once when
/// it reaches 0. The pins' and the cabinet's countdowns are built on it.
///
/// A hospital runs thousands of them at once, so the listening ones are counted down together
/// from one list of their remaining times, in the order they started listening, rather than
/// each through a handler of its own.
class FrameCountdown {
public:
    FrameCountdown() = default;
    ~FrameCountdown();
    FrameCountdown(const FrameCountdown&) = delete;
    FrameCountdown& operator=(const FrameCountdown&) = delete;

    Engine::Event<> Over;

    /// Counts `time` seconds down from now.
    void Start(float time);
    void Stop();
    /// Ends the countdown now (`Over`).
    void Skip() { Tick(RemainingTime()); }
    void Tick(float deltaTime);
    /// Joins the frame ticks (true) or leaves them (false).
    void Listen(bool enable);

    [[nodiscard]] bool IsRunning() const { return RemainingTime() > 0.0f; }
    [[nodiscard]] float RemainingTime() const;
    [[nodiscard]] bool IsListening() const { return isListening; }

    /// Counts every listening countdown down by one frame (the frame ticks call it).
    static void TickAll(float deltaTime);
    /// Puts every countdown back to not listening and drops the frame ticks' handlers (the
    /// game is torn down); the next countdown that starts subscribes again.
    static void ForgetAll();

private:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    // Leaves the list, keeping the time it had there.
    void Leave();

    float remainingTime = 0.0f;  // while listening, the list holds the live value
    bool isListening = false;
    std::size_t slot = kNone;
};

}  // namespace QueloHospitalMobile::Processes
