/*
 * Drives the exception module from a logged error line to the callback, the error log on disk and
 * the report posted over HTTP. The shared fixture gives the module a fake clock, a temporary data
 * folder and a sender that counts posts, and its callback normally releases a message by calling
 * HandleNextException. Logging a line only queues a message and a later frame hands it out, so the
 * tests log first and step the world afterwards. Tests that wait for a delivery also poll the web
 * requests while a small local server answers.
 */
#include "support/LocalServer.h"
#include "support/TempDir.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneWorld.h"
#include "engine/io/Settings.h"
#include "engine/time/Clock.h"
#include "engine/web/WebRequest.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "foundation/modules/ExceptionHandler/ExceptionHandlerModule.h"
#include "foundation/modules/ExceptionHandler/WebReportSender.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Orvane::Modules::ExceptionHandler;
using Orvane::Modules::Core::ModuleManager;

// SetUp registers this type as harmless, so a log line that starts with this class name is
// expected to come out as not critical.
class DialogException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's own transport, counting what it is asked to send.
class CountingSender : public IReportSender {
public:
    // Counts before forwarding, so posts is the number of attempts, whether or not the delivery
    // succeeds later.
    std::unique_ptr<PendingReport> Post(const std::string& url, const std::string& body) override {
        ++posts;
        return web.Post(url, body);
    }
    WebReportSender web;
    int posts = 0;
};

// A local HTTP endpoint that records what is posted to the root path and answers with the status
// the test has chosen. Its route handler captures this, so copying is deleted, and the destructor
// stops the server before any member is destroyed.
class LogService {
public:
    LogService() {
        local.Routes().Post("/",
                            [this](const httplib::Request& request, httplib::Response& response) {
                                // The server may run this on a thread of its own, so the vectors
                                // are written under the same lock that Bodies takes.
                                const std::lock_guard guard(lock);
                                bodies.push_back(request.body);
                                contentTypes.push_back(request.get_header_value("Content-Type"));
                                response.status = status;
                            });
        // Started only after the route is in place, so no request can arrive ahead of its handler.
        local.Start();
    }
    ~LogService() { local.Stop(); }
    LogService(const LogService&) = delete;
    LogService& operator=(const LogService&) = delete;

    std::string Address() const { return local.Base(); }
    // Returns a copy made under the lock, so the caller can look through it while further requests
    // come in.
    std::vector<std::string> Bodies() {
        const std::lock_guard guard(lock);
        return bodies;
    }

    std::mutex lock;
    std::vector<std::string> bodies;
    std::vector<std::string> contentTypes;
    int status = 200;

private:
    // Declared last and therefore destroyed first, ahead of the lock and the vectors its handler
    // uses.
    QueloTest::LocalServer local;
};

class ExceptionHandlerTest : public ::testing::Test {
protected:
    // The settings file is redirected before the module exists, and the data path and sender are
    // set before anything is logged. The closing frame runs with no message waiting, so each test
    // begins with a module that has already been through one frame.
    void SetUp() override {
        // No settings of the machine running the tests may switch reporting on.
        Engine::Settings::UseFile(data / "settings.json");
        Engine::SceneObject& layer = Engine::SceneObject::Create("ErrorLayer");
        module = &layer.AddComponent<ExceptionHandlerModule>();
        module->SetPersistentDataPath(data.Path());
        module->SetReportSender(sender);
        module->AddToHarmless<DialogException>();
        module->AddToHarmless<int>();  // not an exception type: ignored
        // The liveness check tests a Ref captured by value. The raw pointer could not answer the
        // question, as it stays non-null after its object is gone.
        const Engine::Ref<ExceptionHandlerModule> ref(module);
        ModuleManager::RegisterModule<IExceptionHandlerModule>(module, [ref] { return bool(ref); });
        // Records first and then throws or releases, so a message is listed in handled even when
        // the callback fails. With holdMessages set, the message stays current and later ones wait
        // until a test calls HandleNextException itself.
        connection = module->AddCallback([this](const ExceptionMessage& message) {
            handled.push_back(message);
            if (throwInCallback) {
                throw std::runtime_error("callback failed");
            }
            if (!holdMessages) {
                module->HandleNextException();
            }
        });
        world.Frame();
    }
    // The registry and the settings are reached through static functions and so carry over from
    // one test to the next. Without this, the next test would start with this module still
    // registered.
    void TearDown() override {
        ModuleManager::UnregisterAllModules();
        Engine::Settings::Reset();
    }

    // Secret and GameId enter the signature that the delivery test compares with a literal, so
    // changing either one means computing a new digest.
    GraylogSettings Settings() const {
        GraylogSettings settings;
        settings.Secret = "0123456789abcdef0123456789abcdef";
        settings.GameId = "quelozidoziduzover";
        settings.QHT_GameVersion = "1.4.2";
        settings.QHT_DeviceId = GraylogReport::AppScopedDeviceId("machine-42");
        // Too large for 32 bits, so a narrowed player id would show in the text of the report.
        settings.QHT_PlayerId = 123456789012;
        settings.QHT_DeviceType = "Desktop";
        settings.QHT_DeviceModel = "PC";
        settings.QHT_OperatingSystem = "Linux";
        settings.QHT_EngineVersion = "0.1.0";
        return settings;
    }

    // Reads the file anew on each call. If it is missing or empty, the parse throws and the
    // calling test fails.
    nlohmann::ordered_json ErrorLog() const {
        std::ifstream in(module->ErrorLogPath());
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::ordered_json::parse(text.str());
    }

    // A frame as the game loop runs it: web requests are polled first.
    void Frame() {
        Engine::WebRequest::PollAll();
        world.Frame();
    }

    // Sleeps 5 ms and runs a frame until the condition holds, for at most 500 rounds, which is
    // about 2.5 seconds of sleep. The sleep is real time because the server does not follow the
    // fake clock. It returns silently when the rounds run out, so callers have to check the
    // outcome themselves.
    void WaitUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frame();
        }
    }

    // The order of these members matters. They are destroyed in reverse, so the connection goes
    // before the world, and the world goes before the data folder and the clock.
    Engine::FakeClock clock;
    QueloTest::TempDir data;
    QueloTest::SceneWorld world;
    std::shared_ptr<CountingSender> sender = std::make_shared<CountingSender>();
    ExceptionHandlerModule* module = nullptr;
    Engine::Connection connection;
    std::vector<ExceptionMessage> handled;
    bool holdMessages = false;
    bool throwInCallback = false;
};

TEST(ExceptionHandlerLines, OnlyErrorLinesWithATypeMakeMessages) {
    struct Case {
        const char* text;
        Engine::LogType kind;
        const char* type;  // nullptr: no message
        const char* message;
    };
    const std::vector<Case> cases{
        {"HospitalException: broken floor", Engine::LogType::Error, "HospitalException",
         "broken floor"},
        {"NPCException: lost", Engine::LogType::Exception, "NPCException", "lost"},
        {"HospitalException: broken", Engine::LogType::Warning, nullptr, nullptr},
        {"HospitalException: broken", Engine::LogType::Log, nullptr, nullptr},
        {"HospitalException: broken", Engine::LogType::Assert, nullptr, nullptr},
        {"no colon in this line", Engine::LogType::Error, nullptr, nullptr},
        {"Trailing:", Engine::LogType::Error, nullptr, nullptr},
        {"Engine: InternalError", Engine::LogType::Error, nullptr, nullptr},
        {"A:b", Engine::LogType::Error, "A", ""},
        {"Url: http://x:1", Engine::LogType::Error, "Url", "http://x:1"},
    };
    for (const auto& c : cases) {
        const auto message = ExceptionHandlerModule::FromLogLine(c.text, "at X()", c.kind);
        if (c.type == nullptr) {
            EXPECT_FALSE(message.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(message.has_value()) << c.text;
        EXPECT_EQ(message->Type, c.type);
        EXPECT_EQ(message->Message, c.message);
        EXPECT_EQ(message->StackTrace, "at X()");
        EXPECT_EQ(message->LogType, static_cast<int>(c.kind));
    }
}

TEST_F(ExceptionHandlerTest, ErrorLineIsHandledOnTheNextFrame) {
    Engine::Log::Info("RoomException: only information");
    Engine::Log::Warning("RoomException: only a warning");
    Engine::Log::Write(Engine::LogType::Error, "HospitalException: broken floor", "at Build()");
    EXPECT_TRUE(handled.empty());
    world.Frame();
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].Type, "HospitalException");
    EXPECT_EQ(handled[0].Message, "broken floor");
    EXPECT_EQ(handled[0].StackTrace, "at Build()");
    // The clock is not advanced in this test, so the timestamp is the fixed start of the FakeClock
    // and not the time of the machine.
    EXPECT_EQ(handled[0].Timestamp, "2026-01-01 12:00:00");
    EXPECT_TRUE(handled[0].IsCritical);
    EXPECT_EQ(ModuleManager::GetModule<IExceptionHandlerModule>(), module);
}

// The first message is held and stays current, so the other two have to wait. They share a type,
// and the earlier one wins: one entry is pending, and its text is "one", not "two".
TEST_F(ExceptionHandlerTest, SameTypeWaitsOnceWhileAMessageIsHandled) {
    holdMessages = true;
    Engine::Log::Error("HospitalException: first");
    world.Frame();
    ASSERT_EQ(handled.size(), 1u);
    Engine::Log::Error("NPCException: one");
    Engine::Log::Error("NPCException: two");
    world.Frame();
    EXPECT_EQ(module->PendingCount(), 1u);
    EXPECT_EQ(handled.size(), 1u);
    // Cleared before the release so that the callback lets the next message go as well; otherwise
    // "one" would stay current. The release hands it out at once, with no frame in between.
    holdMessages = false;
    module->HandleNextException();
    ASSERT_EQ(handled.size(), 2u);
    EXPECT_EQ(handled[1].Message, "one");
    EXPECT_EQ(module->PendingCount(), 0u);
}

// The address and the signing settings are both present, so the missing post can only come from
// the harmless type and not from reporting being switched off.
TEST_F(ExceptionHandlerTest, HarmlessTypeReachesTheCallbackOnly) {
    module->SetServiceAddress("http://127.0.0.1:9");
    module->UseGraylog(Settings());
    Engine::Log::Error("DialogException: closed twice");
    world.Frame();
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_FALSE(handled[0].IsCritical);
    EXPECT_FALSE(std::filesystem::exists(module->ErrorLogPath()));
    EXPECT_EQ(sender->posts, 0);
}

// The two errors differ in type because a repeat of the same type within the interval is not
// written, which would leave "first" in the file.
TEST_F(ExceptionHandlerTest, ErrorLogHoldsOnlyTheLatestCriticalMessage) {
    Engine::Log::Error("HospitalException: first");
    world.Frame();
    EXPECT_EQ(ErrorLog()["content"]["Message"], "first");
    Engine::Log::Error("NPCException: second");
    world.Frame();
    const auto log = ErrorLog();
    EXPECT_EQ(log["type"], "Orvane.Modules.ExceptionHandler.ExceptionMessage");
    EXPECT_EQ(log["content"]["Type"], "NPCException");
    EXPECT_EQ(log["content"]["Message"], "second");
    EXPECT_EQ(log["content"]["IsCritical"], true);
    EXPECT_FALSE(std::filesystem::exists(data / "error.log.tmp"));
}

// Every stage logs a different type, so a limit on repeated types cannot be what holds a post
// back. The callback and the error log keep working while reporting is off.
TEST_F(ExceptionHandlerTest, WithoutSettingsNothingIsSent) {
    module->SetServiceAddress("http://127.0.0.1:9");
    Engine::Log::Error("HospitalException: offline");
    world.Frame();
    EXPECT_EQ(handled.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(module->ErrorLogPath()));
    EXPECT_EQ(sender->posts, 0);
    // Settings without a secret, or a secret without an address, leave reporting off too.
    GraylogSettings unsigned_ = Settings();
    unsigned_.Secret.clear();
    module->UseGraylog(unsigned_);
    Engine::Log::Error("NPCException: still offline");
    world.Frame();
    module->UseGraylog(Settings());
    module->SetServiceAddress("");
    Engine::Log::Error("RoomException: no address");
    world.Frame();
    EXPECT_EQ(handled.size(), 3u);
    EXPECT_EQ(sender->posts, 0);
}

// The callback throws before it reaches HandleNextException, so the module has to clear the
// current message itself. If that message stayed, the second error would wait behind it.
TEST_F(ExceptionHandlerTest, ThrowingCallbackStillClearsTheCurrentMessage) {
    throwInCallback = true;
    Engine::Log::Error("HospitalException: first");
    world.Frame();
    EXPECT_FALSE(module->CurrentMessage().has_value());
    throwInCallback = false;
    Engine::Log::Error("NPCException: second");
    // Two frames, and a search through handled instead of a fixed index, leave open in which frame
    // and at which place the second message arrives.
    world.Frame();
    world.Frame();
    bool sawSecond = false;
    for (const auto& message : handled) {
        sawSecond = sawSecond || message.Message == "second";
    }
    EXPECT_TRUE(sawSecond);
}

TEST_F(ExceptionHandlerTest, ThrowingCallbackDoesNotFeedItself) {
    // A callback that fails on every message must not turn its own failure into the next one.
    throwInCallback = true;
    Engine::Log::Error("HospitalException: first");
    // One frame would not be enough here: a failure queued as a message of its own would only show
    // up in a later frame.
    for (int i = 0; i < 5; ++i) {
        world.Frame();
    }
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].Message, "first");
    EXPECT_FALSE(module->CurrentMessage().has_value());
    EXPECT_EQ(module->PendingCount(), 0u);
    // The failure is still logged; it is just not taken up as a message.
    EXPECT_TRUE(world.log.Contains("callback failed"));
    // The module still handles what comes next.
    throwInCallback = false;
    Engine::Log::Error("NPCException: second");
    world.Frame();
    ASSERT_EQ(handled.size(), 2u);
    EXPECT_EQ(handled[1].Message, "second");
}

TEST_F(ExceptionHandlerTest, RepeatedTypeIsWrittenOncePerInterval) {
    Engine::Log::Error("HospitalException: first");
    world.Frame();
    Engine::Log::Error("HospitalException: again");
    world.Frame();
    EXPECT_EQ(handled.size(), 2u);  // both reach the callback
    EXPECT_EQ(ErrorLog()["content"]["Message"], "first");
    // Passes the interval without waiting. Until here the clock stood still, so "again" came no
    // time at all after "first" and was kept out of the file.
    clock.Advance(std::chrono::seconds(61));
    Engine::Log::Error("HospitalException: later");
    world.Frame();
    EXPECT_EQ(ErrorLog()["content"]["Message"], "later");
}

// Joining first makes sure the line has been queued, so an empty handled list shows that the
// module left it for a frame on the main thread.
TEST_F(ExceptionHandlerTest, LinesFromOtherThreadsWaitForTheMainThread) {
    std::thread worker([] { Engine::Log::Error("AudioException: device lost"); });
    worker.join();
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(module->PendingCount(), 1u);
    world.Frame();
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].Type, "AudioException");
}

TEST_F(ExceptionHandlerTest, ManyWaitingMessagesAreHandledOneAfterTheOtherNotNested) {
    // A callback that asks for the next message while handling one must not nest the next
    // handling inside it: a burst of distinct failures from a loading thread would otherwise
    // grow the stack by one handling per waiting message.
    holdMessages = true;
    int depth = 0;
    int deepest = 0;
    std::vector<std::string> order;
    // Runs beside the fixture's callback, which holdMessages keeps from asking for the next
    // message too. The depth is raised before the request and lowered after it, so a message
    // handled inside the request would bring deepest to 2.
    Engine::Connection chained = module->AddCallback([&](const ExceptionMessage& message) {
        ++depth;
        deepest = std::max(deepest, depth);
        order.push_back(message.Type);
        module->HandleNextException();
        --depth;
    });
    constexpr int kWaiting = 300;
    // Each line needs a type of its own, since messages of one type would collapse into a single
    // waiting entry.
    std::thread worker([] {
        for (int i = 0; i < kWaiting; ++i) {
            Engine::Log::Error("AssetException" + std::to_string(i) + ": missing");
        }
    });
    worker.join();
    ASSERT_EQ(module->PendingCount(), static_cast<std::size_t>(kWaiting));
    world.Frame();
    EXPECT_EQ(deepest, 1);
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kWaiting));
    // Messages leave in the order they were logged, from AssetException0 to AssetException299, and
    // the error log ends up holding the last of them.
    EXPECT_EQ(order.front(), "AssetException0");
    EXPECT_EQ(order.back(), "AssetException" + std::to_string(kWaiting - 1));
    EXPECT_EQ(module->PendingCount(), 0u);
    EXPECT_FALSE(module->CurrentMessage().has_value());
    EXPECT_EQ(ErrorLog()["content"]["Type"], order.back());
    // Still idle and ready afterwards.
    Engine::Log::Error("NPCException: after the burst");
    world.Frame();
    EXPECT_EQ(order.back(), "NPCException");
}

TEST_F(ExceptionHandlerTest, CallbackThatLogsAnErrorWaitsForTheNextFrame) {
    // A callback whose own work logs an error and then asks for the next message must not keep
    // one frame busy forever with the failures it makes itself.
    holdMessages = true;
    int calls = 0;
    // Every call logs one new error and asks for the next message at once, so calls equals the
    // number of messages handled: one in each frame.
    Engine::Connection chained = module->AddCallback([&](const ExceptionMessage&) {
        if (++calls > 50) {
            return;  // stop the loop the fault would make, so the test can fail rather than hang
        }
        Engine::Log::Error("DialogException: could not be shown");
        module->HandleNextException();
    });
    Engine::Log::Error("HospitalException: first");
    world.Frame();
    EXPECT_EQ(calls, 1);
    // The error logged during the handling has been queued, but the request made inside the
    // callback did not fetch it.
    EXPECT_EQ(module->PendingCount(), 1u);
    world.Frame();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(handled.back().Type, "DialogException");
}

TEST_F(ExceptionHandlerTest, ReportReachesTheLogServiceSigned) {
    LogService service;
    module->SetServiceAddress(service.Address());
    module->UseGraylog(Settings());
    Engine::Log::Write(Engine::LogType::Exception, "HospitalException: broken",
                       "HospitalException: broken\n  at Hospital.Build()");
    world.Frame();
    // Waits for both ends. The server can record the body before the client has read the answer,
    // so the body alone does not show that the request is over.
    WaitUntil([&] { return !service.Bodies().empty() && Engine::WebRequest::ActiveCount() == 0; });
    const auto bodies = service.Bodies();
    ASSERT_EQ(bodies.size(), 1u);
    const auto body = nlohmann::ordered_json::parse(bodies[0]);
    std::vector<std::string> members;
    for (const auto& item : body.items()) {
        members.push_back(item.key());
    }
    // Compared as a list because the order counts; ordered_json keeps the members as they stood in
    // the received text.
    EXPECT_EQ(members,
              (std::vector<std::string>{"Game", "Message", "FullMessage", "Code", "Signature",
                                        "QHT_DeviceId", "QHT_DeviceType", "QHT_DeviceModel",
                                        "QHT_OperatingSystem", "QHT_AppVersion",
                                        "QHT_EngineVersion", "QHT_PlayerId", "QHT_HospitalData"}));
    // SHA-1 of GameId + StackTrace + Secret, computed with a standard tool.
    EXPECT_EQ(body["Signature"], "63335c389ae662552d951ced4d8b71c3e75657ba");
    EXPECT_EQ(body["Game"], "quelozidoziduzover");
    EXPECT_EQ(body["Message"], "broken");
    // This is the stack trace given to Log::Write, the same text that enters the signature, while
    // Message holds only what follows the type.
    EXPECT_EQ(body["FullMessage"], "HospitalException: broken\n  at Hospital.Build()");
    EXPECT_EQ(body["Code"], "12345");
    EXPECT_EQ(body["QHT_DeviceId"], "e64fa969a1a79a0d5b96084f745e94b7");
    EXPECT_EQ(body["QHT_AppVersion"], "1.4.2");
    // The player id travels as a string; a JSON number would not compare equal here.
    EXPECT_EQ(body["QHT_PlayerId"], "123456789012");
    EXPECT_EQ(body["QHT_HospitalData"], "");
    EXPECT_EQ(body.dump(), bodies[0]);  // compact, as the serialiser writes it
    EXPECT_EQ(service.contentTypes[0], "application/json");
}

// Does without the fixture because the address and the secret have to be in the settings before
// the module is created. SetServiceAddress is not called, so a post shows that the address was
// taken from there.
TEST(ExceptionHandlerSettings, AddressAndSecretComeFromTheSettings) {
    QueloTest::TempDir folder;
    Engine::Settings::UseFile(folder / "settings.json");
    Engine::Settings::SetString("crashReportUrl", "http://127.0.0.1:1");
    Engine::Settings::SetString("crashReportSecret", "00112233445566778899aabbccddeeff");
    QueloTest::SceneWorld world;
    Engine::SceneObject& layer = Engine::SceneObject::Create("ErrorLayer");
    auto sender = std::make_shared<CountingSender>();
    ExceptionHandlerModule& module = layer.AddComponent<ExceptionHandlerModule>();
    module.SetPersistentDataPath(folder.Path());
    module.SetReportSender(sender);
    // Called by hand, since this test does not register the module with ModuleManager.
    module.OnRegister();
    GraylogSettings settings;
    settings.GameId = "quelozidoziduzover";
    module.UseGraylog(settings);  // no secret of its own: the setting's is used
    Engine::Log::Error("HospitalException: configured");
    world.Frame();
    Engine::Settings::Reset();
    // Counts the attempt alone; nothing here waits for an answer from the address.
    EXPECT_EQ(sender->posts, 1);
}

TEST_F(ExceptionHandlerTest, RefusedReportIsOnlyAWarning) {
    LogService service;
    // Set before anything is sent, because the handler reads it for each request.
    service.status = 500;
    module->SetServiceAddress(service.Address());
    module->UseGraylog(Settings());
    Engine::Log::Error("HospitalException: broken");
    world.Frame();
    // Waits for the warning and not for the body, since the refusal is known only after the answer
    // has been polled.
    WaitUntil([&] { return !world.log.Texts(Engine::LogType::Warning).empty(); });
    EXPECT_TRUE(world.log.Contains("A crash report could not be delivered: HTTP/1.1 500"));
    // One more frame gives the failure the chance to return as a message. It does not, because a
    // warning line makes none.
    world.Frame();
    EXPECT_EQ(handled.size(), 1u);  // the failure did not become a message of its own
    EXPECT_EQ(sender->posts, 1);
}

}  // namespace
