#include "support/LocalServer.h"
#include "support/TempDir.h"

#include "engine/web/WebRequest.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace {

using Engine::WebRequest;
using Result = WebRequest::Result;

// A loopback stand-in for the game's services, on a free port, in its own thread.
class StandInServer {
public:
    StandInServer() {
        auto& routes = local.Routes();
        routes.Get("/ok", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Echo", req.get_header_value("X-Game"));
            res.set_content(std::string("hello\0world", 11), "text/plain");
        });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        routes.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        routes.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            local.Hold(std::chrono::seconds(10));
            res.set_content("late", "text/plain");
        });
        routes.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        local.Start();
    }
    [[nodiscard]] std::string Url(const std::string& path) const { return local.Url(path); }

private:
    QueloTest::LocalServer local;
};

// Polls the way the frame loop does, until the request is done (bounded).
void RunUntilDone(WebRequest& request) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request.IsDone() && std::chrono::steady_clock::now() < until) {
        WebRequest::PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(WebRequest, AnswersOfTheStandInServer) {
    StandInServer server;
    struct Case {
        std::string path;
        Result result;
        long code;
        std::string error;
        std::string body;
    };
    const Case cases[] = {
        {"/ok", Result::Success, 200, "", std::string("hello\0world", 11)},
        {"/missing", Result::ProtocolError, 404, "HTTP/1.1 404 Not Found", "no such page"},
        {"/broken", Result::ProtocolError, 500, "HTTP/1.1 500 Internal Server Error", "boom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = WebRequest::Get(server.Url(c.path));
        request->SetRequestHeader("X-Game", "quelo");
        request->Send();
        EXPECT_FALSE(request->IsDone());
        RunUntilDone(*request);
        EXPECT_EQ(request->GetResult(), c.result);
        EXPECT_EQ(request->ResponseCode(), c.code);
        EXPECT_EQ(request->Error(), c.error);
        EXPECT_EQ(request->Text(), c.body);
        EXPECT_EQ(request->Data().size(), c.body.size());
    }
    auto ok = WebRequest::Get(server.Url("/ok"));
    ok->SetRequestHeader("X-Game", "quelo");
    ok->Send();
    RunUntilDone(*ok);
    EXPECT_EQ(ok->ResponseHeader("x-echo"), "quelo");
    EXPECT_EQ(ok->ResponseHeader("Content-Type"), "text/plain");
    EXPECT_EQ(ok->ResponseHeader("X-Not-There"), std::nullopt);
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

TEST(WebRequest, HeadHasStatusAndHeadersButNoBody) {
    StandInServer server;
    auto request = WebRequest::Head(server.Url("/ok"));
    request->Send();
    RunUntilDone(*request);
    EXPECT_EQ(request->GetResult(), Result::Success);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), "");
    EXPECT_EQ(request->ResponseHeader("Content-Length"), "11");
}

TEST(WebRequest, PostsFormFieldsInOrderAndRawBodies) {
    StandInServer server;
    auto form = WebRequest::PostForm(
        server.Url("/echo"),
        {{"user", "42"}, {"game", "113"}, {"request", "a b&c=d/é"}, {"hash", ""}});
    form->Send();
    auto raw = WebRequest::Post(server.Url("/echo"), R"({"d":1})", "application/json");
    raw->Send();
    EXPECT_EQ(WebRequest::ActiveCount(), 2u);
    RunUntilDone(*form);
    RunUntilDone(*raw);
    EXPECT_EQ(
        form->Text(),
        "application/x-www-form-urlencoded|user=42&game=113&request=a%20b%26c%3Dd%2F%C3%A9&hash=");
    EXPECT_EQ(raw->Text(), R"(application/json|{"d":1})");
}

TEST(WebRequest, TimeoutAndUnreachableServerAreConnectionErrors) {
    StandInServer server;
    auto slow = WebRequest::Get(server.Url("/stall"));
    slow->SetTimeout(0.2);
    slow->Send();
    RunUntilDone(*slow);
    EXPECT_EQ(slow->GetResult(), Result::ConnectionError);
    EXPECT_NE(slow->Error().find("timed out"), std::string::npos) << slow->Error();

    // A port nobody listens on: bind one, then close it.
    int closedPort = 0;
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        closedPort = ntohs(address.sin_port);
        ::close(fd);
    }
    auto refused = WebRequest::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/");
    refused->SetTimeout(5);
    refused->Send();
    RunUntilDone(*refused);
    EXPECT_EQ(refused->GetResult(), Result::ConnectionError);
    EXPECT_EQ(refused->ResponseCode(), 0);
    EXPECT_FALSE(refused->Error().empty());
}

TEST(WebRequest, PlainHttpOnlyToThisMachineAndOnlyWebSchemes) {
    struct Case {
        const char* url;
        bool refused;
    };
    const Case cases[] = {
        {"http://example.com/news", true},
        {"http://10.0.0.1/", true},
        {"http://127.0.0.1.example.com/", true},
        {"ftp://127.0.0.1/", true},
        {"file:///etc/passwd", true},
        {"not a url", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = WebRequest::Get(c.url);
        request->Send();
        // Refused addresses end at once, before any polling or network traffic.
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->GetResult(), Result::ConnectionError);
    }
    auto r = WebRequest::Get("http://example.com/");
    r->Send();
    EXPECT_NE(r->Error().find("HTTPS"), std::string::npos) << r->Error();
}

TEST(WebRequest, AbortAndDestroyWhileRunning) {
    StandInServer server;
    auto aborted = WebRequest::Get(server.Url("/stall"));
    aborted->Send();
    WebRequest::PollAll();
    aborted->Abort();
    EXPECT_TRUE(aborted->IsDone());
    EXPECT_EQ(aborted->Error(), "Request aborted");
    {
        auto dropped = WebRequest::Get(server.Url("/stall"));
        dropped->Send();
        WebRequest::PollAll();
    }
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
    WebRequest::PollAll();
}

TEST(WebRequest, HttpsChecksTheCertificate) {
    // A loopback HTTPS server with a self-signed certificate must be refused.
    QueloTest::TempDir dir;
    const std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
        " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key + "' -out '" + cert + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    server.set_keep_alive_max_count(1);
    server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    auto request = WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/ok");
    request->SetTimeout(5);
    request->Send();
    RunUntilDone(*request);
    server.stop();
    thread.join();
    EXPECT_EQ(request->GetResult(), Result::ConnectionError);
    EXPECT_NE(request->Error().find("certificate"), std::string::npos) << request->Error();
    EXPECT_EQ(request->Text(), "");
}

TEST(WebRequest, HeadersWithLineBreaksAreRefused) {
    auto request = WebRequest::Get("https://example.test/");
    EXPECT_THROW(request->SetRequestHeader("X-A", "v\r\nX-Injected: 1"), std::invalid_argument);
    EXPECT_THROW(request->SetRequestHeader("X-A\n", "v"), std::invalid_argument);
    EXPECT_THROW(request->SetRequestHeader("", "v"), std::invalid_argument);
    request->SetRequestHeader("X-A", "fine value");
}

}  // namespace
