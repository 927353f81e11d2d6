#pragma once

#include "engine/json/JsonFields.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace Engine {

/// A closed list of record types under a common base, by type name. Only registered names can
/// be made: an unknown name in outside data is an error, never an arbitrary construction.
template <typename Base>
class JsonTypeRegistry {
public:
    /// Registers T (derived from Base, default-constructible, a JsonRecord) under `name`.
    template <typename T>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<Base, T>, "registered types derive from the base");
        static_assert(JsonRecord<T>, "registered types describe their fields");
        if (byName.contains(name) || byType.contains(std::type_index(typeid(T)))) {
            throw std::logic_error("type registered twice: " + name);
        }
        Entry entry;
        entry.name = name;
        entry.create = [] { return std::unique_ptr<Base>(new T()); };
        entry.read = [](const JsonValue& j, Base& record, const std::string& path) {
            JsonFields<T>::Get().Read(j, static_cast<T&>(record), path);
        };
        entry.write = [](Base& record) {
            return JsonFields<T>::Get().Write(static_cast<T&>(record));
        };
        byType.emplace(std::type_index(typeid(T)), name);
        byName.emplace(std::move(name), std::move(entry));
    }

    [[nodiscard]] bool Contains(std::string_view name) const {
        return byName.find(name) != byName.end();
    }

    /// A new record of the named type with default fields; throws JsonException if unknown.
    [[nodiscard]] std::unique_ptr<Base> Create(std::string_view name) const {
        return Find(name).create();
    }

    /// A new record of the named type read from a JSON object.
    [[nodiscard]] std::unique_ptr<Base> Read(std::string_view name, const JsonValue& fields,
                                             const std::string& path = "JSON") const {
        const Entry& entry = Find(name);
        std::unique_ptr<Base> record = entry.create();
        entry.read(fields, *record, path);
        return record;
    }

    /// The record's fields by its dynamic type; throws JsonException if that type is unregistered.
    [[nodiscard]] JsonValue Write(Base& record) const { return Find(NameOf(record)).write(record); }

    /// The registered name of the record's dynamic type.
    [[nodiscard]] const std::string& NameOf(const Base& record) const {
        const auto it = byType.find(std::type_index(typeid(record)));
        if (it == byType.end()) {
            throw JsonException(std::string("type not registered for JSON: ") +
                                typeid(record).name());
        }
        return it->second;
    }

private:
    struct Entry {
        std::string name;
        std::function<std::unique_ptr<Base>()> create;
        std::function<void(const JsonValue&, Base&, const std::string&)> read;
        std::function<JsonValue(Base&)> write;
    };

    const Entry& Find(std::string_view name) const {
        const auto it = byName.find(name);
        if (it == byName.end()) {
            throw JsonException("unknown type name \"" + std::string(name) + "\"");
        }
        return it->second;
    }

    std::map<std::string, Entry, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> byType;
};

}  // namespace Engine
