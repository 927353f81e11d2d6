#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

/// Names of an enumeration's values, for every enumeration the game reads from or writes as text.
/// Specialise it next to the enumeration:
///   template <> struct EnumTraits<Currencies> {
///       static constexpr std::string_view FullName = "Currencies";
///       static constexpr std::array<std::pair<Currencies, std::string_view>, 5> Values{{...}};
///   };
/// `Values` lists every value in ascending order of value; `FullName` is the type's full name
/// (namespace parts joined by ".", a nested type joined to its owner by "+").
template <class T>
struct EnumTraits;

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires {
    { EnumTraits<T>::FullName } -> std::convertible_to<std::string_view>;
    EnumTraits<T>::Values.size();
};

/// The name of an enumeration value, or an empty text for a value without a name.
template <NamedEnum T>
[[nodiscard]] constexpr std::string_view EnumName(T value) {
    for (const auto& [v, name] : EnumTraits<T>::Values) {
        if (v == value) {
            return name;
        }
    }
    return {};
}
