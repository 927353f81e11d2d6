#pragma once

#include "foundation/EnumTraits.h"

#include <array>
#include <string_view>
#include <utility>

namespace Tutorial {

/// The nine tutorials.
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
