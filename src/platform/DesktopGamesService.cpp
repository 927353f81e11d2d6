/*
 * Stands in for an online games service with local settings and a folder of saved games. Sign-in
 * requests are queued and answered by Poll, so their callbacks run there and not inside
 * Authenticate. Saved games are usable only while the player is signed in and the configuration
 * enables them.
 */
#include "platform/DesktopGamesService.h"

#include "engine/io/Application.h"
#include "engine/io/Settings.h"
#include "engine/log/Log.h"

namespace Platform {

namespace {
constexpr const char* kUserName = "Player";
}

DesktopGamesService::DesktopGamesService() : cloud({}, false, kUserName) {}

void DesktopGamesService::Debug(const std::string& line) const {
    if (debugLog) {
        Engine::Log::Info("[GamesService : " + line + "]");
    }
}

void DesktopGamesService::Initialize(const GamesServiceConfiguration& value) {
    configuration = value;
    const auto setting = Engine::Settings::GetString(kFolderSetting, "");
    folder = setting.empty() ? Engine::Application::PersistentDataPath() / "cloud"
                             : std::filesystem::path(setting);
    // Initialising again replaces the cloud store but carries the current sign-in state over.
    cloud = LocalFolderCloudSave(folder, signedIn && configuration.enableSavedGames, kUserName);
    initialized = true;
    Debug(std::string("initialised, saved games ") +
          (configuration.enableSavedGames ? "on" : "off"));
}

void DesktopGamesService::Authenticate(AuthenticateCallback done) {
    // The outcome is fixed at the request; a later Initialize does not turn a failed sign-in into
    // a success.
    const bool success = initialized && Engine::Settings::GetBool(kSignInSetting, true);
    Debug(initialized ? "signing in" : "signing in before initialisation");
    pending.push_back({success, std::move(done)});
}

void DesktopGamesService::SignOut() {
    signedIn = false;
    cloud.SetSignedIn(false);
    Debug("signed out");
}

void DesktopGamesService::Poll() {
    // The saved games first: a sign-in answered below may ask for one, which then waits for the
    // next frame like every other request.
    cloud.Poll();
    // The queue is moved out first, so a callback that signs in again adds to the next poll's
    // queue without disturbing this loop.
    auto due = std::move(pending);
    pending.clear();
    for (auto& signIn : due) {
        signedIn = signIn.success;
        cloud.SetSignedIn(signedIn && configuration.enableSavedGames);
        Debug(signedIn ? "signed in" : "sign-in failed");
        if (signIn.done) {
            signIn.done(signIn.success);
        }
    }
}

}  // namespace Platform
