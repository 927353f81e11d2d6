/*
 * Loads the game from the first copy that reads and prepares the backup, on top of the table,
 * parsing and writing of SaveLoadModule. Each load ends in FinishLoad, directly or through
 * StartNewGame, or in an exception that leaves the store in its loading state. BackUpSaveFile only
 * queues the backup, which the writer puts on disk ahead of the next save.
 */
#include "foundation/modules/SaveLoad/SaveLoadAndBackup.h"

#include "engine/log/Log.h"
#include "foundation/modules/SaveLoad/GooglePlayCloudSaveController.h"

namespace Orvane::Modules::SaveLoad {

SaveLoadAndBackup::SaveLoadAndBackup(std::string fileName, std::string backupFilename,
                                     std::string password, ISaveFiles& files, ISavePrefs& prefs)
    : SaveLoadModule(std::move(fileName), std::move(password), files, prefs),
      fileNameBackup(std::move(backupFilename)) {
    // Poll calls this after a write that succeeded, and only when the store has a cipher.
    SetCloudUpload([] { GooglePlayCloudSaveController::Instance().SaveToCloud(); });
}

// ReadSave replaces the table only after the whole text has parsed and passed its checks, so a
// false here leaves nothing half read and the next copy can be tried.
bool SaveLoadAndBackup::TryRead(std::string_view text, bool encrypted, const char* what) {
    try {
        ReadSave(text, encrypted);
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("Failed to load! BaseException:\n") + e.what() + " (" +
                             what + ", " + std::to_string(text.size()) + " characters)");
        return false;
    }
}

// No value means there is no such file; an empty text means it exists but could not be read.
// ReadSave rejects an empty text, so the second case counts as an unreadable copy, not a missing
// one.
std::optional<std::string> SaveLoadAndBackup::ReadFile(const std::string& name) const {
    if (!files.Exists(name)) {
        return std::nullopt;
    }
    try {
        return files.ReadText(name);
    } catch (const std::exception& e) {
        Engine::Log::Warning("Cannot read " + name + ": " + e.what());
        return std::string();
    }
}

std::string SaveLoadAndBackup::FreeName(const std::string& name) const {
    const auto dot = name.rfind('.');
    // The number goes before the extension: "saveGame.txt" gives "saveGame.unreadable-1.txt", and
    // a name without a dot gets it at the end.
    const auto stem = dot == std::string::npos ? name : name.substr(0, dot);
    const auto extension = dot == std::string::npos ? std::string() : name.substr(dot);
    for (int n = 1;; ++n) {
        auto candidate = stem + ".unreadable-" + std::to_string(n) + extension;
        if (!files.Exists(candidate)) {
            return candidate;
        }
    }
}

std::string SaveLoadAndBackup::MoveAside(const std::string& name) {
    auto target = FreeName(name);
    files.Rename(name, target);
    return target;
}

bool SaveLoadAndBackup::LoadHandOver() {
    const auto text = ReadFile(kHandOverFile);
    if (!text) {
        return false;
    }
    if (!TryRead(*text, false, "the cloud game handed over")) {
        // Building this message also does the rename, which takes the file out of the way of the
        // next start.
        Engine::Log::Error("The cloud game handed over could not be read; it is kept as " +
                           MoveAside(kHandOverFile) + " and the local game is loaded instead.");
        return false;
    }
    // Deleted only once its game is in the table; left in place, it would be loaded again at the
    // next start, ahead of newer saves.
    files.Delete(kHandOverFile);
    return true;
}

void SaveLoadAndBackup::BackUpSaveFile() {
    const auto text = ReadFile(fileName);
    if (!text) {
        return;
    }
    // A save file that does not read would spoil the one good copy the backup may be.
    if (!IsReadable(*text, true)) {
        Engine::Log::Warning("The save file does not read; the backup is left as it is.");
        return;
    }
    // Written with the first save: a start that stops before it must leave the backup as it was.
    WriteBeforeNextSave(fileNameBackup, *text);
}

bool SaveLoadAndBackup::RestoreBackup() {
    Engine::Log::Info("#SAVEANDLOAD : load backup");
    const auto text = ReadFile(fileNameBackup);
    // The first save writes the state read from the backup over the save file; until then
    // nothing is written, so a start that stops leaves every copy as it was.
    return text && TryRead(*text, true, "the backup file");
}

// The copies must be put aside before StartNewGame, which deletes the preference. If keeping one
// throws, the new game is not begun.
void SaveLoadAndBackup::GiveUp() {
    std::string kept;
    const auto note = [&](const std::string& name) { kept += (kept.empty() ? "" : ", ") + name; };
    if (const auto stored = prefs.GetString(kPreferenceKey)) {
        // FreeName adds a number in any case, so the first such file is
        // "SavedGameData.unreadable-1.txt".
        const auto name = FreeName("SavedGameData.txt");
        files.WriteText(name, *stored);
        note(name);
    }
    for (const auto& name : {fileName, fileNameBackup}) {
        if (files.Exists(name)) {
            note(MoveAside(name));
        }
    }
    Engine::Log::Error(
        "The saved game could not be read from any of its copies. A new game "
        "begins; the unreadable copies are kept as " +
        kept + " in the data folder.");
    StartNewGame();
}

void SaveLoadAndBackup::Load(const std::string& from) {
    if (isLoaded || isLoading) {
        return;
    }
    Engine::Log::Info("[SaveLoadAndBackupModule: Start loading from " + from + "]");
    isLoading = true;
    ClearTable();
    try {
        // Clear was called before the load: the store starts empty without reading, moving or
        // deleting a copy.
        if (needsToClearAfterLoad) {
            FinishLoad(false);
            return;
        }
        if (LoadHandOver()) {
            // The save file still holds the local game from before the hand-over, so that game
            // becomes the backup when the first save replaces it.
            BackUpSaveFile();
            FinishLoad(true);
            return;
        }
        const bool encrypted = UsesEncryption();
        const auto stored = prefs.GetString(kPreferenceKey);
        // The writer makes a save file only with a cipher, so without encryption the preference is
        // the only copy looked at.
        const bool hasFile = encrypted && files.Exists(fileName);
        const bool hasBackup = encrypted && files.Exists(fileNameBackup);
        // No copy at all is a first start; copies that exist but do not read go on to GiveUp
        // instead.
        if (!stored && !hasFile && !hasBackup) {
            StartNewGame();
            return;
        }
        if (stored && TryRead(*stored, encrypted, "the preference")) {
            // Comes before FinishLoad, which drops the text just read: while it is there, a save
            // file with the same plain text is accepted without another parse.
            BackUpSaveFile();
            FinishLoad(true);
            return;
        }
        if (hasFile) {
            if (const auto text = ReadFile(fileName);
                text && TryRead(*text, true, "the save file")) {
                BackUpSaveFile();
                FinishLoad(true);
                return;
            }
        }
        // No backup is queued here, since the save file is missing or did not read and the backup
        // is the copy in use.
        if (hasBackup && RestoreBackup()) {
            FinishLoad(true);
            return;
        }
        GiveUp();
    } catch (const std::exception& e) {
        // Stay in the loading state: the store then neither loads nor saves again this run, so
        // nothing can overwrite the copies on disk.
        Engine::Log::Error(std::string("The save store stops for this run: ") + e.what());
        ClearTable();
        throw;
    }
}

// Has no effect once the store is loaded or loading, so it must come before the first Get or Set,
// which start a normal load themselves.
void SaveLoadAndBackup::LoadBackup() {
    if (isLoaded || isLoading) {
        return;
    }
    isLoading = true;
    ClearTable();
    try {
        if (RestoreBackup()) {
            FinishLoad(true);
            return;
        }
        GiveUp();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("The save store stops for this run: ") + e.what());
        ClearTable();
        throw;
    }
}

}  // namespace Orvane::Modules::SaveLoad
