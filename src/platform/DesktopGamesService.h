#pragma once

#include "platform/IGamesService.h"
#include "platform/LocalFolderCloudSave.h"

#include <vector>

namespace Platform {

/// The desktop's games service: the sign-in succeeds unless the setting "gamesServiceSignIn" is
/// false, and the saved games are files in a local folder, the setting "cloudSaveFolder" or else
/// "cloud" in the data folder (both read when the service is initialised).
class DesktopGamesService final : public IGamesService {
public:
    static constexpr const char* kSignInSetting = "gamesServiceSignIn";
    static constexpr const char* kFolderSetting = "cloudSaveFolder";

    DesktopGamesService();

    void Initialize(const GamesServiceConfiguration& configuration) override;
    void SetDebugLog(bool enabled) override { debugLog = enabled; }
    void Authenticate(AuthenticateCallback done) override;
    void SignOut() override;
    [[nodiscard]] bool IsAuthenticated() const override { return signedIn; }
    [[nodiscard]] ICloudSave& SavedGames() override { return cloud; }
    void Poll() override;

    /// Where the saved games are kept (empty before Initialize).
    [[nodiscard]] const std::filesystem::path& Folder() const { return folder; }

private:
    struct SignIn {
        bool success;
        AuthenticateCallback done;
    };

    void Debug(const std::string& line) const;

    GamesServiceConfiguration configuration;
    std::filesystem::path folder;
    LocalFolderCloudSave cloud;
    std::vector<SignIn> pending;
    bool initialized = false;
    bool signedIn = false;
    bool debugLog = false;
};

}  // namespace Platform
