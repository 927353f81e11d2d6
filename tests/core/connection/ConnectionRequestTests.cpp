/*
 * Runs the online check of TimeRequest against a loopback server: first a ping, then the page with
 * the service's time, with an event for each step. TimeService answers, fails, stalls or holds
 * back each path, while ConnectionTest builds a headless game, aims the request at that server
 * through Engine::Settings and records the events as text. A waiting step takes one frame of 0.1
 * s, and network time is spent between frames, so the events can be compared one by one. The last
 * test covers TimeStamp alone, which turns the fields of an answer into a UTC time.
 */
#include "support/LocalServer.h"
#include "support/TempDir.h"

#include "core/connection/ConnectionRequest.h"
#include "core/connection/TimeRequest.h"
#include "core/connection/TimeStamp.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/HeadlessPresentation.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/io/Settings.h"
#include "engine/log/LogCapture.h"
#include "engine/time/Time.h"
#include "engine/web/WebRequest.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Connection::ConnectionEventArgs;
using Connection::ConnectionRequest;
using Connection::ConnectionTypes;
using QueloHospitalMobile::Core::TimeRequest;
using QueloHospitalMobile::Core::TimeStamp;

// How the stand-in answers one path.
enum class Answer { Ok, ServerError, Stall, Gate };

// `m` is the month and `i` the minute: this is 18 December 2026, 07:05:00 UTC.
constexpr const char* kTimeAnswer = R"({"d":18,"m":12,"y":2026,"h":7,"i":5,"s":0})";

// A loopback stand-in for the time service: "/ping" and "/time", each told how to answer.
// A gated path holds its answer until the test opens the gate; a stalled one until the end.
class TimeService {
public:
    TimeService() {
        for (const char* path : {"/ping", "/time"}) {
            // `path` is captured by value, because the handler runs long after the loop variable
            // is gone.
            local.Routes().Get(path, [this, path](const httplib::Request&, httplib::Response& res) {
                Serve(path, res);
            });
        }
        local.Start();
    }
    ~TimeService() {
        {
            // Set under the lock so that a handler about to wait can't miss it. Waking the
            // handlers has to come before Stop, as stalled ones wait for nothing but `closing`.
            std::lock_guard lock(mutex);
            closing = true;
        }
        changed.notify_all();
        local.Stop();
    }
    TimeService(const TimeService&) = delete;
    TimeService& operator=(const TimeService&) = delete;

    // Applies to requests that arrive from now on; one already waiting keeps the answer it was
    // given. Leaving out the body puts the normal time answer back.
    void Set(const std::string& path, Answer answer, std::string body = kTimeAnswer) {
        std::lock_guard lock(mutex);
        answers[path] = answer;
        bodies[path] = std::move(body);
    }
    // A gate stays open once opened. Opening it before the request arrives works too, since the
    // handler checks the flag before it sleeps.
    void Open(const std::string& path) {
        {
            std::lock_guard lock(mutex);
            open[path] = true;
        }
        changed.notify_all();
    }
    [[nodiscard]] int Hits(const std::string& path) {
        std::lock_guard lock(mutex);
        // A path that was never asked for gives 0, because the map creates the entry on first use.
        return hits[path];
    }
    [[nodiscard]] std::string Url(const std::string& path) const { return local.Url(path); }

private:
    void Serve(const std::string& path, httplib::Response& res) {
        std::unique_lock lock(mutex);
        // Counted before any waiting, so a stalled request shows up as a hit as well.
        ++hits[path];
        const Answer answer = answers.count(path) ? answers[path] : Answer::Ok;
        if (answer == Answer::Stall || answer == Answer::Gate) {
            // Waiting gives up the mutex, so other paths can be served and the test can call Open
            // meanwhile. `Stall` leaves only through `closing`, `Gate` also through its flag.
            changed.wait(lock, [&] { return closing || (answer == Answer::Gate && open[path]); });
        }
        if (answer == Answer::ServerError) {
            res.status = 500;
            res.set_content("<html>Internal Server Error</html>", "text/html");
            return;
        }
        res.set_content(bodies.count(path) ? bodies[path] : kTimeAnswer, "application/json");
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, Answer> answers;
    std::map<std::string, std::string> bodies;
    std::map<std::string, bool> open;
    std::map<std::string, int> hits;
    bool closing = false;
    // Declared last and so destroyed first, while the mutex, the condition and the maps its
    // handlers use still exist.
    QueloTest::LocalServer local;
};

// One step as the subscriber saw it, in a form that compares and prints easily.
std::string Describe(const ConnectionEventArgs& args) {
    switch (args.Message()) {
        case ConnectionTypes::Available:
            return "Available";
        case ConnectionTypes::NotAvailable:
            return "NotAvailable";
        case ConnectionTypes::RefreshedCheck:
            return "Check " + std::to_string(args.Time());
        case ConnectionTypes::Succeeded:
            return "Succeeded " + args.Result().value_or("(missing)");
        case ConnectionTypes::Failed:
            return "Failed " + args.Result().value_or("(missing)");
        case ConnectionTypes::RefreshedLoad:
            return "Load " + std::to_string(args.Time());
    }
    // Reached only by a value outside the enumeration, as each case above returns.
    return "?";
}

// A headless game with 0.1-second frames, so every waiting step of a check is one frame, and a
// time request on an object of its own, aimed at the stand-in.
class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::Reset();
        Engine::Settings::UseFile(settingsFolder / "settings.json");
        Engine::Settings::SetString("timeServicePingAddress", service.Url("/ping"));
        Engine::Settings::SetString("timeServicePageAddress", service.Url("/time"));
        Engine::Application::OverrideInternetReachability(std::nullopt);
        loop = std::make_unique<Engine::FrameLoop>(scenes, presentation, Options());
        // Polls at the start of each frame, so an answer that has come in is there for that
        // frame's step of the check.
        polling = loop->FrameStarted().Add([] { Engine::WebRequest::PollAll(); });
        host = &Engine::SceneObject::Create("GameController");
        request = &host->AddComponent<TimeRequest>();
        listener = request->OnConnection.Add(
            [this](ConnectionRequest& sender, const ConnectionEventArgs& args) {
                EXPECT_EQ(&sender, static_cast<ConnectionRequest*>(request));
                events.push_back(Describe(args));
            });
    }
    void TearDown() override {
        Engine::Application::OverrideInternetReachability(std::nullopt);
        Engine::Settings::Reset();
    }

    static Engine::FrameLoop::Options Options() {
        Engine::FrameLoop::Options options;
        options.headlessDelta = 0.1f;
        return options;
    }

    // Waits (in real time, bounded) until every request that can finish has finished, so that
    // the next frame sees it done: network time then costs no game time.
    static void Settle() {
        // A stalled or gated answer keeps its request active, and Settle then uses up all five
        // seconds. That is why stalled runs go through RunToEndStalled.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Engine::WebRequest::ActiveCount() > 0 && std::chrono::steady_clock::now() < until) {
            Engine::WebRequest::PollAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop->RunFrame();
        }
    }
    // Frames until the check is over, settling before each one (for answers that come).
    void RunToEnd(int limit = 400) {
        for (int i = 0; i < limit && request->IsChecking(); ++i) {
            Settle();
            loop->RunFrame();
        }
    }
    // Frames until the check is over without waiting for the network (for stalled answers).
    void RunToEndStalled(int limit = 400) {
        for (int i = 0; i < limit && request->IsChecking(); ++i) {
            loop->RunFrame();
        }
    }

    void ExpectOffline() const {
        EXPECT_FALSE(request->IsOnline());
        EXPECT_TRUE(request->HasBeenChecked());
        EXPECT_FALSE(request->IsChecking());
    }

    QueloTest::TempDir settingsFolder;
    // Declared ahead of the scenes and the loop, so it outlives them: the server is still there
    // when the request is torn down.
    TimeService service;
    Engine::LogCapture log;
    Engine::SceneManager scenes;
    Engine::HeadlessPresentation presentation;
    std::unique_ptr<Engine::FrameLoop> loop;
    Engine::Connection polling;
    Engine::SceneObject* host = nullptr;
    TimeRequest* request = nullptr;
    Engine::Connection listener;
    std::vector<std::string> events;
};

TEST_F(ConnectionTest, SuccessfulRun_StepsInOrderAndTheServiceTimeIsRead) {
    service.Set("/ping", Answer::Gate);
    service.Set("/time", Answer::Gate);
    EXPECT_FALSE(request->IsChecking());
    EXPECT_FALSE(request->HasBeenChecked());

    request->Start();  // the first step runs at once
    Frames(2);
    service.Open("/ping");  // answered after 0.25 seconds
    Settle();
    // The first of these frames sees the answered ping and brings both "Available" and "Load 0";
    // the other three bring "Load 1" to "Load 3". With "Check 0" from Start and two more checks
    // from the earlier frames, that makes eight events before the page is released.
    Frames(4);
    service.Open("/time");  // page loaded after 0.35 seconds
    RunToEnd();

    const std::vector<std::string> expected = {
        "Check 0",   "Check 1", "Check 2",
        "Available", "Load 0",  "Load 1",
        "Load 2",    "Load 3",  std::string("Succeeded ") + kTimeAnswer};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(request->IsOnline());
    EXPECT_TRUE(request->HasBeenChecked());
    EXPECT_FALSE(request->IsChecking());
    ASSERT_TRUE(request->LastTimeStamp().has_value());
    TimeStamp stamp = *request->LastTimeStamp();
    using namespace std::chrono;
    EXPECT_EQ(stamp.DateTime(), sys_days{2026y / December / 18} + 7h + 5min);
    // A finished check may leave no web request behind.
    EXPECT_EQ(Engine::WebRequest::ActiveCount(), 0u);
}

// Start is called again both before the first frame and after it. The gate is still shut each
// time, so the first check is certainly running and the later calls must do nothing.
TEST_F(ConnectionTest, StartWhileChecking_StartsOneCheckOnly) {
    service.Set("/ping", Answer::Gate);
    request->Start();
    request->Start();
    Frames(1);
    request->Start();
    service.Open("/ping");
    RunToEnd();
    EXPECT_EQ(service.Hits("/ping"), 1);
    EXPECT_EQ(service.Hits("/time"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Check 0"), 1);
    EXPECT_TRUE(request->IsOnline());
}

TEST_F(ConnectionTest, FailingRuns_EndOfflineAndReleaseTheirRequests) {
    struct Case {
        const char* name;
        bool reachable;
        Answer ping;
        Answer page;
        const char* last;   // the final event
        // A value of -1 skips the check, which is used for the stalled page.
        int pageHits;       // how often the page was asked for
        double minSeconds;  // game time the run took at least
    };
    const Case cases[] = {
        {"offline device", false, Answer::Ok, Answer::Ok, "NotAvailable", 0, 0.0},
        {"ping answered 500", true, Answer::ServerError, Answer::Ok, "NotAvailable", 0, 0.0},
        {"ping never answered", true, Answer::Stall, Answer::Ok, "NotAvailable", 0, 3.0},
        {"page answered 500", true, Answer::Ok, Answer::ServerError, "Failed <none>", 1, 0.0},
        {"page never loaded", true, Answer::Ok, Answer::Stall, "Failed <none>", -1, 15.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // The service and its counters live through all cases, so each case compares the increase,
        // not the total.
        const int pageHitsBefore = service.Hits("/time");
        service.Set("/ping", c.ping);
        service.Set("/time", c.page);
        Engine::Application::OverrideInternetReachability(
            c.reachable ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                        : Engine::NetworkReachability::NotReachable);
        const double start = Engine::Time::GameTime();
        request->Start();
        if (c.ping == Answer::Stall) {
            RunToEndStalled();
        } else {
            Settle();
            // Lets the answered ping be noticed and the page load begin. The stalled loop after it
            // doesn't wait for the network, so its frames could otherwise run out the ping's time
            // limit before the answer came.
            Frames(1);
            if (c.page == Answer::Stall) {
                RunToEndStalled();
            } else {
                RunToEnd();
            }
        }
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), c.last);
        EXPECT_EQ(std::count(events.begin(), events.end(), c.last), 1);
        // The small allowance absorbs the rounding that builds up when many 0.1 s frames are
        // added.
        EXPECT_GE(Engine::Time::GameTime() - start + 1e-6, c.minSeconds);
        ExpectOffline();
        // The request is the same object in each case, so this also shows that no failed run
        // leaves a time behind.
        EXPECT_FALSE(request->LastTimeStamp().has_value());
        // Settling may still let the server's answer arrive for a stalled page: the abandoned
        // request must be gone already.
        EXPECT_EQ(Engine::WebRequest::ActiveCount(), 0u);
        if (!c.reachable) {
            // Without a network the check ends before its first waiting step, so not even "Check
            // 0" is reported.
            EXPECT_EQ(events, std::vector<std::string>{"NotAvailable"});
        }
        if (c.pageHits >= 0) {
            EXPECT_EQ(service.Hits("/time") - pageHitsBefore, c.pageHits);
        }
    }
}

TEST_F(ConnectionTest, UnansweredPing_StepsEveryTenthOfASecondForThreeSeconds) {
    service.Set("/ping", Answer::Stall);
    request->Start();
    RunToEndStalled();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.back(), "NotAvailable");
    // The final "NotAvailable" is not a waiting step.
    const std::size_t steps = events.size() - 1;
    EXPECT_GE(steps, 30u);
    // 3 s in steps of 0.1 s make 30 events. Rounding in the summed frame times may let one more
    // through, so 31 is accepted too.
    EXPECT_LE(steps, 31u);
    for (std::size_t i = 0; i < steps; ++i) {
        EXPECT_EQ(events[i], "Check " + std::to_string(i));
    }
}

TEST_F(ConnectionTest, NoServiceAddress_EndsOfflineWithoutAsking) {
    Engine::Settings::SetString("timeServicePingAddress", "");
    // A second request, made after the address was emptied, because the fixture's own was created
    // with a valid one.
    auto& other = Engine::SceneObject::Create("Other").AddComponent<TimeRequest>();
    std::vector<std::string> seen;
    auto connection =
        other.OnConnection.Add([&seen](ConnectionRequest&, const ConnectionEventArgs& args) {
            seen.push_back(Describe(args));
        });
    other.Start();
    // No frame has run since Start, so the event must come from within that call.
    EXPECT_EQ(seen, std::vector<std::string>{"NotAvailable"});
    EXPECT_FALSE(other.IsChecking());
    EXPECT_TRUE(other.HasBeenChecked());
    EXPECT_EQ(service.Hits("/ping"), 0);
}

TEST_F(ConnectionTest, CarrierDestroyed_StopsSilentlyAndReleasesTheRequest) {
    service.Set("/ping", Answer::Ok);
    service.Set("/time", Answer::Stall);
    // An outside subscriber that outlives the request's object must hear nothing more.
    request->Start();
    Settle();
    Frames(1);
    // Makes sure the page load is under way, so that destroying the object really interrupts
    // something.
    ASSERT_EQ(events.back(), "Load 0");
    const std::size_t heard = events.size();
    // `host` and `request` must not be used after this. The checks below read only the recorded
    // events and the engine's request count.
    Engine::Destroy(host);
    Frames(3);
    EXPECT_EQ(events.size(), heard);
    EXPECT_EQ(Engine::WebRequest::ActiveCount(), 0u);
}

// Being online depends on the page having answered, not on what it says. The day is a word here,
// so no time can be read, but the run still succeeds.
TEST_F(ConnectionTest, UnreadableServiceAnswer_IsLoggedAndStillCountsAsOnline) {
    service.Set("/time", Answer::Ok, "{\"d\": \"eighteen\"}");
    request->Start();
    RunToEnd();
    EXPECT_TRUE(request->IsOnline());
    EXPECT_FALSE(request->LastTimeStamp().has_value());
    EXPECT_TRUE(log.Contains("the time service's answer is unreadable"));
}

// Reading the JSON and judging the date are separate steps: FromJson accepts each of these texts,
// and only DateTime throws for an impossible date. An absent field stays 0, which is fine for the
// time of day but not for a month. 29 February passes in 2024, a leap year, and fails in 2023.
TEST(TimeStamp, DateTimeOfTheServiceAnswer) {
    using namespace std::chrono;
    struct Case {
        const char* json;
        bool valid;
        Engine::UtcTime expected;
    };
    const Case cases[] = {
        {R"({"d":18,"m":12,"y":2026,"h":7,"i":5,"s":0})", true,
         sys_days{2026y / December / 18} + 7h + 5min},
        {R"({"y":2024,"m":2,"d":29,"h":23,"i":59,"s":59})", true,
         sys_days{2024y / February / 29} + 23h + 59min + 59s},
        {R"({"d":18,"y":2026})", false, {}},  // month absent stays 0
        {R"({"d":29,"m":2,"y":2023})", false, {}},
        {R"({"d":1,"m":1,"y":2026,"h":24})", false, {}},
        {R"({"d":1,"m":13,"y":2026})", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        TimeStamp stamp = TimeStamp::FromJson(c.json);
        if (c.valid) {
            EXPECT_EQ(stamp.DateTime(), c.expected);
            EXPECT_EQ(stamp.DateTime(), c.expected);  // kept
        } else {
            EXPECT_THROW((void)stamp.DateTime(), TimeStamp::InvalidTimeStamp);
        }
    }
    // The single fields can be read even though they form no valid date together.
    const TimeStamp partial = TimeStamp::FromJson(R"({"y":2026})");
    EXPECT_EQ(partial.Year(), 2026);
    EXPECT_EQ(partial.Day(), 0);
    EXPECT_EQ(partial.Second(), 0);
}

}  // namespace
