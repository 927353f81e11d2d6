#pragma once

#include "engine/io/PrefsFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The preferences as they were at one moment, to be written later, on any thread.
struct PrefsSnapshot {
    PrefsTable::Snapshot entries;
    std::filesystem::path file;
    std::uint64_t sequence = 0;
    std::uint64_t epoch = 0;  // the resets before it was taken
};

/// The key-value preferences: texts, ints and floats under text keys, kept in memory and written
/// as one JSON file ("prefs.json" in the data folder) by Save(), atomically and only when
/// something changed. A value read with the wrong type gives the fallback. Main thread only, but
/// for WriteSnapshot, which a writer thread may call.
class Prefs {
public:
    [[nodiscard]] static bool HasKey(std::string_view key);
    [[nodiscard]] static std::string GetString(std::string_view key,
                                               std::string_view fallback = {});
    [[nodiscard]] static int GetInt(std::string_view key, int fallback = 0);
    [[nodiscard]] static float GetFloat(std::string_view key, float fallback = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static void SetString(std::string_view key, const char* value) {
        SetString(key, std::string_view(value));
    }
    /// Takes the text over without copying it (large values such as the saved game).
    static void SetString(std::string_view key, std::string&& value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Every key, in the order the keys were first set.
    [[nodiscard]] static std::vector<std::string> Keys();

    /// Writes the file when something changed since it was last written. On failure the error is
    /// logged, the old file stays whole and the changes are kept for the next Save; returns false.
    static bool Save();
    /// True when there are changes Save() has not written yet.
    [[nodiscard]] static bool Dirty();

    /// The preferences as they are now, cheaply: the entries are shared, not copied.
    [[nodiscard]] static PrefsSnapshot Snapshot();
    /// Writes the file from `snapshot` with `key` holding the text `value` (a value known only
    /// after the snapshot was taken). Any thread; writes go one at a time. A file is never
    /// written from a snapshot older than one already written: the newest snapshot written so
    /// far stands in for an older one. `key` keeps `value` in every later write until the main
    /// thread sets or deletes that key itself. Throws FileException when the file cannot be
    /// written; the old file stays whole.
    static void WriteSnapshot(const PrefsSnapshot& snapshot, std::string_view key,
                              const std::string& value);
    /// A key's text known only after the snapshot was taken; `source`, when given, is an
    /// object whose text never changes that the text was made from: while the value a write
    /// keeps for the key came from the same source, it is written without being encoded again.
    struct LateValue {
        std::string_view key;
        const std::string& value;
        std::shared_ptr<const void> source = nullptr;
        /// When given, the value as MakeText made it (`value` is its text): the write keeps it
        /// and writes it from where it is, without encoding a copy.
        PrefsTable::EntryPtr made = nullptr;
    };
    /// As above, with each of `values` in the file and kept in place.
    static void WriteSnapshot(const PrefsSnapshot& snapshot, std::span<const LateValue> values);
    /// Sets `key` to the text `value` in memory as a value the file already holds: nothing is
    /// marked to be written, and a value given to WriteSnapshot for it stays in place.
    static void Adopt(std::string_view key, std::string&& value);
    /// The text `value` of `key` made into the entry the preferences keep, on any thread: a
    /// write given it (LateValue::made) and the memory that adopts it afterwards share it, so a
    /// long text (the saved game) is neither copied nor encoded again. `encoded`, when not
    /// empty, is the value exactly as the file writes it (a JSON string, quotes included).
    [[nodiscard]] static PrefsTable::EntryPtr MakeText(std::string_view key, std::string&& value,
                                                       std::string&& encoded = {});
    /// As Adopt above, with an entry MakeText made: memory holds that very entry.
    static void Adopt(PrefsTable::EntryPtr made);

    /// The file: "prefs.json" in the data folder.
    [[nodiscard]] static std::filesystem::path File();
    /// Drops what is in memory; the next access reads the file again (tests, data folder change).
    static void Reset();
};

}  // namespace Engine
