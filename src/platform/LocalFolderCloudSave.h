#pragma once

#include "platform/ICloudSave.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace Platform {

/// The desktop's cloud: each saved game is a data file and a small description file in a local
/// folder ("<name>.data", "<name>.json"). Results arrive on the next Poll.
class LocalFolderCloudSave final : public ICloudSave {
public:
    LocalFolderCloudSave(std::filesystem::path folder, bool signedIn, std::string userName);

    [[nodiscard]] bool IsAuthenticated() const override { return signedIn; }
    [[nodiscard]] std::string LocalUserName() const override { return userName; }
    void OpenSavedGame(const std::string& name, OpenCallback done) override;
    void ReadSavedGame(const SavedGame& game, ReadCallback done) override;
    void CommitUpdate(const SavedGame& game, std::chrono::milliseconds playedTime,
                      const std::string& description, std::vector<std::uint8_t> data,
                      CommitCallback done) override;
    void Poll() override;

    void SetSignedIn(bool value) { signedIn = value; }

    /// Reads a description file ({"description": text, "playedTimeMs": whole number >= 0}, both
    /// optional) into `game`; false, leaving `game` as it was, when the text is anything else.
    [[nodiscard]] static bool ReadDescription(std::string_view text, SavedGame& game);

private:
    [[nodiscard]] bool ValidName(const std::string& name) const;

    std::filesystem::path folder;
    bool signedIn;
    std::string userName;
    std::vector<std::function<void()>> pending;
};

}  // namespace Platform
