/*
 * Defines the doctor attributes and the table that pairs each value with its name, so that code
 * can go from one to the other by walking Values.
 */
#pragma once

#include "foundation/EnumTraits.h"

#include <array>
#include <string_view>
#include <utility>

namespace NonPlayerCharacter::Doctors {

/// A doctor's three attributes.
enum class Attributes { Speed = 0, Skill = 1, Stamina = 2 };

}  // namespace NonPlayerCharacter::Doctors

template <>
struct EnumTraits<NonPlayerCharacter::Doctors::Attributes> {
    static constexpr std::string_view FullName = "NonPlayerCharacter.Doctors.Attributes";
    // The count is written out: a new enumerator needs its own pair and a larger count.
    static constexpr std::array<
        std::pair<NonPlayerCharacter::Doctors::Attributes, std::string_view>, 3>
        Values{{
            {NonPlayerCharacter::Doctors::Attributes::Speed, "Speed"},
            {NonPlayerCharacter::Doctors::Attributes::Skill, "Skill"},
            {NonPlayerCharacter::Doctors::Attributes::Stamina, "Stamina"},
        }};
};
