#pragma once

#include "foundation/modules/SaveLoad/ISaveLoadAndBackupModule.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"

#include <optional>
#include <string>

namespace Orvane::Modules::SaveLoad {

/// The game's save store: reads the hand-over file of an adopted cloud game first, then the
/// preference, the save file and the backup file, in that order, and keeps the backup a copy of
/// the last save file that read (written with the first save after the load, so a start that
/// stops before it leaves every copy as it was). When no copy reads, the unreadable ones are kept
/// under new names and a new game begins; no copy of a save is ever overwritten by a new game.
class SaveLoadAndBackup : public SaveLoadModule, public virtual ISaveLoadAndBackupModule {
public:
    SaveLoadAndBackup(std::string fileName, std::string backupFilename, std::string password,
                      ISaveFiles& files, ISavePrefs& prefs);

    void Load(const std::string& from) override;
    /// Loads from the backup file; the first save then replaces the save file.
    void LoadBackup() override;

    [[nodiscard]] const std::string& BackupFileName() const { return fileNameBackup; }

private:
    /// Reads one copy into the table; a copy that does not read is logged and false.
    bool TryRead(std::string_view text, bool encrypted, const char* what);
    [[nodiscard]] std::optional<std::string> ReadFile(const std::string& name) const;
    bool LoadHandOver();
    bool RestoreBackup();
    void BackUpSaveFile();
    /// Every copy failed: keep them aside and begin a new game.
    void GiveUp();
    /// A name next to `name` that is not in use ("saveGame.unreadable-1.txt").
    [[nodiscard]] std::string FreeName(const std::string& name) const;
    std::string MoveAside(const std::string& name);

    std::string fileNameBackup;
};

}  // namespace Orvane::Modules::SaveLoad
