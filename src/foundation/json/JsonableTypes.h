#pragma once

#include "engine/json/JsonFields.h"
#include "foundation/json/JsonRecord.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace Json {

/// What a wrapped record type contributes: its saved name and how it is made, written and read.
struct JsonableType {
    std::string fullName;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<JsonRecord>()> create;
    std::function<void(const JsonRecord&, nlohmann::ordered_json&)> write;
    std::function<void(JsonRecord&, const nlohmann::ordered_json&)> read;
};

/// The closed registry of record types that saved games may name. A name that is not registered
/// is a load error, never an arbitrary construction. Records register once at start-up (before
/// anything is loaded); the names are the ones saved games hold and must never change.
class JsonableTypes {
public:
    JsonableTypes() = delete;

    /// Registers `T`, which derives from `JsonRecord`, has a parameterless constructor and
    /// declares `static constexpr std::string_view FullTypeName`. Its fields are those it
    /// describes for the engine's serialiser (`static void Describe(Engine::JsonFields<T>&)`),
    /// or, for records that write themselves,
    ///   void ToJson(nlohmann::ordered_json& json) const;   // members in declaration order
    ///   void FromJson(const nlohmann::ordered_json& json); // missing members keep their values
    /// Registering the same type again is harmless; another type under a taken name is refused.
    template <class T>
    static void Register() {
        static_assert(std::is_base_of_v<JsonRecord, T>, "wrapped records derive from JsonRecord");
        JsonableType entry;
        entry.fullName = std::string(T::FullTypeName);
        entry.type = typeid(T);
        entry.create = [] { return std::make_shared<T>(); };
        if constexpr (Engine::JsonRecord<T>) {
            entry.write = [](const JsonRecord& record, nlohmann::ordered_json& json) {
                json = Engine::JsonFields<T>::Get().Write(static_cast<const T&>(record));
            };
            entry.read = [](JsonRecord& record, const nlohmann::ordered_json& json) {
                Engine::JsonFields<T>::Get().Read(json, static_cast<T&>(record), "");
            };
        } else {
            entry.write = [](const JsonRecord& record, nlohmann::ordered_json& json) {
                static_cast<const T&>(record).ToJson(json);
            };
            entry.read = [](JsonRecord& record, const nlohmann::ordered_json& json) {
                static_cast<T&>(record).FromJson(json);
            };
        }
        Add(std::move(entry));
    }

    static void Add(JsonableType entry);

    /// The registered record type of that name, or none.
    [[nodiscard]] static const JsonableType* FindByName(std::string_view fullName);
    /// The registered record type of that run-time type, or none.
    [[nodiscard]] static const JsonableType* FindByType(const std::type_info& type);
};

}  // namespace Json
