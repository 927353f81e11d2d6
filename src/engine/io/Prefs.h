#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The key-value preferences: texts, ints and floats under text keys, kept in memory and written
/// as one JSON file ("prefs.json" in the data folder) by Save(), atomically and only when
/// something changed. A value read with the wrong type gives the fallback. Main thread only.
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

    /// The file: "prefs.json" in the data folder.
    [[nodiscard]] static std::filesystem::path File();
    /// Drops what is in memory; the next access reads the file again (tests, data folder change).
    static void Reset();
};

}  // namespace Engine
