/*
 * Defines NPC ages and genders; kNPCAgeNames is indexed by NPCAge value.
 */
#pragma once

#include <array>
#include <string_view>

enum class NPCAge { Adult = 0, Child = 1 };
enum class NPCGenders { Male = 0, Female = 1 };

inline constexpr std::array<std::string_view, 2> kNPCAgeNames = {"Adult", "Child"};
