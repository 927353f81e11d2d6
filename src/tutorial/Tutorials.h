#pragma once

#include "foundation/EnumTraits.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace Tutorial {

/// The nine tutorials, in the order the start check tries them. A tutorial's configuration name
/// (its script's name, its resource's name and its entry in the played list) is the value's name
/// followed by "Tutorial".
enum class Tutorials {
    Main = 0,
    BuildRooms = 1,
    BreakRoom = 2,
    Pharmacy = 3,
    Training = 4,
    PowerPin = 5,
    Booster = 6,
    TransferPatients = 7,
    SwapRooms = 8,
};

/// What a step's requirement waits for; the input gate reports them. The process commands of the
/// process mediator are the names of the values 7 to 12.
enum class Interactions {
    None = 0,
    Click = 1,
    PinClick = 2,
    RoomClick = 3,
    Button = 4,
    Countdown = 5,
    UseMedicine = 6,
    StartProcess = 7,
    EndProcess = 8,
    CollectActivity = 9,
    CollectProcess = 10,
    CanCollectActivity = 11,
    CanUseMedicine = 12,
};

/// The failure of the tutorial code as a whole.
class TutorialException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// "MainTutorial" for `Main`, and so on.
[[nodiscard]] std::string ConfigurationName(Tutorials tutorial);
/// The tutorial a configuration name stands for: every "Tutorial" (in any letter case) is removed
/// and the rest is matched against the value names without regard to case. No match raises
/// std::invalid_argument "Unable to find a value for <rest> in Tutorial.Tutorials".
[[nodiscard]] Tutorials TutorialFromName(std::string_view configurationName);

}  // namespace Tutorial

template <>
struct EnumTraits<Tutorial::Tutorials> {
    static constexpr std::string_view FullName = "Tutorial.Tutorials";
    static constexpr std::array<std::pair<Tutorial::Tutorials, std::string_view>, 9> Values{{
        {Tutorial::Tutorials::Main, "Main"},
        {Tutorial::Tutorials::BuildRooms, "BuildRooms"},
        {Tutorial::Tutorials::BreakRoom, "BreakRoom"},
        {Tutorial::Tutorials::Pharmacy, "Pharmacy"},
        {Tutorial::Tutorials::Training, "Training"},
        {Tutorial::Tutorials::PowerPin, "PowerPin"},
        {Tutorial::Tutorials::Booster, "Booster"},
        {Tutorial::Tutorials::TransferPatients, "TransferPatients"},
        {Tutorial::Tutorials::SwapRooms, "SwapRooms"},
    }};
};

template <>
struct EnumTraits<Tutorial::Interactions> {
    static constexpr std::string_view FullName = "Tutorial.Interactions";
    static constexpr std::array<std::pair<Tutorial::Interactions, std::string_view>, 13> Values{{
        {Tutorial::Interactions::None, "None"},
        {Tutorial::Interactions::Click, "Click"},
        {Tutorial::Interactions::PinClick, "PinClick"},
        {Tutorial::Interactions::RoomClick, "RoomClick"},
        {Tutorial::Interactions::Button, "Button"},
        {Tutorial::Interactions::Countdown, "Countdown"},
        {Tutorial::Interactions::UseMedicine, "UseMedicine"},
        {Tutorial::Interactions::StartProcess, "StartProcess"},
        {Tutorial::Interactions::EndProcess, "EndProcess"},
        {Tutorial::Interactions::CollectActivity, "CollectActivity"},
        {Tutorial::Interactions::CollectProcess, "CollectProcess"},
        {Tutorial::Interactions::CanCollectActivity, "CanCollectActivity"},
        {Tutorial::Interactions::CanUseMedicine, "CanUseMedicine"},
    }};
};
