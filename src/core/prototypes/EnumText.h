#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/player/Currencies.h"
#include "core/prototypes/TextCase.h"

namespace QueloHospitalMobile::Prototype {

/// The value of an enum whose names are given in value order; unless caseSensitive, letter
/// case is ignored on both sides and nothing else is.
template <typename E, std::size_t N>
[[nodiscard]] E ParseEnumName(std::string_view text, const std::array<std::string_view, N>& names,
                              std::string_view typeName, bool caseSensitive = false) {
    for (std::size_t i = 0; i < N; ++i) {
        if (caseSensitive ? names[i] == text : EqualsIgnoreCaseAscii(names[i], text)) {
            return static_cast<E>(i);
        }
    }
    throw std::invalid_argument("Unable to find a value for " + std::string(text) + " in " +
                                std::string(typeName));
}

/// A currency by its enum name, letter case ignored.
[[nodiscard]] inline Currencies CurrencyFromName(std::string_view text) {
    return ParseEnumName<Currencies>(text, kCurrencyNames, "Currencies");
}

/// A currency text of the tables: an enum name, or one of the short codes sc, hc, xp, book.
[[nodiscard]] inline Currencies CurrencyFromText(std::string_view text) {
    try {
        return CurrencyFromName(text);
    } catch (const std::invalid_argument&) {
    }
    const std::string lower = ToLowerAscii(text);
    if (lower == "sc") {
        return Currencies::SoftCurrency;
    }
    if (lower == "hc") {
        return Currencies::HardCurrency;
    }
    if (lower == "xp") {
        return Currencies::Experience;
    }
    if (lower == "book") {
        return Currencies::Books;
    }
    throw std::invalid_argument("unable to find currency for type! " + std::string(text));
}

}  // namespace QueloHospitalMobile::Prototype
