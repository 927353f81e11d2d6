/*
 * Runs HTTP requests without blocking, on one curl multi handle shared by all of them. A factory
 * creates the request, headers and timeout are set on it, and Send checks the address, configures
 * an easy handle and adds it to the shared one. Nothing moves until PollAll is called repeatedly:
 * it drives the transfers, during which curl's callbacks fill the body and headers, and passes
 * each completed one to Finish, which sets the result. curl holds raw pointers into the request
 * meanwhile, so the destructor detaches it first.
 */
#include "engine/web/WebRequest.h"

#include "engine/log/Log.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Engine {

namespace {

struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct MultiDeleter {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
// Strings that curl allocates must go back through curl_free.
struct CurlStringDeleter {
    void operator()(char* s) const { curl_free(s); }
};

// Sizes are compared first because std::equal reads b for the full length of a. The casts matter
// because std::tolower is undefined for negative char values.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Trim(std::string_view s) {
    while (!s.empty() &&
           (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    return std::string(s);
}

// Plain HTTP is for the test stand-ins on this machine; everything else must be HTTPS.
std::optional<std::string> RefusalReason(const std::string& url) {
    // Parsing with curl's own URL parser makes this check see the same host the transfer will use.
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return "Malformed address";
    }
    char* rawScheme = nullptr;
    char* rawHost = nullptr;
    curl_url_get(parsed.get(), CURLUPART_SCHEME, &rawScheme, 0);
    curl_url_get(parsed.get(), CURLUPART_HOST, &rawHost, 0);
    std::unique_ptr<char, CurlStringDeleter> scheme(rawScheme), host(rawHost);
    const std::string s = scheme ? scheme.get() : "";
    const std::string h = host ? host.get() : "";
    if (s == "https") {
        return std::nullopt;
    }
    if (s == "http") {
        in_addr v4{};
        const bool loopbackV4 =
            ::inet_pton(AF_INET, h.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
        if (h == "localhost" || h == "[::1]" || loopbackV4) {
            return std::nullopt;
        }
        return "Plain HTTP is only allowed to this machine; use HTTPS";
    }
    return "Only HTTP and HTTPS addresses can be requested";
}

}  // namespace

// What curl needs for one transfer. curl keeps the addresses of the header list and the error
// buffer, so both must stay in place while the transfer runs.
struct WebRequest::Handles {
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::unique_ptr<curl_slist, ListDeleter> headers;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool inMulti = false;
};

/// The one curl multi handle all requests run on.
class WebClient {
public:
    static WebClient& Instance() {
        static WebClient client;
        return client;
    }
    CURLM* Multi() { return multi.get(); }
    std::size_t active = 0;

    void Add(WebRequest& request) {
        curl_multi_add_handle(multi.get(), request.handles->easy.get());
        request.handles->inMulti = true;
        ++active;
    }
    // Finish, Abort and the destructor may all come here for the same request; inMulti turns
    // repeats into no-ops, so active drops once for each Add.
    void Remove(WebRequest& request) {
        if (request.handles && request.handles->inMulti) {
            curl_multi_remove_handle(multi.get(), request.handles->easy.get());
            request.handles->inMulti = false;
            --active;
        }
    }

private:
    WebClient() {
        // Global set-up has to come before the first multi handle.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi.reset(curl_multi_init());
    }
    std::unique_ptr<CURLM, MultiDeleter> multi;
};

namespace {

// Called once per received chunk, so the body grows piece by piece. Returning anything but the
// full byte count would make curl abort the transfer.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

}  // namespace

WebRequest::WebRequest(Method method, std::string url) : method(method), url(std::move(url)) {}

WebRequest::~WebRequest() {
    if (handles && handles->inMulti) {
        WebClient::Instance().Remove(*this);
    }
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::unique_ptr<WebRequest>(new WebRequest(Method::Get, std::move(url)));
}

std::unique_ptr<WebRequest> WebRequest::Head(std::string url) {
    return std::unique_ptr<WebRequest>(new WebRequest(Method::Head, std::move(url)));
}

// The fields a = "x y" and b = "1&2" become a=x%20y&b=1%262. Escaping keeps a '&' or '=' inside a
// value from being read as a separator.
std::unique_ptr<WebRequest> WebRequest::PostForm(std::string url, const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) {
            body += '&';
        }
        // curl_easy_escape needs no handle and percent-encodes everything but unreserved bytes.
        std::unique_ptr<char, CurlStringDeleter> n(
            curl_easy_escape(nullptr, name.data(), static_cast<int>(name.size())));
        std::unique_ptr<char, CurlStringDeleter> v(
            curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size())));
        body += n ? n.get() : "";
        body += '=';
        body += v ? v.get() : "";
    }
    return Post(std::move(url), std::move(body), "application/x-www-form-urlencoded");
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, std::string body,
                                             std::string contentType) {
    auto request = std::unique_ptr<WebRequest>(new WebRequest(Method::Post, std::move(url)));
    request->requestBody = std::move(body);
    request->contentType = std::move(contentType);
    return request;
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    // A line break would end the header early and start another one, and a zero byte would cut it
    // short when it is passed on as a C string.
    auto hasBreak = [](std::string_view s) {
        return s.find_first_of("\r\n") != std::string_view::npos ||
               s.find('\0') != std::string_view::npos;
    };
    if (name.empty() || hasBreak(name) || hasBreak(value) ||
        name.find(':') != std::string_view::npos) {
        throw std::invalid_argument("invalid request header");
    }
    requestHeaders.push_back(std::string(name) + ": " + std::string(value));
}

void WebRequest::SetTimeout(double seconds) {
    timeoutMs = seconds > 0.0 ? static_cast<long>(seconds * 1000.0) : 0;
    // curl takes 0 as no time limit, so a tiny positive value must not round down to it: 0.0004 s
    // becomes 1 ms. Zero and negative seconds do switch the limit off.
    if (seconds > 0.0 && timeoutMs == 0) {
        timeoutMs = 1;
    }
}

// A view into the body, not a copy; it dangles once the request is destroyed, and while the
// transfer runs more data may move the buffer.
std::span<const std::uint8_t> WebRequest::Data() const {
    return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

std::optional<std::string> WebRequest::ResponseHeader(std::string_view name) const {
    // Searches from the back, so the last of several headers with the same name wins.
    for (auto it = responseHeaders.rbegin(); it != responseHeaders.rend(); ++it) {
        if (EqualsIgnoreCase(it->first, name)) {
            return it->second;
        }
    }
    return std::nullopt;
}

void WebRequest::Fail(std::string reason) {
    result = Result::ConnectionError;
    error = std::move(reason);
}

void WebRequest::Send() {
    if (sent) {
        return;
    }
    // Set before any check, so a request that was refused or failed to start cannot be sent again.
    sent = true;
    if (auto refused = RefusalReason(url)) {
        Fail(*refused);
        return;
    }
    handles = std::make_unique<Handles>();
    handles->easy.reset(curl_easy_init());
    CURL* h = handles->easy.get();
    if (h == nullptr) {
        Fail("Cannot start a web request");
        return;
    }
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    // Lets PollAll get from a finished easy handle back to its request. The request must therefore
    // keep its address while the transfer is active.
    curl_easy_setopt(h, CURLOPT_PRIVATE, this);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, handles->errorBuffer);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // RefusalReason sees only the first address; this keeps a redirect from leading on to plain
    // HTTP, even on this machine.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(
        h, CURLOPT_HEADERFUNCTION,
        +[](char* data, std::size_t size, std::size_t count, void* user) -> std::size_t {
            auto* self = static_cast<WebRequest*>(user);
            const std::string_view line(data, size * count);
            if (line.starts_with("HTTP/")) {
                // A new answer (after a redirect or a 100 Continue): forget the previous one.
                self->statusLine = Trim(line);
                // Only the final answer's headers remain for ResponseHeader. Other lines split at
                // their first colon, so "Date: 10:30" gives "Date" and "10:30"; the blank line
                // that ends the headers has no colon and is dropped.
                self->responseHeaders.clear();
            } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
                self->responseHeaders.emplace_back(Trim(line.substr(0, colon)),
                                                   Trim(line.substr(colon + 1)));
            }
            return size * count;
        });
    curl_easy_setopt(h, CURLOPT_HEADERDATA, this);

    curl_slist* list = nullptr;
    if (method == Method::Head) {
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else if (method == Method::Post) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // An explicit size lets the body contain zero bytes. curl does not copy the data given as
        // POSTFIELDS, so requestBody must stay unchanged until the transfer ends.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(requestBody.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, requestBody.data());
        list = curl_slist_append(list, ("Content-Type: " + contentType).c_str());
        list = curl_slist_append(list, "Expect:");  // no 100-continue round trip
    }
    for (const std::string& header : requestHeaders) {
        list = curl_slist_append(list, header.c_str());
    }
    // Handles takes ownership because curl only borrows the list.
    handles->headers.reset(list);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, list);
    WebClient::Instance().Add(*this);
}

void WebRequest::Abort() {
    if (IsDone()) {
        return;
    }
    WebClient::Instance().Remove(*this);
    // Also blocks a later Send when the request is aborted before it was ever sent.
    sent = true;
    Fail("Request aborted");
}

void WebRequest::Finish(int curlCode) {
    WebClient::Instance().Remove(*this);
    CURL* h = handles->easy.get();
    // Read before the error check, so a transfer that breaks off after the headers still reports
    // its status code.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &responseCode);
    if (curlCode != CURLE_OK) {
        const char* reason = handles->errorBuffer[0] != '\0'
                                 ? handles->errorBuffer
                                 : curl_easy_strerror(static_cast<CURLcode>(curlCode));
        Fail(reason);
        return;
    }
    // The transfer itself worked but the server answered with an error, such as 404. The body and
    // headers stay readable, and the error text is the status line if one arrived.
    if (responseCode >= 400) {
        result = Result::ProtocolError;
        error = statusLine.empty() ? "HTTP error " + std::to_string(responseCode) : statusLine;
        return;
    }
    result = Result::Success;
}

void WebRequest::PollAll() {
    WebClient& client = WebClient::Instance();
    if (client.active == 0) {
        return;
    }
    int running = 0;
    curl_multi_perform(client.Multi(), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(client.Multi(), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        WebRequest* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        if (request != nullptr) {
            // Finish takes the handle out of the multi handle, which invalidates message, so the
            // result is passed by value and message is not used afterwards.
            request->Finish(message->data.result);
        }
    }
}

std::size_t WebRequest::ActiveCount() {
    return WebClient::Instance().active;
}

}  // namespace Engine
