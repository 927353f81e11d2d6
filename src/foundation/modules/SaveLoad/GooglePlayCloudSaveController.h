#pragma once

#include "engine/time/Clock.h"
#include "foundation/modules/Encryption/IAdvancedEncryptionModule.h"
#include "foundation/modules/SaveLoad/ISaveFiles.h"
#include "foundation/modules/SaveLoad/ISavePrefs.h"
#include "platform/ICloudSave.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
template <class T>
class Single;
}

class SaveGameData;

/// The player's progress as the cloud comparison sees it (from the saved "Player" record).
struct CloudPlayer {
    std::int32_t level = 1;
    std::int32_t xp = 0;
};

/// Keeps a copy of the save text in the cloud's saved game "savegame": every save that writes
/// uploads it; at start the cloud copy is fetched and, when its player has more experience than
/// the local one, offered to the player, and taking it writes the hand-over file that the save
/// store loads first.
class GooglePlayCloudSaveController {
public:
    static constexpr const char* m_saveName = "savegame";
    static constexpr const char* kHandOverFile = "gpspclouddata.txt";

    struct Setup {
        /// Not owned; none means not signed in.
        Platform::ICloudSave* service = nullptr;
        Orvane::Modules::SaveLoad::ISaveFiles* files = nullptr;
        Orvane::Modules::SaveLoad::ISavePrefs* prefs = nullptr;
        std::shared_ptr<Orvane::Modules::AdvancedEncryption::IAdvancedEncryptionModule> cipher;
        std::string password;
        std::string saveFileName = "saveGame.txt";
        /// Goes on to the game scene.
        std::function<void()> continueToGame;
        /// Asks the player whether to take the cloud game; accepting calls OnLoadedFromCloud,
        /// declining continues to the game.
        std::function<void(const CloudPlayer& local, const CloudPlayer& cloud)> showDialog;
        std::string backupFileName = "saveGame_backup.txt";
    };

    [[nodiscard]] static GooglePlayCloudSaveController& Instance();

    /// Sets the collaborators; play time counts from here.
    void Configure(Setup value);

    [[nodiscard]] bool isAuthenticated() const;
    /// Fetches the cloud copy and compares it with the local game.
    void LoadFromCloud();
    /// Uploads the store's current save text.
    void SaveToCloud();
    /// Takes the cloud game: writes it as the hand-over file and goes on to the game.
    void OnLoadedFromCloud();

    /// The save text last handled: the cloud's after a download, the uploaded one after an upload.
    [[nodiscard]] const std::string& SaveString() const { return saveString; }

private:
    friend class Engine::Single<GooglePlayCloudSaveController>;
    GooglePlayCloudSaveController() = default;

    void OnSavedGameOpened(Platform::SavedGameStatus status, const Platform::SavedGame& game);
    void MergeWith(const std::string& cloudText);
    void ContinueToGame();
    /// The local game's player: from the first of the preference, the save file and the backup
    /// that reads; none readable is a fresh player.
    [[nodiscard]] CloudPlayer LocalPlayer();
    [[nodiscard]] static CloudPlayer ReadPlayer(SaveGameData& data, bool& found);

    Setup setup;
    bool m_saving = false;
    std::string saveString;
    /// Play time before this mark has reached the cloud.
    Engine::MonotonicTime playMark{};
};
