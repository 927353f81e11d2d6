/*
 * Keeps the last time stamp the service sent. The constructor passes the two addresses from the
 * settings to `ConnectionRequest` and listens to its own `OnConnection` event, whose handler turns
 * a succeeded answer into a `TimeStamp`.
 */
#include "core/connection/TimeRequest.h"

#include "engine/io/Settings.h"
#include "engine/log/Log.h"

#include <exception>

namespace QueloHospitalMobile::Core {

TimeRequest::TimeRequest()
    : ConnectionRequest(*this, Engine::Settings::GetString("timeServicePingAddress"),
                        Engine::Settings::GetString("timeServicePageAddress"), std::nullopt) {
    ownHandler = OnConnection.Add(
        [this](::Connection::ConnectionRequest& sender,
               const ::Connection::ConnectionEventArgs& args) { OnTimeConnection(sender, args); });
}

void TimeRequest::OnTimeConnection(::Connection::ConnectionRequest& sender,
                                   const ::Connection::ConnectionEventArgs& args) {
    if (&sender != this || args.Message() != ::Connection::ConnectionTypes::Succeeded) {
        return;
    }
    // A text that cannot be parsed also clears the stamp of an earlier answer, while a check that
    // did not succeed has returned above and leaves it.
    try {
        lastTimeStamp = TimeStamp::FromJson(args.Result().value_or(std::string()));
    } catch (const std::exception& e) {
        lastTimeStamp.reset();
        Engine::Log::Error(std::string("[TimeRequest : the time service's answer is unreadable] ") +
                           e.what());
    }
}

}  // namespace QueloHospitalMobile::Core
