#pragma once

#include "foundation/json/workaround/JsonArray.h"
#include "foundation/json/workaround/JsonObject.h"
#include "foundation/json/workaround/JsonValue.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace JsonWorkaround {

/// Typed access to the JSON document reader and writer.
class Json {
public:
    Json() = default;

    [[nodiscard]] static std::string encode(const JsonValue& value);
    [[nodiscard]] static std::string Encode(const std::shared_ptr<JsonObject>& value);
    [[nodiscard]] static std::string Encode(const std::shared_ptr<JsonArray>& value);
    [[nodiscard]] static std::string Encode(const std::string& value);
    [[nodiscard]] static std::string Encode(bool value);
    [[nodiscard]] static std::string Encode(double value);

    /// The parsed value; text that is not JSON gives none.
    [[nodiscard]] static JsonValue decode(std::string_view json);
    /// The parsed object or array, or none.
    [[nodiscard]] static std::shared_ptr<IJsonResult> Decode(std::string_view json);
    [[nodiscard]] static std::optional<std::string> DecodeString(std::string_view json);
    /// The parsed number or boolean; anything else is a failure.
    [[nodiscard]] static double DecodeDouble(std::string_view json);
    [[nodiscard]] static bool DecodeBool(std::string_view json);
};

}  // namespace JsonWorkaround
