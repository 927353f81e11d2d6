#pragma once

#include "engine/events/Connection.h"
#include "engine/events/Event.h"

namespace QueloHospitalMobile::Processes {

/// A countdown in game-frame time: it runs on the controller's `PreTick` (and
/// `TutorialPreTick` during the tutorial), stands still while the game does not run, and
/// raises `Over` once when it reaches 0. The pins' and the cabinet's countdowns are built on it.
class FrameCountdown {
public:
    FrameCountdown() = default;
    FrameCountdown(const FrameCountdown&) = delete;
    FrameCountdown& operator=(const FrameCountdown&) = delete;

    Engine::Event<> Over;

    /// Counts `time` seconds down from now.
    void Start(float time);
    void Stop();
    /// Ends the countdown now (`Over`).
    void Skip() { Tick(remainingTime); }
    void Tick(float deltaTime);
    /// Subscribes to the frame ticks (true) or leaves them (false).
    void Listen(bool enable);

    [[nodiscard]] bool IsRunning() const { return remainingTime > 0.0f; }
    [[nodiscard]] float RemainingTime() const { return remainingTime; }
    [[nodiscard]] bool IsListening() const { return isListening; }

private:
    float remainingTime = 0.0f;
    bool isListening = false;
    Engine::Connection preTick;
    Engine::Connection tutorialPreTick;
};

}  // namespace QueloHospitalMobile::Processes
