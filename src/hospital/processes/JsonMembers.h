#pragma once

#include "engine/json/JsonFields.h"

#include <nlohmann/json.hpp>

namespace Orvane::Modules::Processes {

/// Reads the saved member `name` into `field` when present; a member of the wrong kind or out
/// of the field's range fails naming the member.
template <class T>
void ReadMember(const nlohmann::ordered_json& json, const char* name, T& field) {
    const auto it = json.find(name);
    if (it != json.end() && !it->is_null()) {
        Engine::JsonValueTraits<T>::Read(*it, field, name);
    }
}

}  // namespace Orvane::Modules::Processes
