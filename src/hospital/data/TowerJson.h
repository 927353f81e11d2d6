#pragma once

#include "hospital/data/HospitalDataException.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Json {
class JsonRecord;
}

// How the tower's records read and write their saved form: JSON paths for failures, plain
// members, and the type-tagged entries whose content is a JSON text of its own.
namespace QueloHospitalMobile::Hospital::Data::TowerJson {

/// A failure at a JSON path of the saved tower.
class PathError : public HospitalDataException {
public:
    PathError(std::string path, std::string reason)
        : HospitalDataException(path + ": " + reason),
          path(std::move(path)),
          reason(std::move(reason)) {}
    std::string path;
    std::string reason;
};

[[nodiscard]] std::string At(const std::string& path, std::string_view name);
[[nodiscard]] std::string Item(const std::string& path, std::size_t index);

/// Runs `read`; any failure escapes as a `PathError` whose path starts with `path`.
void Within(const std::string& path, const std::function<void()>& read);

/// Fails naming `path` unless the value is an object.
const nlohmann::ordered_json& Object(const nlohmann::ordered_json& value, const std::string& path);
/// The member, or none when missing or null.
[[nodiscard]] const nlohmann::ordered_json* Find(const nlohmann::ordered_json& object,
                                                 std::string_view name);

void Member(const nlohmann::ordered_json& object, std::string_view name, int& into,
            const std::string& path);
void Member(const nlohmann::ordered_json& object, std::string_view name, bool& into,
            const std::string& path);
void Member(const nlohmann::ordered_json& object, std::string_view name, std::string& into,
            const std::string& path);

/// The array `jsonItems` of a type-tagged list member, or none when the member is missing or
/// null; any other shape fails naming its path.
[[nodiscard]] const nlohmann::ordered_json* TaggedItems(const nlohmann::ordered_json& object,
                                                        std::string_view name,
                                                        const std::string& path);

/// Reads one type-tagged entry whose type must be `typeName` and returns its record; an unknown
/// or other tag, unreadable content or nesting past the wrapper's depth limit fails naming the
/// entry's path.
[[nodiscard]] std::shared_ptr<Json::JsonRecord> ReadEntry(const nlohmann::ordered_json& entry,
                                                          std::string_view typeName,
                                                          const std::string& path);

template <class T>
[[nodiscard]] std::shared_ptr<T> ReadEntryOf(const nlohmann::ordered_json& entry,
                                             const std::string& path) {
    return std::static_pointer_cast<T>(ReadEntry(entry, T::FullTypeName, path));
}

/// {"type":typeName,"content":the record's JSON text}.
[[nodiscard]] nlohmann::ordered_json Entry(std::string_view typeName,
                                           const nlohmann::ordered_json& content);

/// Compact text with invalid UTF-8 replaced, as every saved content text is written.
[[nodiscard]] std::string Dump(const nlohmann::ordered_json& json);

}  // namespace QueloHospitalMobile::Hospital::Data::TowerJson
