#pragma once

#include "foundation/json/workaround/JsonValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace JsonWorkaround {

/// A JSON array with getters that answer 0, 0.0, false or the empty text (never a failure) when
/// the element is missing or does not convert.
class JsonArray : public IJsonResult, public std::enable_shared_from_this<JsonArray> {
public:
    std::vector<JsonValue> values;

    [[nodiscard]] std::shared_ptr<JsonObject> ToObject() override { return nullptr; }
    [[nodiscard]] std::shared_ptr<JsonArray> ToArray() override { return shared_from_this(); }

    [[nodiscard]] std::int32_t GetInt(int index) const;
    [[nodiscard]] double GetDouble(int index) const;
    /// True for the text "true" in any letter case, or "1".
    [[nodiscard]] bool GetBool(int index) const;
    [[nodiscard]] std::string GetString(int index) const;
    /// The element as an object (an object element, or a text that parses as one), or none.
    [[nodiscard]] std::shared_ptr<JsonObject> GetObject(int index) const;
    [[nodiscard]] std::shared_ptr<JsonArray> GetArray(int index) const;

private:
    [[nodiscard]] const JsonValue* At(int index) const;
};

}  // namespace JsonWorkaround
