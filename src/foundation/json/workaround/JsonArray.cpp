/*
 * Reads elements by index and converts them to the requested type, with a default or null for a
 * bad index. Every getter goes through At. The scalar getters convert the element's TextOf form
 * rather than its stored type, while objects and arrays are handed out as shared pointers.
 */
#include "foundation/json/workaround/JsonArray.h"

#include "foundation/json/workaround/Conversions.h"
#include "foundation/json/workaround/Json.h"

namespace JsonWorkaround {

// Gives null for an index outside the array, so with three values 0 to 2 are accepted. The pointer
// aims into values and must not be kept across a change to that vector.
const JsonValue* JsonArray::At(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= values.size()) {
        return nullptr;
    }
    return &values[static_cast<std::size_t>(index)];
}

std::int32_t JsonArray::GetInt(int index) const {
    const JsonValue* value = At(index);
    return value ? Conversions::ParseInt(TextOf(*value)).value_or(0) : 0;
}

double JsonArray::GetDouble(int index) const {
    const JsonValue* value = At(index);
    return value ? Conversions::ParseDouble(TextOf(*value)).value_or(0.0) : 0.0;
}

bool JsonArray::GetBool(int index) const {
    const JsonValue* value = At(index);
    return value != nullptr && Conversions::ParseBool(TextOf(*value));
}

std::string JsonArray::GetString(int index) const {
    const JsonValue* value = At(index);
    return value ? TextOf(*value) : std::string();
}

std::shared_ptr<JsonObject> JsonArray::GetObject(int index) const {
    const JsonValue* value = At(index);
    if (value == nullptr) {
        return nullptr;
    }
    if (const auto* object = std::get_if<std::shared_ptr<JsonObject>>(value)) {
        return *object;
    }
    // An element of another type is parsed from its text on each call, so changes to the object
    // returned here do not reach the array.
    const JsonValue parsed = Json::decode(TextOf(*value));
    const auto* object = std::get_if<std::shared_ptr<JsonObject>>(&parsed);
    return object ? *object : nullptr;
}

std::shared_ptr<JsonArray> JsonArray::GetArray(int index) const {
    const JsonValue* value = At(index);
    if (value == nullptr) {
        return nullptr;
    }
    if (const auto* array = std::get_if<std::shared_ptr<JsonArray>>(value)) {
        return *array;
    }
    const JsonValue parsed = Json::decode(TextOf(*value));
    const auto* array = std::get_if<std::shared_ptr<JsonArray>>(&parsed);
    return array ? *array : nullptr;
}

}  // namespace JsonWorkaround
