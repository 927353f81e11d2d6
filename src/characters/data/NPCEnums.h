#pragma once

#include "foundation/EnumTraits.h"

#include <array>
#include <string_view>
#include <utility>

enum class NPCAge { Adult = 0, Child = 1 };
enum class NPCGenders { Male = 0, Female = 1 };

template <>
struct EnumTraits<NPCAge> {
    static constexpr std::string_view FullName = "NPCAge";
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
