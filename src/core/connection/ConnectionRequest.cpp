/*
 * Chains the ping and the page fetch into one check and republishes their events through
 * OnConnection. The request subscribes to that event itself, so its flags are already updated when
 * outside subscribers hear a step. Start launches the ping, a good answer launches the fetch, and
 * a failure of either or the fetched page ends the check. At most one routine handle is kept in
 * running, and StopRunning uses it to stop the current stage.
 */
#include "core/connection/ConnectionRequest.h"

namespace Connection {

ConnectionRequest::ConnectionRequest(Engine::Component& carrier, std::string requestIP,
                                     std::string requestSite, std::optional<std::string> postData)
    : requestIP(std::move(requestIP)),
      requestSite(std::move(requestSite)),
      carrier(carrier),
      postData(std::move(postData)) {
    // Raising Available runs OnOwnConnection first, which stops the ping and sets fetchPending;
    // the flag is then read here, once the raise has returned.
    connections.push_back(check.OnAvailable.Add([this] {
        OnConnection.Raise(*this, ConnectionEventArgs(ConnectionTypes::Available, std::string()));
        // The fetch's first step reports at once: start it only after every subscriber has
        // heard that the server is there, so they see the steps in order.
        if (fetchPending) {
            fetchPending = false;
            StartFetch();
        }
    }));
    connections.push_back(check.OnFailed.Add([this] {
        OnConnection.Raise(*this,
                           ConnectionEventArgs(ConnectionTypes::NotAvailable, std::string()));
    }));
    connections.push_back(check.OnCheckStep.Add([this](std::int32_t step) {
        OnConnection.Raise(*this, ConnectionEventArgs(ConnectionTypes::RefreshedCheck, step));
    }));
    connections.push_back(result.OnSucceeded.Add([this](const std::string& text) {
        OnConnection.Raise(*this, ConnectionEventArgs(ConnectionTypes::Succeeded, text));
    }));
    connections.push_back(result.OnFailed.Add([this](const std::string& text) {
        OnConnection.Raise(*this, ConnectionEventArgs(ConnectionTypes::Failed, text));
    }));
    connections.push_back(result.OnIteration.Add([this](std::int32_t step) {
        OnConnection.Raise(*this, ConnectionEventArgs(ConnectionTypes::RefreshedLoad, step));
    }));
    // Subscribed in the constructor, before any outside code can reach OnConnection, which is what
    // puts this handler first.
    connections.push_back(
        OnConnection.Add([this](ConnectionRequest& sender, const ConnectionEventArgs& args) {
            OnOwnConnection(sender, args);
        }));
}

ConnectionRequest::~ConnectionRequest() {
    // The routines run on this request's check and result: they must not outlive them.
    StopRunning();
}

// StartRoutine can run the first step before it returns, so events may already have changed
// isChecking and running by the time the handle arrives.
void ConnectionRequest::Start() {
    if (isChecking) {
        return;
    }
    Engine::Component* host = carrier.Get();
    if (host == nullptr) {
        return;
    }
    // Set before the routine's first step, which may already end the check (offline).
    isChecking = true;
    running = {};
    const Engine::RoutineHandle handle =
        host->StartRoutine(check.CheckConnection(requestIP, kCheckTimeout, kStepInterval));
    // The handle is kept only if the check is still going and no other was stored meanwhile. An
    // offline device has already cleared isChecking, and a fetch started during the first step has
    // put its own handle in running, which must not be overwritten.
    if (isChecking && !running) {
        running = handle;
    }
    if (!handle) {
        // The carrier refused the routine (inactive): nothing runs, so nothing is checking.
        isChecking = false;
    }
}

// Does nothing without a handle, so it can be called repeatedly, and also from events raised
// during a routine's first step, when running is still empty.
void ConnectionRequest::StopRunning() {
    if (!running) {
        return;
    }
    if (Engine::Component* host = carrier.Get()) {
        host->StopRoutine(running);
    }
    running = {};
}

void ConnectionRequest::StartFetch() {
    if (Engine::Component* host = carrier.Get()) {
        running = {};
        const Engine::RoutineHandle handle = host->StartRoutine(
            result.GetContent(requestSite, postData, kLoadTimeout, kStepInterval));
        // A fetch that fails in its first step, for instance because sending throws, has already
        // cleared isChecking; its finished routine is then not recorded.
        if (isChecking) {
            running = handle;
        }
    }
}

void ConnectionRequest::OnOwnConnection(ConnectionRequest& sender,
                                        const ConnectionEventArgs& args) {
    if (&sender != this) {
        return;
    }
    switch (args.Message()) {
        case ConnectionTypes::Available:
            // Ends the ping stage but leaves isChecking set, so a call to Start between the two
            // stages is ignored.
            StopRunning();
            fetchPending = true;
            break;
        case ConnectionTypes::RefreshedCheck:
        case ConnectionTypes::RefreshedLoad:
            // isOnline is left alone here and keeps the previous check's result until this one
            // ends.
            isChecking = true;
            hasBeenChecked = false;
            break;
        case ConnectionTypes::NotAvailable:
        case ConnectionTypes::Failed:
            isChecking = false;
            hasBeenChecked = true;
            isOnline = false;
            StopRunning();
            break;
        case ConnectionTypes::Succeeded:
            isOnline = true;
            isChecking = false;
            hasBeenChecked = true;
            StopRunning();
            break;
    }
}

}  // namespace Connection
