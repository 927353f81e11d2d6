#pragma once

#include "platform/IGamesService.h"
#include "platform/RecordingCloudSave.h"

#include <vector>

namespace Platform {

/// A games service for tests: records what the game asks, signs in or not as told, and keeps
/// the saved games in a recording cloud. Answers come on the next Poll.
class RecordingGamesService final : public IGamesService {
public:
    RecordingGamesService() { cloud.signedIn = false; }

    void Initialize(const GamesServiceConfiguration& configuration) override {
        configurations.push_back(configuration);
    }
    void SetDebugLog(bool enabled) override { debugLog = enabled; }
    void Authenticate(AuthenticateCallback done) override;
    void SignOut() override;
    [[nodiscard]] bool IsAuthenticated() const override { return cloud.signedIn; }
    [[nodiscard]] ICloudSave& SavedGames() override { return cloud; }
    void Poll() override;

    bool signInSucceeds = true;
    RecordingCloudSave cloud;

    std::vector<GamesServiceConfiguration> configurations;
    bool debugLog = false;
    int authenticateCalls = 0;
    int signOuts = 0;

private:
    std::vector<AuthenticateCallback> pending;
};

}  // namespace Platform
