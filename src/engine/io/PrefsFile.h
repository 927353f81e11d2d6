#pragma once

#include "engine/json/Json.h"

#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

/// The preferences in memory: values (texts and numbers) in the order their keys were first set,
/// with an index by key, so a look-up costs the same for the first key as for the ten-thousandth.
class PrefsTable {
public:
    struct Entry {
        std::string key;
        JsonValue value;
        // Cache: the value as the file writes it, kept for small values so that a save
        // re-encodes only what changed; empty when not known.
        mutable std::string encoded;
    };

    /// Values up to this size keep their encoded form between saves.
    static constexpr std::size_t kEncodedCacheLimit = 4096;

    PrefsTable() = default;
    PrefsTable(const PrefsTable&) = delete;
    PrefsTable& operator=(const PrefsTable&) = delete;
    PrefsTable(PrefsTable&&) noexcept = default;
    PrefsTable& operator=(PrefsTable&&) noexcept = default;

    [[nodiscard]] const JsonValue* Find(std::string_view key) const;
    /// Sets `key` (a new key goes to the end); false when it already held this very value, of
    /// the same JSON type. `encoded`, when given, is the value exactly as Write would encode it.
    bool Set(std::string_view key, JsonValue value, std::string encoded = {});
    /// Removes `key`; false when it was not there.
    bool Erase(std::string_view key);
    void Clear();

    [[nodiscard]] bool Empty() const { return entries.empty(); }
    [[nodiscard]] std::size_t Size() const { return entries.size(); }
    [[nodiscard]] const std::list<Entry>& Entries() const { return entries; }

    /// Same keys in the same order with values of the same JSON type and value.
    [[nodiscard]] bool operator==(const PrefsTable& other) const;

private:
    // The index holds views of the keys inside the list's nodes, which never move.
    std::list<Entry> entries;
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index;
};

/// The preferences file: one JSON object whose members are the preferences. Members that are
/// not texts or numbers are skipped; a key given twice keeps its first place and its last value.
class PrefsFile {
public:
    /// Throws JsonException naming `source` when the text is not one JSON object.
    [[nodiscard]] static PrefsTable Read(std::string_view text, std::string_view source);
    /// The table as one compact JSON object, byte for byte what Json::Dump prints for it.
    [[nodiscard]] static std::string Write(const PrefsTable& table);

    /// The quick reader alone: the table for the plain form Write produces (ASCII texts with
    /// simple escapes, numbers), nothing for anything else, which Read leaves to the JSON library.
    [[nodiscard]] static std::optional<PrefsTable> ReadQuick(std::string_view text);
    /// The JSON library's reader alone. Throws like Read.
    [[nodiscard]] static PrefsTable ReadWithLibrary(std::string_view text, std::string_view source);
};

}  // namespace Engine
