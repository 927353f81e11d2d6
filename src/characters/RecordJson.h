#pragma once

#include "engine/json/JsonFields.h"
#include "engine/json/JsonMath.h"

#include <string>

namespace NonPlayerCharacter::RecordJson {

/// The member `name` of a saved record, read into `into`; a missing or null member keeps the
/// value. A member of the wrong JSON type fails naming its path.
template <typename T>
void Member(const Engine::JsonValue& object, const char* name, T& into, const std::string& path) {
    const auto it = object.find(name);
    if (it != object.end() && !it->is_null()) {
        Engine::JsonValueTraits<T>::Read(*it, into, path.empty() ? name : path + "." + name);
    }
}

/// Fails naming `path` unless the value is an object.
inline const Engine::JsonValue& Object(const Engine::JsonValue& value, const std::string& path) {
    if (!value.is_object()) {
        throw Engine::JsonException((path.empty() ? std::string("record") : path) +
                                    ": expected an object, found " + Engine::Json::TypeName(value));
    }
    return value;
}

/// The array member `name`, or none when it is missing or null; another type fails.
inline const Engine::JsonValue* ArrayMember(const Engine::JsonValue& object, const char* name,
                                            const std::string& path) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) {
        return nullptr;
    }
    if (!it->is_array()) {
        throw Engine::JsonException((path.empty() ? std::string(name) : path + "." + name) +
                                    ": expected an array, found " + Engine::Json::TypeName(*it));
    }
    return &*it;
}

inline std::string At(const std::string& path, const char* name) {
    return path.empty() ? std::string(name) : path + "." + name;
}

}  // namespace NonPlayerCharacter::RecordJson
