/*
 * Checks the form of a URL and then whether a HEAD request to it is answered with 200. The request
 * blocks the calling thread, which polls the web client until the request is done or the time
 * limit passes. A malformed URL, another response code or a std::exception gives false.
 */
#include "aux_modules/networking/NetworkHelper.h"

#include "engine/web/WebRequest.h"

#include <chrono>
#include <exception>
#include <thread>

namespace Orvane::OrvaneCode::Networking {

namespace {

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool NetworkHelper::IsAbsoluteUrl(const std::string& url) {
    for (const char c : url) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and
        // count as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) {
            return false;
        }
    }
    if (url.empty() || !IsAlpha(url.front())) {
        return false;
    }
    std::size_t i = 1;
    while (i < url.size() && (IsAlpha(url[i]) || IsDigit(url[i]) || url[i] == '+' ||
                              url[i] == '-' || url[i] == '.')) {
        ++i;
    }
    if (url.compare(i, 3, "://") != 0) {
        return false;
    }
    const std::size_t host = i + 3;
    const std::size_t hostEnd = url.find_first_of("/?#", host);
    return (hostEnd == std::string::npos ? url.size() : hostEnd) > host;
}

bool NetworkHelper::IsUrlReachable(const std::string& url, int timeoutMilliseconds) {
    if (!IsAbsoluteUrl(url)) {
        return false;
    }
    try {
        const auto request = Engine::WebRequest::Head(url);
        // Dividing by 1000.0 keeps the fraction: 1500 becomes 1.5, not 1.
        request->SetTimeout(timeoutMilliseconds / 1000.0);
        request->Send();
        // The web client has its own time-out; this one only stops a wait it never ends.
        const auto giveUp = std::chrono::steady_clock::now() +
                            std::chrono::milliseconds(timeoutMilliseconds) +
                            std::chrono::seconds(1);
        while (!request->IsDone() && std::chrono::steady_clock::now() < giveUp) {
            Engine::WebRequest::PollAll();
            if (!request->IsDone()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return request->IsDone() && request->GetResult() == Engine::WebRequest::Result::Success &&
               request->ResponseCode() == 200;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace Orvane::OrvaneCode::Networking
