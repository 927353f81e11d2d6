#pragma once

#include "foundation/EnumTraits.h"

#include <array>
#include <string_view>
#include <utility>

/// The game's currencies. Saved games, static data and quest rewards hold these names as text.
enum class Currencies {
    Experience = 0,
    HardCurrency = 1,
    SoftCurrency = 2,
    Books = 3,
    Euro = 4,
};

template <>
struct EnumTraits<Currencies> {
    static constexpr std::string_view FullName = "Currencies";
    static constexpr std::array<std::pair<Currencies, std::string_view>, 5> Values{{
        {Currencies::Experience, "Experience"},
        {Currencies::HardCurrency, "HardCurrency"},
        {Currencies::SoftCurrency, "SoftCurrency"},
        {Currencies::Books, "Books"},
        {Currencies::Euro, "Euro"},
    }};
};
