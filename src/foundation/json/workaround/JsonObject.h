#pragma once

#include "foundation/json/workaround/JsonValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace JsonWorkaround {

/// A JSON object (members in the order added) with getters that answer 0, 0.0, false or the
/// empty text when the member is missing or does not convert.
class JsonObject : public IJsonResult, public std::enable_shared_from_this<JsonObject> {
public:
    JsonObject() = default;
    explicit JsonObject(std::vector<std::pair<std::string, JsonValue>> entries)
        : entries(std::move(entries)) {}

    [[nodiscard]] std::shared_ptr<JsonObject> ToObject() override { return shared_from_this(); }
    [[nodiscard]] std::shared_ptr<JsonArray> ToArray() override { return nullptr; }

    /// Adds a member; a key already present is a failure.
    void SetValue(JsonValue value, const std::string& key);
    [[nodiscard]] bool Contains(const std::string& field) const { return Find(field) != nullptr; }

    /// The member's text as a 32-bit integer, else as a decimal cut toward zero.
    [[nodiscard]] std::int32_t GetInt(const std::string& field) const;
    [[nodiscard]] double GetDouble(const std::string& field) const;
    [[nodiscard]] bool GetBool(const std::string& field) const;
    [[nodiscard]] std::string GetString(const std::string& field) const;
    /// The member when it is an object (array), else none; a missing member is a key failure.
    [[nodiscard]] std::shared_ptr<JsonObject> GetObject(const std::string& field) const;
    [[nodiscard]] std::shared_ptr<JsonArray> GetArray(const std::string& field) const;

    [[nodiscard]] const JsonValue* Find(const std::string& field) const;
    /// The member, or a key failure.
    [[nodiscard]] const JsonValue& At(const std::string& field) const;
    [[nodiscard]] const std::vector<std::pair<std::string, JsonValue>>& Entries() const {
        return entries;
    }

private:
    std::vector<std::pair<std::string, JsonValue>> entries;
};

}  // namespace JsonWorkaround
