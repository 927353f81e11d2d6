/*
 * Defines the ages, genders and kinds of characters, each with a table that pairs its values with
 * their names.
 */
#pragma once

#include "foundation/EnumTraits.h"

#include <array>
#include <string_view>
#include <utility>

enum class NPCAge { Adult = 0, Child = 1 };
// NamesContainer::FirstNames takes every value but Male as female, so a third one would draw from
// the female list.
enum class NPCGenders { Male = 0, Female = 1 };

template <>
struct EnumTraits<NPCAge> {
    static constexpr std::string_view FullName = "NPCAge";
    // The count must match the pairs: one too large would compile and leave an entry with an empty
    // name.
    static constexpr std::array<std::pair<NPCAge, std::string_view>, 2> Values{{
        {NPCAge::Adult, "Adult"},
        {NPCAge::Child, "Child"},
    }};
};

template <>
struct EnumTraits<NPCGenders> {
    static constexpr std::string_view FullName = "NPCGenders";
    static constexpr std::array<std::pair<NPCGenders, std::string_view>, 2> Values{{
        {NPCGenders::Male, "Male"},
        {NPCGenders::Female, "Female"},
    }};
};

/// The kinds of character the factory makes.
enum class NPCTypes { Patient = 0, Nurse = 1, Doctor = 2, Guide = 3 };

template <>
struct EnumTraits<NPCTypes> {
    static constexpr std::string_view FullName = "NPCTypes";
    static constexpr std::array<std::pair<NPCTypes, std::string_view>, 4> Values{{
        {NPCTypes::Patient, "Patient"},
        {NPCTypes::Nurse, "Nurse"},
        {NPCTypes::Doctor, "Doctor"},
        {NPCTypes::Guide, "Guide"},
    }};
};
