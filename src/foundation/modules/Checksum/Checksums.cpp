/*
 * Stores expected checksums in a list, reads them from JSON and writes them back in the same form.
 * Lookups scan from the front, so the first match wins when identifiers or URLs repeat. Neither
 * Add nor the JSON constructor rejects duplicates; the module checks identifiers before it adds.
 */
#include "foundation/modules/Checksum/Checksums.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Orvane::Modules::ChecksumChecker {

namespace {

// A missing or null member reads as the empty text, while another type, such as a number, throws.
std::string Member(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) {
        return {};
    }
    if (!it->is_string()) {
        throw Checksums::ChecksumsException(std::string("Checksum entry member '") + name +
                                            "' is not a text");
    }
    return it->get<std::string>();
}

}  // namespace

Checksums::Checksums(std::string_view json) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        throw ChecksumsException(std::string("Checksum registry is not JSON: ") + e.what());
    }
    if (!document.is_object()) {
        throw ChecksumsException("Checksum registry is not a JSON object");
    }
    const auto list = document.find("entries");
    // A document without entries is valid and gives an empty registry.
    if (list == document.end() || list->is_null()) {
        return;
    }
    if (!list->is_array()) {
        throw ChecksumsException("Checksum registry member 'entries' is not a list");
    }
    for (const auto& item : *list) {
        if (!item.is_object()) {
            throw ChecksumsException("Checksum registry holds an entry that is not an object");
        }
        // The arguments follow the constructor's order, with the URL before the checksum, not the
        // order ToJson writes.
        entries.emplace_back(Member(item, "Identifier"), Member(item, "FileUrl"),
                             Member(item, "Checksum"), Member(item, "Algorithm"));
    }
}

void Checksums::Remove(const ChecksumEntry& entry) {
    // Compares by identifier only and removes at most one entry. The argument may refer to an
    // element of this list, as it is not read after the erase.
    const auto it = std::find(entries.begin(), entries.end(), entry);
    if (it != entries.end()) {
        entries.erase(it);
    }
}

bool Checksums::Contains(const ChecksumEntry& entry) const {
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

bool Checksums::Contains(const std::string& identifier) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const ChecksumEntry& e) { return e.Identifier == identifier; });
}

const ChecksumEntry* Checksums::GetById(std::string_view id) const {
    for (const auto& e : entries) {
        if (e.Identifier == id) {
            // Points into the list, so adding or removing entries can invalidate it.
            return &e;
        }
    }
    return nullptr;
}

const ChecksumEntry* Checksums::GetByUrl(std::string_view url) const {
    for (const auto& e : entries) {
        if (e.FileUrl == url) {
            return &e;
        }
    }
    return nullptr;
}

std::string Checksums::ToJson() const {
    // ordered_json keeps members in the order they are assigned; the plain json type would sort
    // them by name and put Algorithm first.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& e : entries) {
        nlohmann::ordered_json item;
        item["Identifier"] = e.Identifier;
        item["Checksum"] = e.Checksum;
        item["FileUrl"] = e.FileUrl;
        item["Algorithm"] = e.Algorithm;
        list.push_back(std::move(item));
    }
    nlohmann::ordered_json document;
    document["entries"] = std::move(list);
    return document.dump(4);
}

}  // namespace Orvane::Modules::ChecksumChecker
