/*
 * Fetches a page by GET or POST and hands its text, or a fixed placeholder on failure, to event
 * handlers. Polling works as in the ping: a numbered step per interval until the request is done
 * or the timeout has passed. Either OnSucceeded or OnFailed is raised as the last action of a
 * completed run.
 */
#include "core/connection/ConnectionResult.h"

#include "engine/log/Log.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/time/Time.h"
#include "engine/web/WebRequest.h"

#include <exception>
#include <memory>

namespace Connection {

namespace {

constexpr const char* kNoResult = "<none>";

}  // namespace

Engine::Routine ConnectionResult::GetContent(std::string address,
                                             std::optional<std::string> postData, float timeout,
                                             float interval) {
    std::unique_ptr<Engine::WebRequest> request;
    try {
        // Having a value decides the method, not its content: an empty string is still sent as a
        // POST.
        request = postData ? Engine::WebRequest::Post(address, *postData,
                                                      "application/x-www-form-urlencoded")
                           : Engine::WebRequest::Get(address);
        request->Send();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[ConnectionResult.GetContent : ") + e.what() + "]");
        OnFailed.Raise(kNoResult);
        co_return;
    }
    const double start = Engine::Time::GameTime();
    std::int32_t step = 0;
    while (!request->IsDone() && Engine::Time::GameTime() <= start + timeout) {
        OnIteration.Raise(step);
        ++step;
        co_await Engine::WaitForSeconds{interval};
    }
    // IsDone is tested again because the loop also ends on timeout. An unfinished request, a
    // transport error and a status such as 404 all count as failure.
    const bool succeeded = request->IsDone() &&
                           request->GetResult() == Engine::WebRequest::Result::Success &&
                           request->ResponseCode() >= 200 && request->ResponseCode() < 300;
    if (succeeded) {
        const std::string body = request->Text();
        OnSucceeded.Raise(body);
    } else {
        OnFailed.Raise(kNoResult);
    }
}

}  // namespace Connection
