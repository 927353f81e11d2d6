/*
 * Keeps wrappers in one ordered vector and moves that vector to and from JSON. Lookup by value
 * goes through Find, while access by position goes through CheckedIndex, so a bad index throws
 * before the vector is touched. Reading fills a new list and returns it only once every entry is
 * rebuilt, so a failing entry leaves no partial list behind.
 */
#include "foundation/json/JsonableList.h"

#include <stdexcept>
#include <string>

namespace Json {

namespace {

std::size_t CheckedIndex(int index, std::size_t count) {
    // With three entries, 0 to 2 pass while -1 and 3 throw; an empty list refuses every index.
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw std::out_of_range("Index " + std::to_string(index) + " is outside the list of " +
                                std::to_string(count) + "!");
    }
    return static_cast<std::size_t>(index);
}

}  // namespace

Jsonable& JsonableList::Item(int index) {
    return jsonItems[CheckedIndex(index, jsonItems.size())];
}

const Jsonable& JsonableList::Item(int index) const {
    return jsonItems[CheckedIndex(index, jsonItems.size())];
}

void JsonableList::Add(JsonObject item) {
    jsonItems.emplace_back(std::move(item));
}

// Scans from the front, so among equal objects the earliest one wins.
int JsonableList::Find(const JsonObject& item) const {
    for (std::size_t i = 0; i < jsonItems.size(); ++i) {
        if (Jsonable::ObjectsEqual(jsonItems[i].Object(), item)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Jsonable* JsonableList::Get(const JsonObject& item) {
    const int index = Find(item);
    // The pointer aims into the vector, so adding or removing entries afterwards can leave it
    // dangling.
    return index < 0 ? nullptr : &jsonItems[static_cast<std::size_t>(index)];
}

bool JsonableList::Remove(const JsonObject& item) {
    const int index = Find(item);
    if (index < 0) {
        return false;
    }
    jsonItems.erase(jsonItems.begin() + index);
    return true;
}

void JsonableList::RemoveAt(int index) {
    jsonItems.erase(jsonItems.begin() +
                    static_cast<std::ptrdiff_t>(CheckedIndex(index, jsonItems.size())));
}

nlohmann::ordered_json JsonableList::ToJson() const {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const Jsonable& wrapper : jsonItems) {
        items.push_back(wrapper.ToJson());
    }
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["jsonItems"] = std::move(items);
    return json;
}

JsonableList JsonableList::FromJson(const nlohmann::ordered_json& json) {
    // Needed before the lookup: find on a non-object returns end, so a bare number would otherwise
    // read as an empty list.
    if (!json.is_object()) {
        throw JsonException("A wrapped list must be a JSON object!");
    }
    JsonableList list;
    const auto found = json.find("jsonItems");
    if (found == json.end() || found->is_null()) {
        return list;  // an absent list reads as empty, like any other missing member
    }
    if (!found->is_array()) {
        throw JsonException("\"jsonItems\" must be an array!");
    }
    list.jsonItems.reserve(found->size());
    for (const auto& entry : *found) {
        list.jsonItems.push_back(Jsonable::FromJson(entry));
    }
    return list;
}

}  // namespace Json
