#pragma once

#include <array>
#include <string_view>

/// The game's currencies. Euro is real money: offers priced in it go through the store.
enum class Currencies { Experience = 0, HardCurrency = 1, SoftCurrency = 2, Books = 3, Euro = 4 };

inline constexpr std::array<std::string_view, 5> kCurrencyNames = {
    "Experience", "HardCurrency", "SoftCurrency", "Books", "Euro"};

[[nodiscard]] constexpr std::string_view CurrencyName(Currencies currency) {
    const auto index = static_cast<std::size_t>(currency);
    return index < kCurrencyNames.size() ? kCurrencyNames[index] : std::string_view{"?"};
}
