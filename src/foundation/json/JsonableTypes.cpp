/*
 * Holds the one registry of record types as two maps, from name to full entry and from run-time
 * type to name. A lookup by type first gets the name and then follows the name map, so each entry
 * is stored once.
 */
#include "foundation/json/JsonableTypes.h"

#include "foundation/json/JsonException.h"

#include <map>
#include <unordered_map>

namespace Json {

namespace {

struct Registry {
    std::map<std::string, JsonableType, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> nameByType;
};

// Built on first use, so registration works even from another file's static initialiser.
Registry& Types() {
    static Registry registry;
    return registry;
}

}  // namespace

void JsonableTypes::Add(JsonableType entry) {
    Registry& registry = Types();
    const auto found = registry.byName.find(entry.fullName);
    if (found != registry.byName.end()) {
        if (found->second.type == entry.type) {
            return;
        }
        throw JsonException("The type name '" + entry.fullName + "' is already registered!");
    }
    // Copies the name before the next line moves the entry away.
    registry.nameByType[entry.type] = entry.fullName;
    registry.byName.emplace(entry.fullName, std::move(entry));
}

const JsonableType* JsonableTypes::FindByName(std::string_view fullName) {
    const Registry& registry = Types();
    const auto found = registry.byName.find(fullName);
    // The pointer stays valid as more types are added, because std::map never moves its nodes.
    return found == registry.byName.end() ? nullptr : &found->second;
}

const JsonableType* JsonableTypes::FindByType(const std::type_info& type) {
    const Registry& registry = Types();
    const auto found = registry.nameByType.find(std::type_index(type));
    return found == registry.nameByType.end() ? nullptr : FindByName(found->second);
}

}  // namespace Json
