#pragma once

#include "platform/ICloudSave.h"

#include <functional>
#include <map>
#include <vector>

namespace Platform {

/// A cloud for tests: holds saved games in memory, records every request and answers with the
/// statuses it is told, on the next Poll.
class RecordingCloudSave final : public ICloudSave {
public:
    struct Commit {
        std::string name;
        std::chrono::milliseconds playedTime;
        std::string description;
        std::vector<std::uint8_t> data;
    };

    [[nodiscard]] bool IsAuthenticated() const override { return signedIn; }
    [[nodiscard]] std::string LocalUserName() const override { return userName; }
    void OpenSavedGame(const std::string& name, OpenCallback done) override;
    void ReadSavedGame(const SavedGame& game, ReadCallback done) override;
    void CommitUpdate(const SavedGame& game, std::chrono::milliseconds playedTime,
                      const std::string& description, std::vector<std::uint8_t> data,
                      CommitCallback done) override;
    void Poll() override;

    bool signedIn = true;
    std::string userName = "Player";
    SavedGameStatus openStatus = SavedGameStatus::Success;
    SavedGameStatus readStatus = SavedGameStatus::Success;
    SavedGameStatus commitStatus = SavedGameStatus::Success;
    /// The saved games' data and descriptions; a name missing from `data` was never written.
    std::map<std::string, std::vector<std::uint8_t>> data;
    std::map<std::string, SavedGame> games;

    std::vector<std::string> opened;
    std::vector<std::string> read;
    std::vector<Commit> commits;

private:
    std::vector<std::function<void()>> pending;
};

}  // namespace Platform
