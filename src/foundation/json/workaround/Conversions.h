#pragma once

// Text conversions shared by the typed getters.

#include <cstdint>
#include <optional>
#include <string>

namespace JsonWorkaround::Conversions {

[[nodiscard]] std::optional<std::int32_t> ParseInt(const std::string& text);
[[nodiscard]] std::optional<double> ParseDouble(const std::string& text);
/// "true" in any letter case, or "1".
[[nodiscard]] bool ParseBool(const std::string& text);

}  // namespace JsonWorkaround::Conversions
