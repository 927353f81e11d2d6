#pragma once

#include "core/prototypes/Tables.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

/// Reads the static-data table texts: an override file written by the configuration service
/// when there is one, else the resource shipped with the game. Each text is wrapped as
/// {"Data":<table>} and kept for the whole run, so files written during a run count from the
/// next start.
class ConfigAssetResources {
public:
    /// Reads a text resource by path ("Config/Assets/Rooms"); nothing when it does not exist.
    using ResourceReader = std::function<std::optional<std::string>(const std::string& path)>;

    struct Sources {
        std::filesystem::path persistentDataFolder;
        ResourceReader readResource;
    };

    static inline const std::string path = "Config/Assets/";

    static ConfigAssetResources& Instance();

    /// The game's: the engine's persistent data folder and resources.
    [[nodiscard]] static Sources GameSources();
    /// Where the tables come from (the game's until set; tests point it at fixtures).
    /// Empties the cache.
    void SetSources(Sources sources);
    [[nodiscard]] const Sources& GetSources() const { return sources; }

    /// The wrapped text of a table; fails when it has neither override file nor resource.
    [[nodiscard]] const std::string& Get(std::string_view name);
    [[nodiscard]] const std::string& Get(Tables table) { return Get(TableName(table)); }

    /// Hands the wrapped text to `read`. An override file that `read` rejects is passed over
    /// with a warning and the shipped table is read instead; a failing shipped table fails.
    void Read(std::string_view name, const std::function<void(const std::string&)>& read);

    /// The override file of a table (the folder "ConfigAssets" of the persistent data folder).
    [[nodiscard]] std::filesystem::path OverrideFile(std::string_view name) const;

    [[nodiscard]] static std::string Wrap(std::string_view table);

private:
    [[nodiscard]] std::optional<std::string> ReadOverride(std::string_view name) const;
    [[nodiscard]] std::string ReadResource(std::string_view name) const;

    void EnsureSources();

    Sources sources;
    bool sourcesSet = false;
    std::map<std::string, std::string, std::less<>> cache;
};
