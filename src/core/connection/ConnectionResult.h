#pragma once

#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Connection {

/// Second stage of an online check: fetches a page.
class ConnectionResult {
public:
    ConnectionResult() = default;
    ConnectionResult(const ConnectionResult&) = delete;
    ConnectionResult& operator=(const ConnectionResult&) = delete;

    /// A routine for the frame loop: a POST of `postData` when there is some, a GET otherwise,
    /// waiting up to `timeout` seconds of game time, one step every `interval` seconds. Ends with
    /// `OnSucceeded` (the body of a 2xx answer) or `OnFailed` ("<none>"). A request still running
    /// when the routine ends or is stopped is released with it. The result must outlive the
    /// routine.
    [[nodiscard]] Engine::Routine GetContent(std::string address,
                                             std::optional<std::string> postData, float timeout,
                                             float interval);

    Engine::Event<std::int32_t> OnIteration;
    Engine::Event<const std::string&> OnSucceeded;
    Engine::Event<const std::string&> OnFailed;
};

}  // namespace Connection
