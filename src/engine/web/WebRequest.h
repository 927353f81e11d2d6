#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// One HTTP request, sent asynchronously and advanced by WebRequest::PollAll(), which the frame
/// loop calls once per frame (routines wait until IsDone()). Addresses must be HTTPS, whose
/// certificates are checked, or plain HTTP to this machine (127.0.0.1, ::1, localhost); redirects
/// are followed to HTTPS only. Destroying a request that is still running cancels it.
/// Main thread only.
class WebRequest {
public:
    enum class Result {
        InProgress = 0,
        Success = 1,
        /// No answer: refused address, DNS, TLS, timeout or cancellation.
        ConnectionError = 2,
        /// The server answered with a status of 400 or more.
        ProtocolError = 3,
    };
    using FormFields = std::vector<std::pair<std::string, std::string>>;

    [[nodiscard]] static std::unique_ptr<WebRequest> Get(std::string url);
    [[nodiscard]] static std::unique_ptr<WebRequest> Head(std::string url);
    /// A POST of URL-encoded form fields, in the order given.
    [[nodiscard]] static std::unique_ptr<WebRequest> PostForm(std::string url,
                                                              const FormFields& fields);
    /// A POST of a raw body with its content type.
    [[nodiscard]] static std::unique_ptr<WebRequest> Post(std::string url, std::string body,
                                                          std::string contentType);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    /// Adds a request header (before Send). Throws std::invalid_argument for a name or value
    /// holding line breaks, which would smuggle further headers in.
    void SetRequestHeader(std::string_view name, std::string_view value);
    /// Gives up after this many seconds in all (0: no limit, the default).
    void SetTimeout(double seconds);
    /// Starts the request; it then runs while the loop polls. A second call does nothing.
    void Send();
    /// Cancels a running request; it ends as a connection error "Request aborted".
    void Abort();

    [[nodiscard]] bool IsDone() const { return result != Result::InProgress; }
    [[nodiscard]] Result GetResult() const { return result; }
    /// The HTTP status of the answer (0 when there was none).
    [[nodiscard]] long ResponseCode() const { return responseCode; }
    /// Why the request failed, empty on success: the curl reason, or the status line ("HTTP/1.1 404
    /// Not Found") for a protocol error.
    [[nodiscard]] const std::string& Error() const { return error; }
    /// The answer's body (also kept for protocol errors).
    [[nodiscard]] const std::string& Text() const { return body; }
    [[nodiscard]] std::span<const std::uint8_t> Data() const;
    /// An answer header by name, case-insensitive; the last one when repeated.
    [[nodiscard]] std::optional<std::string> ResponseHeader(std::string_view name) const;
    [[nodiscard]] const std::string& Url() const { return url; }

    /// Advances every running request without blocking and finishes the completed ones.
    static void PollAll();
    /// Requests sent and not yet finished.
    [[nodiscard]] static std::size_t ActiveCount();

private:
    enum class Method { Get, Head, Post };
    WebRequest(Method method, std::string url);
    void Finish(int curlCode);
    void Fail(std::string reason);
    friend class WebClient;

    struct Handles;
    Method method;
    std::string url;
    std::string requestBody;
    std::string contentType;
    std::vector<std::string> requestHeaders;
    long timeoutMs = 0;
    bool sent = false;
    Result result = Result::InProgress;
    long responseCode = 0;
    std::string error;
    std::string body;
    std::string statusLine;
    std::vector<std::pair<std::string, std::string>> responseHeaders;
    std::unique_ptr<Handles> handles;
};

}  // namespace Engine
