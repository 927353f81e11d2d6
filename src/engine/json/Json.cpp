#include "engine/json/Json.h"

#include "engine/json/JsonException.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Engine {

JsonValue Json::Parse(std::string_view text, std::string_view source) {
    try {
        return JsonValue::parse(text.begin(), text.end());
    } catch (const JsonValue::exception& e) {
        // Parse errors, and also numbers too large for a double ("1e512").
        throw JsonException(std::string(source) + ": malformed JSON: " + ErrorText(e.what()));
    }
}

std::string Json::Dump(const JsonValue& value, bool indented) {
    // Invalid UTF-8 in strings is replaced rather than thrown: a log or save must still be written.
    return value.dump(indented ? 4 : -1, ' ', false, JsonValue::error_handler_t::replace);
}

JsonValue Json::FromFloat(float value) {
    if (!std::isfinite(value)) {
        return JsonValue(static_cast<double>(value));  // printed as null
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    *result.ptr = '\0';
    // The double nearest to the float's shortest text prints as that same text.
    double d = 0.0;
    std::from_chars(buffer, result.ptr, d);
    return JsonValue(d);
}

const char* Json::TypeName(const JsonValue& value) {
    return value.type_name();
}

std::string Json::ErrorText(std::string_view libraryMessage) {
    // The library's message reads "[json.exception.parse_error.101] parse error at line 1,
    // column 9: syntax error while parsing value - invalid literal; last read: '...'".
    if (libraryMessage.starts_with("[json.exception.")) {
        if (const auto cut = libraryMessage.find("] "); cut != std::string_view::npos) {
            libraryMessage.remove_prefix(cut + 2);
        }
    }
    if (const auto cut = libraryMessage.find("; last read:"); cut != std::string_view::npos) {
        libraryMessage = libraryMessage.substr(0, cut);
    }
    return std::string(libraryMessage);
}

}  // namespace Engine
