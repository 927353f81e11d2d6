#include "foundation/json/workaround/Json.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <stdexcept>

namespace JsonWorkaround {

namespace {

using Document = nlohmann::ordered_json;

// Declared early because ArrayFrom and FromDocument call each other for nested values.
JsonValue FromDocument(const Document& document);

std::shared_ptr<JsonArray> ArrayFrom(const Document& document) {
    auto array = std::make_shared<JsonArray>();
    for (const auto& element : document) {
        array->values.push_back(FromDocument(element));
    }
    return array;
}

JsonValue FromDocument(const Document& document) {
    switch (document.type()) {
        case Document::value_t::object: {
            std::vector<std::pair<std::string, JsonValue>> entries;
            for (const auto& [key, member] : document.items()) {
                entries.emplace_back(key, FromDocument(member));
            }
            return std::make_shared<JsonObject>(std::move(entries));
        }
        case Document::value_t::array:
            return ArrayFrom(document);
        case Document::value_t::string:
            return document.get<std::string>();
        case Document::value_t::boolean:
            return document.get<bool>();
        case Document::value_t::number_integer:
            return document.get<std::int64_t>();
        case Document::value_t::number_unsigned: {
            const auto u = document.get<std::uint64_t>();
            // The parser stores non-negative integers as unsigned, so even 5 arrives here and
            // leaves as a signed 5. Above INT64_MAX a signed cast would turn negative, so
            // 9223372036854775808 becomes a double, which can cost larger values their low digits.
            if (u > static_cast<std::uint64_t>(INT64_MAX)) {
                return static_cast<double>(u);
            }
            return static_cast<std::int64_t>(u);
        }
        case Document::value_t::number_float:
            return document.get<double>();
        // JSON null ends up here as the empty value.
        default:
            return std::monostate{};
    }
}

// Walks the value recursively. A null array or object pointer is written as an empty container,
// not as null.
Document ToDocument(const JsonValue& value) {
    return std::visit(
        [](const auto& v) -> Document {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, std::shared_ptr<JsonArray>>) {
                Document array = Document::array();
                if (v) {
                    for (const JsonValue& element : v->values) {
                        array.push_back(ToDocument(element));
                    }
                }
                return array;
            } else if constexpr (std::is_same_v<T, std::shared_ptr<JsonObject>>) {
                Document object = Document::object();
                if (v) {
                    for (const auto& [key, member] : v->Entries()) {
                        // Assigning by key means a repeated key keeps its first position and takes
                        // the last value.
                        object[key] = ToDocument(member);
                    }
                }
                return object;
            } else {
                // What remains are plain values, which the document type converts by itself.
                return v;
            }
        },
        value);
}

// Reading tolerates hostile input: nesting is capped and malformed text reads as none.
constexpr int kMaxDepth = 256;

JsonValue Parse(std::string_view json) {
    try {
        const Document document =
            Document::parse(json, [](int depth, Document::parse_event_t, Document&) {
                // Throwing abandons the whole parse. Returning false would only drop the deep
                // value and keep the rest. The cap also bounds the recursion in FromDocument.
                if (depth > kMaxDepth) {
                    throw std::length_error("JSON nested too deeply");
                }
                return true;
            });
        return FromDocument(document);
    } catch (const std::exception&) {
        // Malformed or too deeply nested text gives the same result as a literal null, so callers
        // cannot tell them apart.
        return std::monostate{};
    }
}

std::string Dump(const Document& document) {
    // Indent -1 puts everything on one line, and non-ASCII characters are kept unescaped. Invalid
    // UTF-8 is replaced, where the default handler would throw.
    return document.dump(-1, ' ', false, Document::error_handler_t::replace);
}

}  // namespace

// Gives plain text, not JSON, for simple values: a string comes back without quotes and the empty
// value as empty text. Arrays and objects still become JSON.
std::string TextOf(const JsonValue& value) {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, bool>) {
                // Capitalised, unlike JSON's own words; ParseBool accepts these forms because it
                // ignores case.
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, double>) {
                // The shortest form that reads back equal is written, so 2.0 gives "2". The buffer
                // is large enough for any 64-bit integer or shortest double, so the error code
                // needs no check.
                std::array<char, 32> buffer{};
                const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
                return std::string(buffer.data(), result.ptr);
            } else {
                return Dump(ToDocument(value));
            }
        },
        value);
}

std::string Json::encode(const JsonValue& value) {
    return Dump(ToDocument(value));
}
std::string Json::Encode(const std::shared_ptr<JsonObject>& value) {
    return encode(value);
}
std::string Json::Encode(const std::shared_ptr<JsonArray>& value) {
    return encode(value);
}
// The result is a JSON string, with quotes added and special characters escaped.
std::string Json::Encode(const std::string& value) {
    return encode(value);
}
std::string Json::Encode(bool value) {
    return encode(value);
}
// NaN and infinity have no JSON form and come out as null.
std::string Json::Encode(double value) {
    return encode(value);
}

JsonValue Json::decode(std::string_view json) {
    return Parse(json);
}

// Only an object or array counts as a result; a valid bare number or string gives null, just like
// malformed text.
std::shared_ptr<IJsonResult> Json::Decode(std::string_view json) {
    const JsonValue value = Parse(json);
    if (const auto* object = std::get_if<std::shared_ptr<JsonObject>>(&value)) {
        return *object;
    }
    if (const auto* array = std::get_if<std::shared_ptr<JsonArray>>(&value)) {
        return *array;
    }
    return nullptr;
}

std::optional<std::string> Json::DecodeString(std::string_view json) {
    const JsonValue value = Parse(json);
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    return std::nullopt;
}

// Both number kinds must be tried, since "3" parses as an integer and "3.5" as a double.
double Json::DecodeDouble(std::string_view json) {
    const JsonValue value = Parse(json);
    if (const auto* d = std::get_if<double>(&value)) {
        return *d;
    }
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        return static_cast<double>(*i);
    }
    throw std::invalid_argument("The JSON text is not a number");
}

// Nothing is coerced: 1 and "true" in quotes both throw.
bool Json::DecodeBool(std::string_view json) {
    const JsonValue value = Parse(json);
    if (const auto* b = std::get_if<bool>(&value)) {
        return *b;
    }
    throw std::invalid_argument("The JSON text is not a boolean");
}

}  // namespace JsonWorkaround
