#pragma once

#include "core/connection/ConnectionCheck.h"
#include "core/connection/ConnectionEventArgs.h"
#include "core/connection/ConnectionResult.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

#include <optional>
#include <string>
#include <vector>

namespace Connection {

/// A two-stage online check: a ping decides whether the server is reachable, then a page is
/// fetched. Every step is reported through `OnConnection`; the routines run on the carrier's
/// frame loop and stop, without further events, when the carrier goes.
class ConnectionRequest {
public:
    using ConnectionRequestEvent = Engine::Event<ConnectionRequest&, const ConnectionEventArgs&>;

    /// Seconds the ping may take, and the fetch.
    static constexpr float kCheckTimeout = 3.0f;
    static constexpr float kLoadTimeout = 15.0f;
    /// Seconds between two waiting steps.
    static constexpr float kStepInterval = 0.1f;

    ConnectionRequest(Engine::Component& carrier, std::string requestIP, std::string requestSite,
                      std::optional<std::string> postData);
    virtual ~ConnectionRequest();
    ConnectionRequest(const ConnectionRequest&) = delete;
    ConnectionRequest& operator=(const ConnectionRequest&) = delete;

    /// Begins a check unless one is running.
    void Start();

    [[nodiscard]] bool IsChecking() const { return isChecking; }
    [[nodiscard]] bool HasBeenChecked() const { return hasBeenChecked; }
    [[nodiscard]] bool IsOnline() const { return isOnline; }

    /// Every step, with this request as the sender. The request's own handler runs first.
    ConnectionRequestEvent OnConnection;

private:
    void OnOwnConnection(ConnectionRequest& sender, const ConnectionEventArgs& args);
    void StopRunning();
    void StartFetch();

    std::string requestIP;
    std::string requestSite;
    ConnectionCheck check;
    ConnectionResult result;
    Engine::Ref<Engine::Component> carrier;
    Engine::RoutineHandle running{};
    std::optional<std::string> postData;
    bool isChecking = false;
    bool hasBeenChecked = false;
    bool isOnline = false;
    bool fetchPending = false;  // the ping answered; the fetch starts once all have heard
    std::vector<Engine::Connection> connections;
};

}  // namespace Connection
