#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

/// The settings file is unreadable or not a flat JSON object. The message never holds values.
class SettingsException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The program's settings: service addresses, signing secrets, the save password and the like.
/// A flat JSON object in "settings.json" under $XDG_CONFIG_HOME/quelo-hospital/ (by default
/// ~/.config/quelo-hospital/), or the file given with --settings. A missing file means no settings.
/// Values are never logged: they may be secrets. Main thread only.
class Settings {
public:
    /// Uses this file from now on (the --settings flag); the next read loads it.
    static void UseFile(std::filesystem::path file);
    /// The file in use.
    [[nodiscard]] static std::filesystem::path File();
    /// The default file: $XDG_CONFIG_HOME/quelo-hospital/settings.json.
    [[nodiscard]] static std::filesystem::path DefaultFile();
    /// Loads the file now; throws SettingsException when it exists but cannot be used.
    static void Load();

    [[nodiscard]] static bool Has(std::string_view key);
    /// The value when present and of that type; otherwise `fallback`.
    [[nodiscard]] static std::string GetString(std::string_view key,
                                               std::string_view fallback = {});
    [[nodiscard]] static long long GetInt(std::string_view key, long long fallback = 0);
    [[nodiscard]] static double GetFloat(std::string_view key, double fallback = 0.0);
    [[nodiscard]] static bool GetBool(std::string_view key, bool fallback = false);
    /// A non-empty text value, or none.
    [[nodiscard]] static std::optional<std::string> Find(std::string_view key);

    /// Sets the value and rewrites the file (atomically, mode 0600, folder created with 0700).
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, long long value);
    static void SetBool(std::string_view key, bool value);

    /// Forgets what was loaded and goes back to the default file (tests).
    static void Reset();
};

}  // namespace Engine
