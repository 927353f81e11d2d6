/*
 * Checks NetworkHelper::IsUrlReachable against a small HTTP server run inside the test, then
 * checks the request headers that WWWHeaders builds. The server's handlers run on its own thread
 * and leave a request count and the last method behind, which the test thread reads once a call
 * has returned. That shared state tells a refusal made before sending from a bad answer: both give
 * false, but the former leaves the count at zero. The header test needs no server and works on a
 * plain table.
 */
#include "support/LocalServer.h"

#include "aux_modules/networking/NetworkHelper.h"
#include "aux_modules/networking/WWWHeaders.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>

namespace {

using Orvane::OrvaneCode::Networking::NetworkHelper;

// A loopback server that counts the requests it gets, on a free port, in its own thread.
class StandInServer {
public:
    // Routes are added before Start, so the first request already finds them. The handlers keep a
    // pointer to this object, which is why it can be neither copied nor assigned.
    StandInServer() {
        const auto status = [this](int code) {
            return [this, code](const httplib::Request& req, httplib::Response& res) {
                {
                    // The string is written on the server's thread and read on the test's, so both
                    // sides lock. The counter is atomic and needs no lock.
                    std::lock_guard lock(mutex);
                    lastMethod = req.method;
                }
                ++requests;
                res.status = code;
            };
        };
        auto& routes = local.Routes();
        routes.Get("/ok", status(200));
        routes.Get("/empty", status(204));
        routes.Get("/missing", status(404));
        routes.Get("/broken", status(500));
        routes.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            local.Hold(std::chrono::seconds(10));
            res.status = 200;
        });
        local.Start();
    }
    ~StandInServer() { local.Stop(); }
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    [[nodiscard]] std::string Url(const std::string& path) const { return local.Url(path); }

    [[nodiscard]] std::string LastMethod() {
        std::lock_guard lock(mutex);
        return lastMethod;
    }

    std::atomic<int> requests{0};

private:
    std::mutex mutex;
    std::string lastMethod;
    // Declared last and so destroyed first, while the mutex, string and counter its handlers use
    // still exist.
    QueloTest::LocalServer local;
};

TEST(NetworkHelper, OnlyAStatusOf200IsReachable) {
    StandInServer server;
    struct Case {
        const char* path;
        bool reachable;
    };
    // Success is exactly 200, not the whole 2xx range: 204 counts as unreachable. The last path
    // has no handler, so the library answers 404 itself.
    const Case cases[] = {{"/ok", true},
                          {"/empty", false},
                          {"/missing", false},
                          {"/broken", false},
                          {"/not-routed", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(NetworkHelper::IsUrlReachable(server.Url(c.path)), c.reachable);
    }
    // The library passes HEAD requests to Get handlers too. The value comes from "/broken", as the
    // unrouted path records nothing.
    EXPECT_EQ(server.LastMethod(), "HEAD");
}

TEST(NetworkHelper, TextsThatAreNoAbsoluteAddressMakeNoRequest) {
    StandInServer server;
    const std::string port = server.Url("").substr(std::string("http://127.0.0.1:").size());
    for (const std::string& text :
         {std::string(""), std::string("/ok"), std::string("127.0.0.1:" + port + "/ok"),
          std::string("no address at all"), std::string("http://"), std::string("http:///ok"),
          std::string("1http://127.0.0.1:" + port + "/ok"),
          std::string("http://127.0.0.1:" + port + "/o k")}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(NetworkHelper::IsUrlReachable(text));
    }
    // Several texts carry the live port and "/ok", so had one been sent in a usable form, the
    // count would show it.
    EXPECT_EQ(server.requests, 0);
}

TEST(NetworkHelper, UnreachableRefusedAndSlowAddressesAreFalse) {
    StandInServer server;
    // Nothing listens on port 9 of this machine; plain HTTP elsewhere and other schemes are
    // refused by the web client; the stalling page outlasts a short time-out.
    EXPECT_FALSE(NetworkHelper::IsUrlReachable("http://127.0.0.1:9/"));
    EXPECT_FALSE(NetworkHelper::IsUrlReachable("http://example.invalid/"));
    EXPECT_FALSE(NetworkHelper::IsUrlReachable("ftp://127.0.0.1/"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(NetworkHelper::IsUrlReachable(server.Url("/stall"), 300));
    const auto waited = std::chrono::steady_clock::now() - start;
    // The lower bound sits a little under the 300 ms limit to allow for timer slack. The upper one
    // is well below the 10 s stall, so passing means the limit ended the wait, not the page.
    EXPECT_GE(waited, std::chrono::milliseconds(250));
    EXPECT_LT(waited, std::chrono::seconds(5));
    EXPECT_EQ(NetworkHelper::kTimeoutMilliseconds, 15000);
}

TEST(WWWHeaders, AuthorizationCookiesAndFields) {
    struct Case {
        std::string user;
        std::string password;
        std::string header;
    };
    // User and password are joined by a colon before Base64, so an empty password still encodes
    // "user:" and two empty texts encode ":". Replacement goes by character, not byte: the three
    // bytes of "€" give one '?'.
    const Case cases[] = {
        {"Aladdin", "open sesame", "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ=="},
        {"user", "", "Basic dXNlcjo="},
        {"", "", "Basic Og=="},
        // "é" and "€" are one '?' each: "J?r:p?" .
        {"J\xC3\xA9r", "p\xE2\x82\xAC", "Basic Sj9yOnA/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        EXPECT_EQ(WWWHeaders::CreateAuthorization(c.user, c.password), c.header);
    }

    WWWHeaders::HeaderTable table;
    // The innermost call runs first, and its result is the table the next one fills. Keys are
    // case-sensitive, so "cookie" is a third entry beside "Cookie".
    WWWHeaders::AddHeaderField(
        WWWHeaders::AddCookieHeader(WWWHeaders::AddAuthorizationHeader(table, "user", ""), "a=1"),
        "cookie", "b=2");
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at("Authorization"), "Basic dXNlcjo=");
    EXPECT_EQ(table.at("Cookie"), "a=1");
    EXPECT_EQ(table.at("cookie"), "b=2");
    // Adding a name already present throws and must leave the first value as it was.
    EXPECT_THROW(WWWHeaders::AddCookieHeader(table, "c=3"), std::invalid_argument);
    EXPECT_EQ(table.at("Cookie"), "a=1");
}

}  // namespace
