/*
 * Turns an animation event's text into its enum value by comparing it with four fixed names in
 * turn: "InEnd" matches the second pair and gives 1, while "inend" matches none and reaches the
 * throw.
 */
#include "ui/TransitionEvents.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

namespace QueloHospitalMobile::UI {

TransitionEvents::Events TransitionEvents::getEnumValue(std::string_view key) {
    static constexpr std::array<std::pair<std::string_view, Events>, 4> names{{
        {"InStart", Events::InStart},
        {"InEnd", Events::InEnd},
        {"OutStart", Events::OutStart},
        {"OutEnd", Events::OutEnd},
    }};
    for (const auto& [name, value] : names) {
        if (name == key) {
            return value;
        }
    }
    throw std::runtime_error("No Action found " + std::string(key));
}

}  // namespace QueloHospitalMobile::UI
