#pragma once

#include "platform/ICloudSave.h"

#include <functional>

namespace Platform {

/// What the game asks of the games service when it starts it.
struct GamesServiceConfiguration {
    bool enableSavedGames = false;
    bool requestEmail = false;
    bool requestServerAuthCode = false;
    /// With the server code: ask for a new refresh token even when one was given before.
    bool forceRefreshToken = false;
    bool requestIdToken = false;

    bool operator==(const GamesServiceConfiguration&) const = default;
};

/// The platform's games service: the player's sign-in and, once signed in, the saved games.
/// Results never arrive inside a call: Poll, which the game calls once per frame, delivers what
/// was asked before it, so an answer always comes on a later frame than its request.
class IGamesService {
public:
    using AuthenticateCallback = std::function<void(bool success)>;

    virtual ~IGamesService() = default;

    /// Sets the service up; a sign-in asked for before this fails.
    virtual void Initialize(const GamesServiceConfiguration& configuration) = 0;
    /// Writes the service's requests and answers to the log.
    virtual void SetDebugLog(bool enabled) = 0;
    /// Signs the local player in.
    virtual void Authenticate(AuthenticateCallback done) = 0;
    virtual void SignOut() = 0;
    [[nodiscard]] virtual bool IsAuthenticated() const = 0;
    /// The saved games; their requests fail while the player is not signed in or the service
    /// was set up without saved games.
    [[nodiscard]] virtual ICloudSave& SavedGames() = 0;
    /// Delivers the answers to requests made before this call (sign-ins and saved games).
    virtual void Poll() = 0;

    /// The service the game uses: the desktop form unless a test installed another.
    [[nodiscard]] static IGamesService& Current();
    /// Installs `service` (nullptr restores the desktop form). The caller keeps ownership.
    static void Use(IGamesService* service);
};

}  // namespace Platform
