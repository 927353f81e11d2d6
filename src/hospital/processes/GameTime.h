#pragma once

#include "engine/time/Clock.h"

#include <optional>

namespace Orvane::Modules::Processes {

/// What the processes ask of the game: its clock and whether a game controller exists (without
/// one no process counts as running).
class GameTime {
public:
    GameTime() = delete;

    /// `GameController.GlobalTime`: the device's time in UTC.
    [[nodiscard]] static Engine::UtcTime Now();
    /// A game controller exists (or a test says so).
    [[nodiscard]] static bool HasController();
    /// Test hook: answers `HasController` without a controller; none restores the real answer.
    static void SetControllerForTests(std::optional<bool> present) { controllerForTests = present; }

private:
    static inline std::optional<bool> controllerForTests;
};

}  // namespace Orvane::Modules::Processes
