#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace JsonWorkaround {

class JsonArray;
class JsonObject;

/// A value of the JSON document reader: none, a boolean, a whole or decimal number, a text, an
/// array or an object (arrays and objects shared, as the reader hands them out).
using JsonValue = std::variant<std::monostate, bool, std::int64_t, double, std::string,
                               std::shared_ptr<JsonArray>, std::shared_ptr<JsonObject>>;

/// The value's text form, as the typed getters read it ("True"/"False" for booleans, the
/// shortest decimal for numbers, the empty text for none).
[[nodiscard]] std::string TextOf(const JsonValue& value);

/// The result of decoding: an object or an array.
class IJsonResult {
public:
    virtual ~IJsonResult() = default;
    [[nodiscard]] virtual std::shared_ptr<JsonObject> ToObject() = 0;
    [[nodiscard]] virtual std::shared_ptr<JsonArray> ToArray() = 0;
};

}  // namespace JsonWorkaround
