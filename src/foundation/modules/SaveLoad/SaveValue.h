#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>

namespace Orvane::Modules::SaveLoad {

/// One stored value: a character (ASCII), bool, 32-bit int, 32-bit float or text, in the order the
/// save format lists them.
using SaveValue = std::variant<char, bool, std::int32_t, float, std::string>;
/// The store's table, keyed by the hashed key. Its order carries no meaning.
using SaveTable = std::unordered_map<std::string, SaveValue>;

template <typename T>
inline constexpr bool kIsSaveType =
    std::is_same_v<T, char> || std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, std::string>;

/// The type name a value of type T carries in the save text and in failure messages.
template <typename T>
[[nodiscard]] constexpr std::string_view SaveTypeName() {
    if constexpr (std::is_same_v<T, char>) {
        return "System.Char";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "System.Boolean";
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return "System.Int32";
    } else if constexpr (std::is_same_v<T, float>) {
        return "System.Single";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "System.String";
    } else if constexpr (std::is_same_v<T, double>) {
        return "System.Double";
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return "System.Int64";
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        return "System.UInt32";
    } else if constexpr (std::is_same_v<T, std::int16_t>) {
        return "System.Int16";
    } else {
        return "System.Object";
    }
}

[[nodiscard]] std::string_view SaveTypeNameOf(const SaveValue& value);
/// The value's text as the save text and the preference mirror hold it (line breaks kept).
[[nodiscard]] std::string SaveValueText(const SaveValue& value);

}  // namespace Orvane::Modules::SaveLoad
