/*
 * Converts the cache's list of records to JSON text and back, checking what it reads. Reading goes
 * from the root object to the list, its elements and their members, and carries a path along so
 * that an error can name the exact place. Each problem, a parse error included, surfaces as
 * CacheIndexException, the one type LoadCache catches to set an index aside. The caller's list is
 * replaced only after the whole text has passed.
 */
#include "aux_modules/cache/CacheIndex.h"

#include "engine/json/Json.h"
#include "engine/json/JsonException.h"

#include <limits>

namespace Orvane::Cache {

namespace {

using Engine::JsonValue;

// Gives messages such as "cache.json: CachedFiles[2].Obj.Hash is a ..., not a text". It never
// returns, so callers go on as if the check had passed.
[[noreturn]] void Refuse(std::string_view source, const std::string& path, const std::string& why) {
    throw CacheIndexException(std::string(source) + ": " + path + " " + why);
}

void ReadText(const JsonValue& object, const char* name, std::string& into, std::string_view source,
              const std::string& path) {
    const auto it = object.find(name);
    // A missing member is accepted and leaves the target's value; a member of another type is
    // refused, not converted.
    if (it == object.end()) {
        return;
    }
    if (!it->is_string()) {
        Refuse(source, path + "." + name,
               std::string("is a ") + Engine::Json::TypeName(*it) + ", not a text");
    }
    into = it->get<std::string>();
}

CacheEntity ReadEntity(const JsonValue& value, std::string_view source, const std::string& path) {
    if (!value.is_object()) {
        Refuse(source, path,
               std::string("is a ") + Engine::Json::TypeName(value) + ", not an object");
    }
    CacheEntity entity;
    ReadText(value, "ExpireDate", entity.ExpireDate, source, path);
    ReadText(value, "Hash", entity.Hash, source, path);
    ReadText(value, "FileName", entity.FileName, source, path);
    ReadText(value, "Url", entity.Url, source, path);
    // CleanUpCache joins this name to the folder path when it deletes, so a name such as "../x"
    // must not get in. An empty name is let through, and the clean-up drops such a record if it
    // has an expiry.
    if (!entity.FileName.empty() && !IsUrlHashName(entity.FileName)) {
        Refuse(source, path + ".FileName", "is no file name of this cache");
    }
    const auto stamp = value.find("CreationTimestamp");
    if (stamp != value.end()) {
        if (!stamp->is_number_integer()) {
            Refuse(source, path + ".CreationTimestamp",
                   std::string("is a ") + Engine::Json::TypeName(*stamp) + ", not a whole number");
        }
        // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed number
        // would turn into -1 and pass the range test.
        const bool fits =
            stamp->is_number_unsigned()
                ? stamp->get<std::uint64_t>() <=
                      static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                : (stamp->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                   stamp->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
        if (!fits) {
            Refuse(source, path + ".CreationTimestamp", "is out of range");
        }
        entity.CreationTimestamp = static_cast<std::int32_t>(stamp->get<std::int64_t>());
    }
    return entity;
}

}  // namespace

// Upper case only, matching what GetUrlHash writes. Dots and separators fail too, so a passing
// name has no path in it.
bool IsUrlHashName(std::string_view name) {
    if (name.empty() || name.size() > 8) {
        return false;
    }
    for (const char c : name) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

std::string CacheWrapper::ToJson() const {
    JsonValue files = JsonValue::array();
    for (const UrlEntityPair& pair : CachedFiles) {
        JsonValue obj = JsonValue::object();
        obj["ExpireDate"] = pair.Obj.ExpireDate;
        obj["Hash"] = pair.Obj.Hash;
        obj["FileName"] = pair.Obj.FileName;
        obj["Url"] = pair.Obj.Url;
        obj["CreationTimestamp"] = pair.Obj.CreationTimestamp;
        JsonValue element = JsonValue::object();
        element["Obj"] = std::move(obj);
        element["Key"] = pair.Key;
        files.push_back(std::move(element));
    }
    JsonValue root = JsonValue::object();
    root["CachedFiles"] = std::move(files);
    return Engine::Json::Dump(root);
}

void CacheWrapper::FromJsonOverwrite(std::string_view text, CacheWrapper& into,
                                     std::string_view source) {
    JsonValue root;
    try {
        root = Engine::Json::Parse(text, source);
    } catch (const Engine::JsonException& e) {
        throw CacheIndexException(e.what());
    }
    if (!root.is_object()) {
        Refuse(source, "the index",
               std::string("is a ") + Engine::Json::TypeName(root) + ", not an object");
    }
    const auto files = root.find("CachedFiles");
    // An object without the list is valid and leaves the entries in memory as they are, unlike an
    // empty list, which removes them.
    if (files == root.end()) {
        return;
    }
    if (!files->is_array()) {
        Refuse(source, "CachedFiles",
               std::string("is a ") + Engine::Json::TypeName(*files) + ", not a list");
    }
    // Collected in a local list and moved over at the end, so a refusal at a late element leaves
    // the caller's entries untouched.
    std::vector<UrlEntityPair> read;
    read.reserve(files->size());
    for (std::size_t i = 0; i < files->size(); ++i) {
        const JsonValue& element = (*files)[i];
        const std::string path = "CachedFiles[" + std::to_string(i) + "]";
        if (!element.is_object()) {
            Refuse(source, path,
                   std::string("is a ") + Engine::Json::TypeName(element) + ", not an object");
        }
        UrlEntityPair pair;
        const auto obj = element.find("Obj");
        // An element without "Obj" still counts and gets an empty record.
        if (obj != element.end()) {
            pair.Obj = ReadEntity(*obj, source, path + ".Obj");
        }
        ReadText(element, "Key", pair.Key, source, path);
        read.push_back(std::move(pair));
    }
    into.CachedFiles = std::move(read);
}

}  // namespace Orvane::Cache
