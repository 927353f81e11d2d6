#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Engine {

/// A JSON document whose objects keep their members in the order written.
using JsonValue = nlohmann::ordered_json;

/// Parsing and printing JSON documents with the game's invariant rules: '.' decimals, floats
/// printed as the shortest text that reads back to the same value.
class Json {
public:
    /// Parses a whole document (a leading UTF-8 byte order mark is skipped).
    /// Throws JsonException naming `source` and the position on malformed text.
    [[nodiscard]] static JsonValue Parse(std::string_view text, std::string_view source = "JSON");
    /// Compact (no spaces) or indented by four spaces.
    [[nodiscard]] static std::string Dump(const JsonValue& value, bool indented = false);
    /// A JSON number holding a float such that it prints as the float's shortest text
    /// (0.1f prints "0.1", not "0.10000000149011612").
    [[nodiscard]] static JsonValue FromFloat(float value);
    /// The JSON type name used in error messages ("string", "number", ...).
    [[nodiscard]] static const char* TypeName(const JsonValue& value);
    /// The JSON library's message without its "[json.exception...] " tag and without the token
    /// read last, which can be a whole value of the text being read; line and column stay.
    [[nodiscard]] static std::string ErrorText(std::string_view libraryMessage);
};

}  // namespace Engine
