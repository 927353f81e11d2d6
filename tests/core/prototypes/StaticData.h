#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace QueloTest {

/// Loads the static data from tables held in memory, as if they were the shipped resources:
/// every table not given is an empty array. Resets everything built from earlier data first.
/// Returns nothing; Initialize failures propagate.
void LoadTables(const std::map<std::string, std::string>& tables,
                const std::filesystem::path& persistentDataFolder = {});

/// Points the table reader at in-memory resources without reading anything.
void UseTables(const std::map<std::string, std::string>& tables,
               const std::filesystem::path& persistentDataFolder = {});

}  // namespace QueloTest
