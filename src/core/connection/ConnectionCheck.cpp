/*
 * Pings an address with a HEAD request and reports the outcome through events. The routine sends
 * the request, then polls it once per interval, raising a numbered step each time, until it is
 * done or the time is up. A run that reaches its end raises either OnAvailable or OnFailed, once
 * and as its last action, so a handler may stop the routine from there.
 */
#include "core/connection/ConnectionCheck.h"

#include "engine/io/Application.h"
#include "engine/log/Log.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/time/Time.h"
#include "engine/web/WebRequest.h"

#include <exception>
#include <memory>

namespace Connection {

namespace {

bool Answered(const Engine::WebRequest& ping) {
    return ping.GetResult() == Engine::WebRequest::Result::Success && ping.ResponseCode() >= 200 &&
           ping.ResponseCode() < 300;
}

}  // namespace

Engine::Routine ConnectionCheck::CheckConnection(std::string address, float timeout,
                                                 float interval) {
    if (Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable ||
        address.empty()) {
        // Offline, or no server configured: nothing to ping.
        OnFailed.Raise();
        // Ends within the routine's first step, before OnCheck or any waiting step is raised.
        co_return;
    }
    std::unique_ptr<Engine::WebRequest> ping;
    try {
        ping = Engine::WebRequest::Head(address);
        ping->Send();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[ConnectionCheck.CheckConnection : ") + e.what() + "]");
        OnFailed.Raise();
        co_return;
    }
    const double start = Engine::Time::GameTime();
    std::int32_t step = 0;
    OnCheck.Raise();
    // Step 0 is raised before the first wait. With a start at 10 and a timeout of 3, polling goes
    // on while game time is at most 13.
    while (!ping->IsDone() && Engine::Time::GameTime() <= start + timeout) {
        OnCheckStep.Raise(step);
        ++step;
        co_await Engine::WaitForSeconds{interval};
    }
    if (ping->IsDone() && Answered(*ping)) {
        OnAvailable.Raise();
    } else {
        OnFailed.Raise();
    }
}

}  // namespace Connection
