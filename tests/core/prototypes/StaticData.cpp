/*
 * Replaces the game's table sources with a map held in memory. UseTables prepares the sources and
 * clears old state; LoadTables then initializes prototypes before constants.
 */
#include "prototypes/StaticData.h"

#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Tables.h"

namespace QueloTest {

using namespace QueloHospitalMobile::Prototype;

void UseTables(const std::map<std::string, std::string>& tables,
               const std::filesystem::path& persistentDataFolder) {
    std::map<std::string, std::string> resources;
    for (const auto name : kTableNames) {
        resources[ConfigAssetResources::path + std::string(name)] = "[]";
    }
    // Given tables are written after the empty defaults, so they win. A name outside kTableNames
    // is added as well.
    for (const auto& [name, text] : tables) {
        resources[ConfigAssetResources::path + name] = text;
    }
    Prototypes::Instance().Reset();
    Constants::Instance().Reset();
    PrototypesExtension::ResetCaches();
    ConfigAssetResources::Instance().SetSources(
        {persistentDataFolder, [resources](const std::string& path) -> std::optional<std::string> {
             const auto it = resources.find(path);
             if (it == resources.end()) {
                 return std::nullopt;
             }
             return it->second;
         }});
}

void LoadTables(const std::map<std::string, std::string>& tables,
                const std::filesystem::path& persistentDataFolder) {
    UseTables(tables, persistentDataFolder);
    Prototypes::Instance().Initialize();
    Constants::Instance().Initialize();
}

}  // namespace QueloTest
