#pragma once

#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

#include <cstdint>
#include <string>

namespace Connection {

/// First stage of an online check: is the server reachable at all? The ping is a HEAD request to
/// the address; any answer with a 2xx status counts as reachable.
class ConnectionCheck {
public:
    ConnectionCheck() = default;
    ConnectionCheck(const ConnectionCheck&) = delete;
    ConnectionCheck& operator=(const ConnectionCheck&) = delete;

    /// A routine for the frame loop: pings `address` and waits up to `timeout` seconds of game
    /// time, one step every `interval` seconds. Ends with `OnAvailable` or `OnFailed`. The
    /// check must outlive the routine.
    [[nodiscard]] Engine::Routine CheckConnection(std::string address, float timeout,
                                                  float interval);

    Engine::Event<> OnAvailable;
    Engine::Event<> OnCheck;
    Engine::Event<std::int32_t> OnCheckStep;
    Engine::Event<> OnFailed;
};

}  // namespace Connection
