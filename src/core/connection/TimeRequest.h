#pragma once

#include "core/connection/ConnectionRequest.h"
#include "core/connection/TimeStamp.h"
#include "engine/core/Component.h"

#include <optional>

namespace QueloHospitalMobile::Core {

/// Asks the maker's time service for the current time. It lives on the game controller's
/// object, which carries its routines. The service's addresses are the settings
/// "timeServicePingAddress" (the ping) and "timeServicePageAddress" (the page); without them
/// every check ends offline at once. The game creates it and never starts it.
class TimeRequest final : public Engine::Component, public ::Connection::ConnectionRequest {
public:
    TimeRequest();

    /// The last stamp the service answered with, when its answer could be read.
    [[nodiscard]] const std::optional<TimeStamp>& LastTimeStamp() const { return lastTimeStamp; }

private:
    void OnTimeConnection(::Connection::ConnectionRequest& sender,
                          const ::Connection::ConnectionEventArgs& args);

    std::optional<TimeStamp> lastTimeStamp;
    Engine::Connection ownHandler;
};

}  // namespace QueloHospitalMobile::Core
