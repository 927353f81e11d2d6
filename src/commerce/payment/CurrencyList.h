#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Orvane::Modules::Payment {

/// The payment module's fixed lookups: language-and-region codes to culture names, ISO 4217
/// currency codes to the symbol shown for the currency. Keys are case-sensitive.
class CurrencyList {
public:
    CurrencyList() = delete;

    /// The symbol, or "missing".
    [[nodiscard]] static std::string GetSymbol(std::string_view isoCode);
    /// The culture name, or "missing".
    [[nodiscard]] static std::string GetCountryCode(std::string_view isoCode);

    [[nodiscard]] static const std::map<std::string, std::string, std::less<>>& Countries();
    [[nodiscard]] static const std::map<std::string, std::string, std::less<>>& Currencies();
};

}  // namespace Orvane::Modules::Payment
