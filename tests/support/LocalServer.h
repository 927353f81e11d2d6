#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace QueloTest {

/// A loopback HTTP server on a free port of 127.0.0.1, answering in its own thread: the stand-in
/// for one of the game's services in a test. Routes are added to `Routes()` before `Start`. A
/// handler may hold its answer back with `Hold` until the test calls `Release` or the server
/// stops. A stand-in whose handlers use its own members calls `Stop` in its destructor, so that
/// no handler runs while those members go.
class LocalServer {
public:
    LocalServer() = default;
    ~LocalServer() { Stop(); }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    [[nodiscard]] httplib::Server& Routes() { return server; }

    /// Binds a free port and serves until `Stop`. One request per connection, so that stopping
    /// never waits on an idle kept-alive one.
    void Start() {
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    /// Releases every held answer, stops serving and waits for the thread; again, nothing.
    void Stop() {
        Release();
        if (thread.joinable()) {
            server.stop();
            thread.join();
        }
    }

    [[nodiscard]] int Port() const { return port; }
    /// "http://127.0.0.1:PORT".
    [[nodiscard]] std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }
    [[nodiscard]] std::string Url(const std::string& path) const { return Base() + path; }

    /// In a handler: waits until `Release` (or `Stop`) has been called, `limit` at the most.
    void Hold(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex);
        released.wait_for(lock, limit, [this] { return release; });
    }
    /// Lets every held answer go, and every later one through at once.
    void Release() {
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
    }

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
};

}  // namespace QueloTest
