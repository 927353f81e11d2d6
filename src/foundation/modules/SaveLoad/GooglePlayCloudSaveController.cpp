/*
 * Exchanges the save text with the platform's cloud saved game and decides at start whether to
 * offer the cloud's copy. Upload and download both open the same saved game and meet in one
 * callback, where a flag set beforehand picks the direction. An upload commits the store's text
 * with the total play time. A download is decoded and its player's experience compared with the
 * local one. Each way a download can end leads on to the game or to the dialog, so start-up is not
 * left waiting on a failed result.
 */
#include "foundation/modules/SaveLoad/GooglePlayCloudSaveController.h"

#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "engine/time/Clock.h"
#include "foundation/modules/SaveLoad/SaveGameData.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

using Engine::Log;

/// Reads `level` and `xp` of a saved player record; members it lacks keep the fresh values.
bool FillPlayer(const std::string& json, CloudPlayer& player) {
    // Parsing without exceptions turns malformed text into a discarded value, which is not an
    // object and so gives false here.
    const auto record = nlohmann::json::parse(json, nullptr, false);
    if (!record.is_object()) {
        return false;
    }
    const auto member = [&](const char* name, std::int32_t& into) {
        const auto it = record.find(name);
        // A fraction such as 1.5 or a number in quotes is not an integer, so the field keeps its
        // default.
        if (it != record.end() && it->is_number_integer()) {
            const auto value = it->get<std::int64_t>();
            // Clamped before narrowing: 3000000000 becomes 2147483647 rather than wrapping to a
            // negative number.
            into = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
        }
    };
    member("level", player.level);
    member("xp", player.xp);
    return true;
}

/// The cloud's played time comes from outside: near the end of its range the sum stops there
/// instead of wrapping round to a negative time.
std::chrono::milliseconds AddPlayTime(std::chrono::milliseconds cloud,
                                      std::chrono::milliseconds played) {
    constexpr auto kMax = std::chrono::milliseconds::max();
    if (played.count() < 0) {
        played = std::chrono::milliseconds{0};
    }
    // Compares against the room left, since forming the sum first could overflow. With the maximum
    // M, `played` 5 and `cloud` M-3, M-3 is above M-5 and the result is M.
    return cloud > kMax - played ? kMax : cloud + played;
}

}  // namespace

GooglePlayCloudSaveController& GooglePlayCloudSaveController::Instance() {
    static Engine::Single<GooglePlayCloudSaveController> instance;
    return instance.Get();
}

void GooglePlayCloudSaveController::Configure(Setup value) {
    setup = std::move(value);
    playMark = Engine::Clock::Monotonic();
}

bool GooglePlayCloudSaveController::isAuthenticated() const {
    return setup.service != nullptr && setup.service->IsAuthenticated();
}

void GooglePlayCloudSaveController::ContinueToGame() {
    if (setup.continueToGame) {
        setup.continueToGame();
    }
}

void GooglePlayCloudSaveController::SaveToCloud() {
    if (!isAuthenticated()) {
        Log::Info("Not authenticated!");
        return;
    }
    Log::Info(std::string("Saving progress to the cloud... filename: ") + m_saveName);
    // Set before the open call, because the callback reads it to choose between upload and
    // download.
    m_saving = true;
    setup.service->OpenSavedGame(
        m_saveName, [this](auto status, const auto& game) { OnSavedGameOpened(status, game); });
}

void GooglePlayCloudSaveController::LoadFromCloud() {
    if (!isAuthenticated()) {
        Log::Info("[GPCSC : NOT authenticated.]");
        // A load is part of start-up, so the game must go on even when signed out; an upload in
        // the same state just returns.
        ContinueToGame();
        return;
    }
    Log::Info("[GPCSC : Loading game progress from the cloud.]");
    m_saving = false;
    setup.service->OpenSavedGame(
        m_saveName, [this](auto status, const auto& game) { OnSavedGameOpened(status, game); });
}

void GooglePlayCloudSaveController::OnSavedGameOpened(Platform::SavedGameStatus status,
                                                      const Platform::SavedGame& game) {
    Log::Info("[SavedGameOpened(" + std::string(Platform::ToString(status)) + ")]");
    if (status != Platform::SavedGameStatus::Success) {
        Log::Info("[GPCSC.Continue]");
        // Only a load has the game waiting behind it; a failed open for an upload ends here.
        if (!m_saving) {
            ContinueToGame();
        }
        return;
    }
    if (m_saving) {
        Log::Info("[SavedGameOpened(saving)]");
        auto* store = SaveHandler::Module();
        if (store == nullptr) {
            Log::Warning("[GPCSC : no save store to upload]");
            return;
        }
        // Fetched once the saved game is open, so the upload holds the store's text of this
        // moment, not of the SaveToCloud call.
        saveString = store->GetSaveGameAsString();
        Log::Info("ToBytes(" + std::to_string(saveString.size()) + " characters)");
        std::vector<std::uint8_t> data(saveString.begin(), saveString.end());
        Log::Info("[GPCSC : Save Data to Cloud...]");
        // The cloud keeps the version with the longest play time, so send the real total.
        const auto sentAt = Engine::Clock::Monotonic();
        // Adds only the time since the last successful upload to what the cloud already counts:
        // 100 s in the cloud, mark at 0 s and sending at 60 s give 160 s.
        const auto played =
            AddPlayTime(game.playedTime,
                        std::chrono::duration_cast<std::chrono::milliseconds>(sentAt - playMark));
        const auto description = "Saved game at " + Engine::UtcText(Engine::Clock::UtcNow());
        Log::Info("[Savegame]");
        Log::Info("[Savegame.CommitUpdate]");
        setup.service->CommitUpdate(
            game, played, description, std::move(data),
            [this, sentAt](Platform::SavedGameStatus result, const Platform::SavedGame& updated) {
                if (result == Platform::SavedGameStatus::Success) {
                    // Moves to the time of sending, not of the answer. Sent at 60 s and confirmed
                    // at 62 s, the next upload still counts those 2 s. After a failure the mark
                    // stays, so the whole span is counted again next time.
                    playMark = sentAt;
                    Log::Info("Game " + updated.description + " written");
                } else {
                    Log::Error("Error saving game: " + std::string(Platform::ToString(result)));
                }
            });
        Log::Info("[Savegame.Commited]");
        return;
    }
    Log::Info("[SavedGameOpened(loading)]");
    setup.service->ReadSavedGame(
        game, [this](Platform::SavedGameStatus result,
                     const std::optional<std::vector<std::uint8_t>>& data) {
            if (result != Platform::SavedGameStatus::Success) {
                Log::Error("[GPCSC.Error reading game (" + std::string(Platform::ToString(result)) +
                           ")]");
                ContinueToGame();
                return;
            }
            Log::Info("[GPCSC.SaveGameLoaded(success=" + std::string(Platform::ToString(result)) +
                      ")]");
            // A successful read without data means that nothing has been uploaded yet, which is
            // not an error.
            if (!data) {
                Log::Info("[GPCSC : No data saved to the cloud yet...]");
                ContinueToGame();
                return;
            }
            Log::Info("[GPCSC : Decoding cloud data from bytes.]");
            Log::Info("[GPCSC : Merging with existing game progress.]");
            MergeWith(std::string(data->begin(), data->end()));
        });
}

CloudPlayer GooglePlayCloudSaveController::ReadPlayer(SaveGameData& data, bool& found) {
    CloudPlayer player;
    const auto json = data.Get<std::string>("Player", "");
    // A missing, empty or malformed record leaves level 1 and xp 0 with `found` false. Callers
    // only log that and still compare the fresh values.
    found = !json.empty() && FillPlayer(json, player);
    return player;
}

CloudPlayer GooglePlayCloudSaveController::LocalPlayer() {
    // The copies in the order the save store tries them, so the comparison sees the game the
    // store will load: a spoilt preference must not hide the progress in the save file.
    std::vector<std::pair<const char*, std::string>> copies;
    if (setup.prefs != nullptr) {
        if (auto stored = setup.prefs->GetString("SavedGameData")) {
            copies.emplace_back("preference", std::move(*stored));
        }
    }
    if (setup.files != nullptr) {
        for (const auto& name : {setup.saveFileName, setup.backupFileName}) {
            if (!setup.files->Exists(name)) {
                continue;
            }
            // A file that exists but fails to read is left out, so the remaining copies still get
            // their turn.
            try {
                copies.emplace_back(name == setup.saveFileName ? "save file" : "backup",
                                    setup.files->ReadText(name));
            } catch (const std::exception& e) {
                Log::Warning("[GPCSC: LOCAL " + name + " cannot be read: " + e.what() + "]");
            }
        }
    }
    for (const auto& [what, text] : copies) {
        try {
            SaveGameData local(text, false, setup.cipher, setup.password);
            bool found = false;
            auto player = ReadPlayer(local, found);
            if (found) {
                Log::Info("[GPCSC: LOCAL Player found]");
            } else {
                Log::Error("[GPCSC: LOCAL not found.]");
            }
            // A copy that opens ends the search even when it has no player record; only an
            // exception moves on to the next copy.
            return player;
        } catch (const std::exception& e) {
            Log::Warning(std::string("[GPCSC: LOCAL ") + what + " unreadable: " + e.what() + "]");
        }
    }
    // No copy reads: the store begins a new game, which has nothing to lose against the cloud's.
    return {};
}

void GooglePlayCloudSaveController::MergeWith(const std::string& cloudText) {
    if (cloudText.empty()) {
        Log::Info("[GPCSC : Loaded save string doesn't have any content.]");
        ContinueToGame();
        return;
    }
    // Kept because the dialog may answer later, and OnLoadedFromCloud then writes this text.
    saveString = cloudText;
    const CloudPlayer local = LocalPlayer();
    CloudPlayer cloud;
    try {
        SaveGameData data(cloudText, true, setup.cipher, setup.password);
        bool found = false;
        cloud = ReadPlayer(data, found);
        if (found) {
            Log::Info("[GPCSC: Load Player found]");
        } else {
            Log::Error("[GPCSC: Player not found.]");
        }
    } catch (const std::exception& e) {
        Log::Warning(std::string("[GPCSC: cloud save unreadable, the local game goes on: ") +
                     e.what() + "]");
        ContinueToGame();
        return;
    }
    // Strictly by experience, level plays no part: 200 against 200 keeps the local game, 200
    // against 201 offers the cloud's.
    if (local.xp < cloud.xp) {
        Log::Info("[GPCSC : MergeWith(" + std::to_string(cloudText.size()) + " characters)]");
        if (setup.showDialog) {
            setup.showDialog(local, cloud);
        } else {
            // With nobody to ask, the local game goes on, since no hand-over file has been
            // written.
            ContinueToGame();
        }
        return;
    }
    Log::Info("[GPCSC: the cloud's experience is not above the local one]");
    ContinueToGame();
}

// Relies on `saveString` still holding the downloaded text, so it must run before an upload
// replaces it.
void GooglePlayCloudSaveController::OnLoadedFromCloud() {
    Log::Info("[GPCSC : Loading cloudata as file.]");
    if (setup.files != nullptr) {
        // Must be written before the game continues, or the save store would load without finding
        // it.
        setup.files->WriteText(kHandOverFile, saveString);
    }
    Log::Info("[GPCSC : ...]");
    ContinueToGame();
}
