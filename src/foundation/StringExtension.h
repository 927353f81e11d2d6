#pragma once

#include "engine/math/Color.h"
#include "foundation/Currencies.h"
#include "foundation/EnumExtension.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

/// Text helpers used all over the game: colour codes, id case conversion and text-to-enumeration.
class StringExtension {
public:
    class ColorExtensionException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    StringExtension() = delete;

    /// "#F80", "#F808", "#FF8800" or "#FF880080" as a colour; 3 and 6 digits are opaque.
    [[nodiscard]] static Engine::Color ParseColor(std::string_view code);

    /// True for "#" followed by exactly 3, 4, 6 or 8 hexadecimal digits and nothing else.
    [[nodiscard]] static bool IsValidColorCode(std::string_view code);

    /// "quest_daily_login" -> "QuestDailyLogin": the first character and every character after a
    /// (not final) underscore are upper-cased, those underscores dropped.
    [[nodiscard]] static std::string FromUnderscoreToCamelCase(std::string_view text);

    /// The first character upper-cased, the rest lower-cased. An empty text is a failure.
    [[nodiscard]] static std::string FirstToUpper(std::string_view text);

    /// The value of `T` named `name`.
    template <class T>
    [[nodiscard]] static T ToEnum(std::string_view name, bool caseSensitive) {
        if constexpr (!std::is_enum_v<T>) {
            throw std::invalid_argument("Type<T> must be an enumeration!");
        } else {
            if (const T* found = EnumExtension::Lookup<T>(name, caseSensitive)) {
                return *found;
            }
            throw std::invalid_argument(EnumExtension::NotFoundMessage<T>(name));
        }
    }

    /// A currency from its name in any letter case or from the short codes sc, hc, xp and book.
    [[nodiscard]] static Currencies ToCurrency(std::string_view text);
};
