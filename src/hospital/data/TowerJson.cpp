/*
 * Turns pieces of the saved tower's JSON into values and back, and ties each read failure to a
 * JSON path. Callers hand a value down together with the path that led to it; the readers lengthen
 * that path with `At` and put it into the `PathError` they throw. A missing or null member is no
 * failure: `Find` folds both into a null pointer, and its callers then keep a default or report no
 * list. Nothing is stored between calls, and the pointers returned point into the caller's JSON,
 * so that must outlive them.
 */
#include "hospital/data/TowerJson.h"

#include "engine/json/Json.h"
#include "foundation/json/JsonException.h"
#include "foundation/json/Jsonable.h"

namespace QueloHospitalMobile::Hospital::Data::TowerJson {

// An empty path gets no leading dot: `At("", "show")` is "show", while `At("a[2]", "type")` is
// "a[2].type".
std::string At(const std::string& path, std::string_view name) {
    std::string at;
    at.reserve(path.size() + name.size() + 1);
    at.append(path);
    if (!path.empty()) {
        at.push_back('.');
    }
    at.append(name);
    return at;
}

std::string Item(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

void Within(const std::string& path, const std::function<void()>& read) {
    try {
        read();
    } catch (const PathError& e) {
        // Rebuilt from `reason`, because the text of a `PathError` already starts with its own
        // path. The inner path counts as relative to `path`: "b" failing within "a" becomes "a.b",
        // so a reader run here must not report the full path itself.
        throw PathError(At(path, e.path), e.reason);
    } catch (const std::exception& e) {
        throw PathError(path, e.what());
    }
}

const nlohmann::ordered_json& Object(const nlohmann::ordered_json& value, const std::string& path) {
    if (!value.is_object()) {
        throw PathError(path.empty() ? "(top)" : path,
                        std::string("expected an object, found ") + Engine::Json::TypeName(value));
    }
    return value;
}

const nlohmann::ordered_json* Find(const nlohmann::ordered_json& object, std::string_view name) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) {
        return nullptr;
    }
    return &*it;
}

namespace {

[[noreturn]] void WrongType(const nlohmann::ordered_json& value, std::string_view name,
                            const std::string& path, const char* expected) {
    throw PathError(At(path, name), std::string("expected ") + expected + ", found " +
                                        Engine::Json::TypeName(value));
}

}  // namespace

void Member(const nlohmann::ordered_json& object, std::string_view name, int& into,
            const std::string& path) {
    const auto* value = Find(object, name);
    if (value == nullptr) {
        return;
    }
    if (value->is_number_integer()) {
        const auto wide = value->get<std::int64_t>();
        // A whole number out of range, such as 3000000000, leaves this block without returning and
        // ends in `WrongType`, as 3.0 or "3" does. `into` is written only on success.
        if (wide >= INT32_MIN && wide <= INT32_MAX) {
            into = static_cast<int>(wide);
            return;
        }
    } else if (value->is_number_unsigned() && value->get<std::uint64_t>() <= INT32_MAX) {
        into = static_cast<int>(value->get<std::uint64_t>());
        return;
    }
    WrongType(*value, name, path, "a 32-bit integer");
}

void Member(const nlohmann::ordered_json& object, std::string_view name, bool& into,
            const std::string& path) {
    const auto* value = Find(object, name);
    if (value == nullptr) {
        return;
    }
    if (!value->is_boolean()) {
        WrongType(*value, name, path, "a boolean");
    }
    into = value->get<bool>();
}

void Member(const nlohmann::ordered_json& object, std::string_view name, std::string& into,
            const std::string& path) {
    const auto* value = Find(object, name);
    if (value == nullptr) {
        return;
    }
    if (!value->is_string()) {
        WrongType(*value, name, path, "a string");
    }
    into = value->get_ref<const std::string&>();
}

const nlohmann::ordered_json* TaggedItems(const nlohmann::ordered_json& object,
                                          std::string_view name, const std::string& path) {
    const auto* list = Find(object, name);
    if (list == nullptr) {
        return nullptr;
    }
    // The list's own path is the base for failures inside it: with path "queue" and name "json", a
    // `jsonItems` that is no array is reported at "queue.json.jsonItems".
    const std::string at = At(path, name);
    Object(*list, at);
    const auto* items = Find(*list, "jsonItems");
    if (items == nullptr) {
        return nullptr;
    }
    if (!items->is_array()) {
        WrongType(*items, "jsonItems", at, "an array");
    }
    return items;
}

std::shared_ptr<Json::JsonRecord> ReadEntry(const nlohmann::ordered_json& entry,
                                            std::string_view typeName, const std::string& path) {
    Object(entry, path);
    const auto* type = Find(entry, "type");
    // Only a tag that is a string is compared here; a missing or differently typed one is left to
    // `Jsonable::FromJson`. `ReadEntryOf` casts the result statically, with no check of its own.
    if (type != nullptr && type->is_string() && type->get_ref<const std::string&>() != typeName) {
        throw PathError(At(path, "type"), "expected '" + std::string(typeName) + "', found '" +
                                              type->get_ref<const std::string&>() + "'");
    }
    std::shared_ptr<Json::JsonRecord> record;
    Within(At(path, "content"),
           [&] { record = Json::Jsonable::FromJson(entry).As<Json::JsonRecord>(); });
    if (!record) {
        throw PathError(path, "the entry holds no record");
    }
    return record;
}

nlohmann::ordered_json Entry(std::string_view typeName, const nlohmann::ordered_json& content) {
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    entry["type"] = typeName;
    // The content is stored as a string holding JSON, not as a nested object: {"a":1} is saved as
    // "{\"a\":1}".
    entry["content"] = Dump(content);
    return entry;
}

std::string Dump(const nlohmann::ordered_json& json) {
    // An indent of −1 keeps the text on one line, and non-ASCII characters stay unescaped. With
    // the library's default handler, one invalid UTF-8 byte in a name would throw and stop the
    // save.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace QueloHospitalMobile::Hospital::Data::TowerJson
