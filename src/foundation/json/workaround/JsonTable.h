#pragma once

#include "foundation/json/workaround/JsonArray.h"
#include "foundation/json/workaround/JsonObject.h"

#include <memory>
#include <string>

namespace JsonWorkaround {

/// A table view of a decoded object: values by identifier with the standard conversions. A
/// missing identifier is a key failure for every operation that takes one.
class JsonTable {
public:
    explicit JsonTable(std::shared_ptr<JsonObject> object);

    [[nodiscard]] JsonTable GetSubtable(const std::string& identifier) const;
    [[nodiscard]] std::shared_ptr<JsonArray> ToArray(const std::string& identifier) const;
    [[nodiscard]] bool IsArray(const std::string& identifier) const;
    [[nodiscard]] bool IsTable(const std::string& identifier) const;
    /// A decimal goes to the nearest whole number, a tie to the even one.
    [[nodiscard]] std::int32_t ToInt(const std::string& identifier) const;
    [[nodiscard]] double ToDouble(const std::string& identifier) const;
    [[nodiscard]] bool ToBoolean(const std::string& identifier) const;
    [[nodiscard]] std::string ToString(const std::string& identifier) const;
    /// The table itself does not convert: these always fail.
    [[noreturn]] std::int32_t ToInt() const;
    [[noreturn]] double ToDouble() const;
    [[noreturn]] bool ToBoolean() const;

    /// The whole table as one JSON object.
    [[nodiscard]] std::string ToJson() const;
    /// One value: an object as a JSON object, a text as a JSON string, a boolean as true or
    /// false, a 32-bit number as a number, anything else as the empty text.
    [[nodiscard]] std::string ToJson(const std::string& identifier) const;

private:
    std::shared_ptr<JsonObject> object;
};

}  // namespace JsonWorkaround
