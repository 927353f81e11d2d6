/*
 * Keeps the members as a list of key and value pairs and finds them by a linear scan, so a lookup
 * takes longer as the object grows. Find answers null for a missing key, while At throws. The
 * scalar getters build on Find and fall back to defaults; GetObject and GetArray build on At, so a
 * missing key throws there and a member of another type gives null.
 */
#include "foundation/json/workaround/JsonObject.h"

#include "foundation/json/workaround/Conversions.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace JsonWorkaround {

void JsonObject::SetValue(JsonValue value, const std::string& key) {
    // Find stops at the first match, so a second member with an equal key could not be reached by
    // name. The constructor that takes a list does not make this check.
    if (Find(key) != nullptr) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                    key);
    }
    entries.emplace_back(key, std::move(value));
}

const JsonValue* JsonObject::Find(const std::string& field) const {
    for (const auto& [key, value] : entries) {
        if (key == field) {
            return &value;
        }
    }
    return nullptr;
}

const JsonValue& JsonObject::At(const std::string& field) const {
    if (const JsonValue* value = Find(field)) {
        return *value;
    }
    throw std::out_of_range("The given key '" + field + "' was not present in the dictionary.");
}

std::int32_t JsonObject::GetInt(const std::string& field) const {
    const JsonValue* value = Find(field);
    if (value == nullptr) {
        return 0;
    }
    const std::string text = TextOf(*value);
    if (const auto whole = Conversions::ParseInt(text)) {
        return *whole;
    }
    const auto decimal = Conversions::ParseDouble(text);
    // The bound is tested before the cast because converting a double outside the 32-bit range is
    // undefined. A decimal of 12.9 gives 12, -12.9 gives -12 and 3000000000.0 gives 0.
    if (!decimal || std::fabs(*decimal) >= 2147483648.0) {
        return 0;
    }
    return static_cast<std::int32_t>(std::trunc(*decimal));
}

double JsonObject::GetDouble(const std::string& field) const {
    const JsonValue* value = Find(field);
    return value ? Conversions::ParseDouble(TextOf(*value)).value_or(0.0) : 0.0;
}

bool JsonObject::GetBool(const std::string& field) const {
    const JsonValue* value = Find(field);
    return value != nullptr && Conversions::ParseBool(TextOf(*value));
}

std::string JsonObject::GetString(const std::string& field) const {
    const JsonValue* value = Find(field);
    return value ? TextOf(*value) : std::string();
}

std::shared_ptr<JsonObject> JsonObject::GetObject(const std::string& field) const {
    const auto* object = std::get_if<std::shared_ptr<JsonObject>>(&At(field));
    return object ? *object : nullptr;
}

std::shared_ptr<JsonArray> JsonObject::GetArray(const std::string& field) const {
    const auto* array = std::get_if<std::shared_ptr<JsonArray>>(&At(field));
    return array ? *array : nullptr;
}

}  // namespace JsonWorkaround
