#pragma once

#include <string>

namespace Orvane::OrvaneCode::Networking {

/// Whether a web address answers, for code that issues its own web requests.
class NetworkHelper {
public:
    NetworkHelper() = delete;

    /// How long `IsUrlReachable` waits for an answer.
    static constexpr int kTimeoutMilliseconds = 15000;

    /// True exactly when a HEAD request for the absolute address gets the HTTP status 200 within
    /// the time-out. Anything else is false and raises nothing: a text that is no absolute
    /// address (no request is made), an unreachable or unknown host, the time-out, any other
    /// status, an address the engine's web client refuses. Blocks the calling thread until the
    /// answer or the time-out; while it waits, the other running web requests advance too.
    [[nodiscard]] static bool IsUrlReachable(const std::string& url,
                                             int timeoutMilliseconds = kTimeoutMilliseconds);

    /// A well-formed absolute address: a scheme, "://", a host, and no white space or control
    /// characters.
    [[nodiscard]] static bool IsAbsoluteUrl(const std::string& url);
};

}  // namespace Orvane::OrvaneCode::Networking
