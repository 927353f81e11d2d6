#pragma once

// Lets records hold wrappers as ordinary described fields:
//   static void Describe(Engine::JsonFields<Slot>& f) { f.Field("npc", &Slot::npc); }
// A holder that expects a kind checks it in its after-read hook (`RequireKind`, `RequireKinds`).

#include "engine/json/JsonFields.h"
#include "foundation/json/Jsonable.h"
#include "foundation/json/JsonableList.h"

#include <string>

namespace Engine {

template <>
struct JsonValueTraits<::Json::Jsonable> {
    static JsonValue Write(const ::Json::Jsonable& v) { return v.ToJson(); }
    static void Read(const JsonValue& j, ::Json::Jsonable& v, const std::string& path) {
        try {
            v = ::Json::Jsonable::FromJson(j);
        } catch (const ::Json::JsonException& e) {
            throw ::Json::JsonException(path + ": " + e.what());
        }
    }
};

template <>
struct JsonValueTraits<::Json::JsonableList> {
    static JsonValue Write(const ::Json::JsonableList& v) { return v.ToJson(); }
    static void Read(const JsonValue& j, ::Json::JsonableList& v, const std::string& path) {
        try {
            v = ::Json::JsonableList::FromJson(j);
        } catch (const ::Json::JsonException& e) {
            throw ::Json::JsonException(path + ": " + e.what());
        }
    }
};

}  // namespace Engine
