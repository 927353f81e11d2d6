/*
 * Drives ConfigRequest through whole checks against an HTTP server on the loopback address:
 * version list, comparison with the stored version, download and the table files left on disk.
 * StandIn plays the service and records the paths asked for, LoopbackWebClient does the GETs on
 * background threads, and ConfigGame wires both to a component and steps its frames. Run waits for
 * answers in real time but moves game time by a fixed 0.1 s a frame, so timeouts don't depend on
 * the speed of the machine. Other tests call the static parsers directly, or run the component on
 * the engine's own settings, preferences and web requests.
 */
#include "prototypes/StaticData.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

#include "core/config/ConfigRequest.h"
#include "core/config/ConfigResponse.h"
#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/GlobalConstants.h"
#include "core/prototypes/Prototypes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/io/Settings.h"
#include "engine/json/JsonSerializer.h"
#include "engine/log/LogCapture.h"
#include "engine/web/WebRequest.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using QueloHospitalMobile::Core::ConfigRequest;
using QueloHospitalMobile::Core::IConfigWebClient;
using namespace QueloHospitalMobile::Prototype;

namespace {

// Has 64 lowercase hex digits, so it matches the `[0-9a-f]+` in the routes below. Several tests
// search the log for it, which works because this long run of one letter turns up nowhere else.
const std::string kKey(64, 'a');

// A file that doesn't exist reads as an empty string, so a comparison with the expected text fails
// instead of throwing.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An output stream creates no folders, hence the first step. The temporary stream closes at the
// end of its statement, so the text is on disk when the function returns.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

/// The configuration service on 127.0.0.1, told how to answer.
class StandIn {
public:
    // Only the configuration route looks at the mode. The version list is answered normally in
    // each mode, so a failure strikes the download, after a version has been chosen.
    enum class Mode { Good, BrokenTable, ServerError, Stall };

    StandIn() {
        auto& routes = local.Routes();
        routes.Get(R"(/api/project/([0-9a-f]+)/versions)", [this](const auto& req, auto& res) {
            Record(req.path);
            // `matches[1]` is the first group of the route's pattern, the key as it came in the
            // URL. Any other key gets a 403 and no list.
            if (req.matches[1] != kKey) {
                res.status = 403;
                return;
            }
            res.set_content(versions, "application/json");
        });
        routes.Get(R"(/api/project/([0-9a-f]+)/config/([0-9.]+))", [this](const auto& req,
                                                                          auto& res) {
            Record(req.path);
            if (mode == Mode::Stall) {
                local.Hold(std::chrono::seconds(5));
            }
            if (mode == Mode::ServerError) {
                res.status = 500;
                return;
            }
            res.set_content(mode == Mode::BrokenTable ? brokenConfig : config, "application/json");
        });
        local.Start();
    }
    ~StandIn() { local.Stop(); }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    void Release() { local.Release(); }
    [[nodiscard]] std::string Address() const { return local.Base(); }
    // Returns a copy made under the lock, since the server's threads may still be appending.
    [[nodiscard]] std::vector<std::string> Paths() {
        std::lock_guard lock(mutex);
        return paths;
    }

    // Atomic because the server is already running when a test sets it. The plain strings below
    // have no such protection: change them before Load sends the first request.
    std::atomic<Mode> mode{Mode::Good};
    // The active version is the one that sorts first as text but is higher as numbers, 10 against
    // 2, and its flag is the text "TRUE" rather than a JSON boolean.
    std::string versions = R"([{"id":"a","version":"1.2.0","active":false},
                               {"id":"b","version":"1.10.0","active":"TRUE"}])";
    // `constants` differs from `Constants` only in case, and neither it nor `Elsewhere` may end up
    // as a file. The real `Constants` table carries FreeRoom = 4, which is read back after the
    // next start.
    std::string config = R"({"Rooms":[{"id":"downloaded","unlockLevel":2}],
                              "constants":[{"key":"x","value":1}],
                              "Constants":[{"key":"FreeRoom","value":4}],
                              "Elsewhere":{"ignored":true}})";
    // Rooms is readable here; Levels is not, with one currency and no amount for it. Since the
    // tests expect neither to be stored, one bad table has to reject the whole download.
    std::string brokenConfig = R"({"Rooms":[{"id":"downloaded"}],
                                    "Levels":[{"level":2,"currency":["SoftCurrency"],"currencyAmount":[]}]})";

private:
    void Record(const std::string& path) {
        std::lock_guard lock(mutex);
        paths.push_back(path);
    }

    std::mutex mutex;
    std::vector<std::string> paths;
    // Declared last so that it is destroyed first: the route handlers use the mutex, the paths and
    // the answers above.
    QueloTest::LocalServer local;
};

/// GETs on background threads with the loopback client; polled like the engine's requests.
/// Abandoned requests finish on their own; the client waits for them when it goes.
class LoopbackWebClient : public IConfigWebClient {
public:
    // Shared by one worker thread and the Request polling it. Only `done` is atomic, so the other
    // members may be read only after it has turned true.
    struct State {
        std::atomic<bool> done{false};
        int status = 0;
        std::string body;
        std::string error;
    };

    // Holds the state by shared pointer, so a request dropped after a timeout leaves the worker
    // something valid to write to.
    class Request : public IRequest {
    public:
        explicit Request(std::shared_ptr<State> state) : state(std::move(state)) {}
        [[nodiscard]] bool IsDone() const override { return state->done; }
        [[nodiscard]] int Status() const override { return state->status; }
        [[nodiscard]] const std::string& Body() const override { return state->body; }
        [[nodiscard]] const std::string& Error() const override { return state->error; }

    private:
        std::shared_ptr<State> state;
    };

    // Destroying a thread that is still joinable ends the program, so each one is joined. This
    // takes as long as the slowest request still open.
    ~LoopbackWebClient() override {
        for (auto& worker : workers) {
            worker.join();
        }
    }

    std::unique_ptr<IRequest> Get(const std::string& url) override {
        // Noted on the caller's thread before anything is sent, so the size of `urls` counts
        // requests made, whether or not they were answered.
        urls.push_back(url);
        auto state = std::make_shared<State>();
        workers.emplace_back([state, url] {
            const auto slash = url.find('/', 7);
            httplib::Client client(url.substr(0, slash));
            // One second more than the 5 s a stalled route asks to be held, so such a request can
            // still end with the server's answer.
            client.set_read_timeout(std::chrono::seconds(6));
            auto result = client.Get(url.substr(slash).c_str());
            if (result) {
                state->status = result->status;
                state->body = result->body;
            } else {
                state->error = "no answer";
            }
            // Must stay the last write: once a reader sees true, the status, body and error set
            // above are visible to it as well.
            state->done = true;
        });
        states.push_back(state);
        return std::make_unique<Request>(state);
    }

    /// Real time for the loopback to answer the first `count` requests; game time stands still
    /// meanwhile.
    void WaitDone(std::size_t count) const {
        // A `count` beyond the requests made so far, such as SIZE_MAX, simply covers them all.
        // Each request gets up to 5000 waits of 1 ms; one still open after that is passed over
        // without an error.
        for (std::size_t n = 0; n < count && n < states.size(); ++n) {
            const auto& state = states[n];
            for (int i = 0; i < 5000 && !state->done; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }

    std::vector<std::string> urls;

private:
    std::vector<std::shared_ptr<State>> states;
    std::vector<std::thread> workers;
};

/// A game with a ConfigRequest component, its preference and data folder.
class ConfigGame {
public:
    explicit ConfigGame(const std::string& address, std::optional<std::string> storedVersion)
        : version(std::move(storedVersion)) {
        // The members below are already constructed at this point, so the scene manager exists
        // when the object is created.
        auto& object = Engine::SceneObject::Create("ConfigRequest");
        request = &object.AddComponent<ConfigRequest>();
        ConfigRequest::Services services;
        services.baseAddress = address;
        services.apiKey = kKey;
        services.persistentDataFolder = data.Path();
        // The stored version is kept in the `version` member instead of a preference, so tests can
        // set it and read it directly. Both functions capture `this`, which ties them to this
        // object's address.
        services.readConfigVersion = [this] { return version; };
        services.writeConfigVersion = [this](const std::string& v) { version = v; };
        services.web = web;
        request->SetServices(std::move(services));
    }

    /// Runs frames of 0.1 s game time; before each, the loopback gets to answer the first
    /// `answered` requests, while game time runs on for any later one (a stalled stand-in).
    void Run(int frames, std::size_t answered = SIZE_MAX) {
        for (int i = 0; i < frames; ++i) {
            web->WaitDone(answered);
            time += 0.1;
            // The calls follow the order of one engine frame: updates, routines, late updates, end
            // of frame. The waiting above comes first, so an answer that has arrived is seen in
            // the same frame.
            scenes.BeginFrame(time, time);
            scenes.RunUpdates();
            scenes.RunRoutines();
            scenes.RunLateUpdates();
            scenes.RunEndOfFrame();
            scenes.EndFrame();
        }
    }

    Engine::LogCapture log;
    Engine::SceneManager scenes;
    QueloTest::TempDir data;
    // Shared with the component's services, so a test can still count the URLs after the component
    // has dropped its requests.
    std::shared_ptr<LoopbackWebClient> web = std::make_shared<LoopbackWebClient>();
    ConfigRequest* request = nullptr;
    // Empty means that no version has ever been stored, which is a case of its own in the tests.
    std::optional<std::string> version;
    double time = 0.0;
};

const std::string kPreviousRooms = R"([{"id":"previous"}])";

// Far deeper than any table; a reader that walks it level by level runs out of stack.
const std::string kDeeplyNested = std::string(100000, '[') + std::string(100000, ']');

}  // namespace

// Parts are compared as numbers, so 1.10.0 is above 1.2.0 and 2 is below 10. Empty parts are
// dropped: `1..2` equals `1.2`.
TEST(ConfigRequest, CompareConfigVersions) {
    struct Case {
        const char* c1;
        const char* c2;
        int expected;
    };
    for (const Case& c : {Case{"1.10.0", "1.2.0", 1}, Case{"1.2.0", "1.10.0", -1},
                          Case{"1.2.3", "1.2.3", 0}, Case{"1..2", "1.2", 0}, Case{"2", "10", -1}}) {
        EXPECT_EQ(ConfigRequest::CompareConfigVersions(c.c1, c.c2), c.expected)
            << c.c1 << " " << c.c2;
    }
    struct Failure {
        const char* c1;
        const char* c2;
        const char* message;
    };
    // Versions with different numbers of parts are not ranked but refused with an exception, as is
    // a part that isn't purely digits. Even the space in `1. 2` is enough.
    for (const Failure& f : {Failure{"1.2", "1.2.0", "1.2 has more parts than 1.2.0"},
                             Failure{"1.x", "1.2", "Invalid config version! 1.x"},
                             Failure{"1.2", "1. 2", "Invalid config version! 1. 2"}}) {
        try {
            (void)ConfigRequest::CompareConfigVersions(f.c1, f.c2);
            // Reached only when the call above returned without throwing.
            ADD_FAILURE() << f.c1;
        } catch (const ConfigRequest::ConfigException& e) {
            EXPECT_STREQ(e.what(), f.message);
        }
    }
}

// An id may be a number and becomes its text, 7 giving "7". `active` holds for the boolean or for
// the word in any case; another text such as "yes" means inactive. The third entry has no id and
// is still read.
TEST(ConfigRequest, ReadVersions_MembersAsTextActiveWhenTrue) {
    const auto versions = ConfigRequest::ReadVersions(
        R"([{"id":7,"version":"1.0","active":true},{"id":"b","version":"2.0","active":"True"},
            {"version":"3.0","active":"yes"}])");
    ASSERT_EQ(versions.size(), 3u);
    EXPECT_EQ(versions[0].Id, "7");
    EXPECT_TRUE(versions[0].Active);
    EXPECT_TRUE(versions[1].Active);
    EXPECT_FALSE(versions[2].Active);
    // An object instead of a list, a list element that isn't an object and text that isn't JSON
    // all end in the same exception type, so a caller needs one handler.
    EXPECT_THROW((void)ConfigRequest::ReadVersions("{}"), ConfigRequest::ConfigException);
    EXPECT_THROW((void)ConfigRequest::ReadVersions("[1]"), ConfigRequest::ConfigException);
    EXPECT_THROW((void)ConfigRequest::ReadVersions("nope"), ConfigRequest::ConfigException);
}

// The nesting is put at the top, inside a member that is read and inside one that no table uses.
// The last shows that the limit covers the whole reply, not just the parts the game needs.
TEST(ConfigRequest, DeeplyNestedAnswersAreRefused) {
    struct Case {
        const char* what;
        std::string reply;
        bool versionList;
    };
    const std::vector<Case> cases = {
        {"a version list", kDeeplyNested, true},
        {"a version text", R"([{"version":)" + kDeeplyNested + R"(,"active":true}])", true},
        {"an id", R"([{"id":)" + kDeeplyNested + "}]", true},
        {"a configuration", R"({"Rooms":)" + kDeeplyNested + "}", false},
        {"a member no table has", R"({"Elsewhere":)" + kDeeplyNested + "}", false},
    };
    for (const auto& c : cases) {
        try {
            if (c.versionList) {
                (void)ConfigRequest::ReadVersions(c.reply);
            } else {
                (void)ConfigRequest::ReadConfiguration(c.reply, "1.10.0");
            }
            ADD_FAILURE() << c.what << " was read";
        } catch (const ConfigRequest::ConfigException& e) {
            // Checks the wording too, because a general parse error would be the same exception
            // type without proving that the depth limit stopped the reading.
            EXPECT_NE(std::string(e.what()).find("nests deeper than 64 levels"), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
    // Records nest a few levels, well inside the limit.
    const auto tables = ConfigRequest::ReadConfiguration(
        R"({"Rooms":[{"id":"r","patientAge":["Adult"]}],"Levels":[{"level":1,"currency":["sc"],
            "currencyAmount":[5]}]})",
        "1.10.0");
    ASSERT_EQ(tables.size(), 2u);
    // Levels comes first although Rooms leads in the reply, so callers can't rely on the order of
    // the text.
    EXPECT_EQ(tables[0].first, "Levels");
    EXPECT_EQ(tables[1], (std::pair<std::string, std::string>{
                             "Rooms", R"([{"id":"r","patientAge":["Adult"]}])"}));
}

// Follows one check from the stored 1.2.0 to the active 1.10.0, then loads the tables as the next
// start would.
TEST(ConfigRequest, GoodDownload_IsUsedAtTheNextStart) {
    StandIn service;
    ConfigGame game(service.Address(), "1.2.0");
    WriteFile(game.data / "ConfigAssets" / "Rooms.json", kPreviousRooms);
    // The download has no Diseases table, so this file shows whether tables it doesn't mention
    // survive.
    WriteFile(game.data / "ConfigAssets" / "Diseases.json", R"([{"id":"kept"}])");
    game.request->Load();
    // Ten frames are one second of game time, far from the timeout. Each frame first waits for the
    // requests made so far, so both get their answers.
    game.Run(10);

    EXPECT_EQ(game.version, "1.10.0");
    EXPECT_EQ(service.Paths(),
              (std::vector<std::string>{"/api/project/" + kKey + "/versions",
                                        "/api/project/" + kKey + "/config/1.10.0"}));
    EXPECT_EQ(ReadFile(game.data / "ConfigAssets" / "Rooms.json"),
              R"([{"id":"downloaded","unlockLevel":2}])");
    EXPECT_FALSE(std::filesystem::exists(game.data / "ConfigAssets" / "constants.json"));
    EXPECT_FALSE(std::filesystem::exists(game.data / "ConfigAssets" / "Elsewhere.json"));
    EXPECT_FALSE(std::filesystem::exists(game.data / "ConfigAssets.download"));
    // The key is part of each request's path, so a log line quoting a URL would give it away.
    for (const auto& line : game.log.Lines()) {
        EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
    }

    // The next start reads the downloaded tables and keeps the other override files.
    QueloTest::LoadTables({{"Rooms", R"([{"id":"shipped"}])"}}, game.data.Path());
    EXPECT_NE(Prototypes::Instance().Get<Room>("downloaded"), nullptr);
    EXPECT_EQ(Prototypes::Instance().Get<Room>("shipped"), nullptr);
    EXPECT_NE(Prototypes::Instance().Get<Disease>("kept"), nullptr);
    EXPECT_EQ(Constants::Instance().Get("FreeRoom"), 4.0f);
}

// Each way a download can fail must leave the stored version and the table files as they were, so
// that the two still belong together.
TEST(ConfigRequest, FailedDownloads_LeaveThePreviousTables) {
    struct Case {
        const char* what;
        StandIn::Mode mode;
        // How many requests Run waits for. The stalled case waits only for the version list, so
        // game time can run past the open download.
        std::size_t answered;
        std::string brokenConfig = {};  // the stand-in's own broken answer when empty
    };
    const std::vector<Case> cases = {
        {"a table the game cannot read", StandIn::Mode::BrokenTable, SIZE_MAX},
        {"a server error", StandIn::Mode::ServerError, SIZE_MAX},
        {"no reply within 10 seconds", StandIn::Mode::Stall, 1},
        {"a table nested a hundred thousand levels deep", StandIn::Mode::BrokenTable, SIZE_MAX,
         R"({"Rooms":[{"id":"downloaded"}],"Levels":)" + kDeeplyNested + "}"},
    };
    for (const auto& c : cases) {
        StandIn service;
        service.mode = c.mode;
        if (!c.brokenConfig.empty()) {
            service.brokenConfig = c.brokenConfig;
        }
        ConfigGame game(service.Address(), "1.2.0");
        WriteFile(game.data / "ConfigAssets" / "Rooms.json", kPreviousRooms);
        game.request->Load();
        // 110 frames make 11 s of game time, enough to pass the 10 s timeout in the stalled case.
        game.Run(110, c.answered);
        EXPECT_EQ(game.version, "1.2.0") << c.what;
        EXPECT_EQ(ReadFile(game.data / "ConfigAssets" / "Rooms.json"), kPreviousRooms) << c.what;
        EXPECT_FALSE(std::filesystem::exists(game.data / "ConfigAssets" / "Levels.json")) << c.what;
        // Two requests show that the check got as far as the download and didn't ask again after
        // the failure.
        EXPECT_EQ(game.web->urls.size(), 2u) << c.what;
        for (const auto& line : game.log.Lines()) {
            EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
        }
        // `game` is destroyed before `service`, and its web client joins its workers. Ending the
        // hold first spares the test that wait.
        service.Release();
    }
}

TEST(ConfigRequest, TimeoutEndsTheCheckAfterTenSecondsOfGameTime) {
    StandIn service;
    service.mode = StandIn::Mode::Stall;
    ConfigGame game(service.Address(), "1.2.0");
    game.request->Load();
    game.Run(5, 1);  // the version list answers, the download stalls
    game.Run(95, 1);
    EXPECT_FALSE(game.log.Contains("within 10 seconds"));  // 9.5 s: still waiting
    // The first 100 frames bring the clock to 10.0 s, yet the message must not be there, because
    // the download began some frames after Load. These 8 reach 10.8 s, which is past its limit.
    game.Run(8, 1);
    EXPECT_TRUE(game.log.Contains("no configuration 1.10.0 within 10 seconds"));
    service.Release();
}

// One request is the version list alone, two are the list and a download. The last case shows that
// any difference leads to a download: the stored 2.0.0 is replaced by the active 1.10.0.
TEST(ConfigRequest, VersionsThatNeedNoDownload) {
    struct Case {
        const char* what;
        std::optional<std::string> stored;
        std::string versions;
        std::size_t requests;
    };
    const std::vector<Case> cases = {
        {"no stored version: the active one counts as stored", std::nullopt,
         R"([{"version":"1.10.0","active":true}])", 1},
        {"the same version", "1.10.0", R"([{"version":"1.10.0","active":true}])", 1},
        {"no active version", "1.0.0", R"([{"version":"1.10.0","active":false}])", 1},
        {"an older active version is downloaded too", "2.0.0",
         R"([{"version":"1.10.0","active":true}])", 2},
    };
    for (const auto& c : cases) {
        StandIn service;
        service.versions = c.versions;
        ConfigGame game(service.Address(), c.stored);
        game.request->Load();
        game.Run(10);
        EXPECT_EQ(game.web->urls.size(), c.requests) << c.what;
    }
}

// 1.10.0 has three parts and the stored 1.2 has two, so the comparison throws. The check has to
// catch that, log it and stop before the download, leaving the stored version alone.
TEST(ConfigRequest, StoredVersionThatCannotBeCompared_EndsTheCheck) {
    StandIn service;
    ConfigGame game(service.Address(), "1.2");
    game.request->Load();
    game.Run(10);
    EXPECT_EQ(game.web->urls.size(), 1u);
    EXPECT_TRUE(game.log.Contains("1.10.0 has more parts than 1.2"));
    EXPECT_EQ(game.version, "1.2");
}

// The cases are a missing address, a missing key, plain http to another host, a host name that
// only begins like the loopback address, a key that is too short and one of the right length with
// a letter outside hex. Plain http to the loopback itself is accepted, as the other tests depend
// on it.
TEST(ConfigRequest, OffWithoutSettingsOrWithoutHttps) {
    struct Case {
        std::string address;
        std::string key;
    };
    for (const auto& c : std::vector<Case>{{"", kKey},
                                           {"https://config.example.com", ""},
                                           {"http://config.example.com", kKey},
                                           {"http://127.0.0.1.example.com", kKey},
                                           {"https://config.example.com", "ABC"},
                                           {"https://config.example.com", std::string(64, 'G')}}) {
        // The services set by this constructor are replaced below, before Load, so the address
        // given here is not used.
        ConfigGame game("unused", "1.0.0");
        ConfigRequest::Services services;
        services.baseAddress = c.address;
        services.apiKey = c.key;
        services.persistentDataFolder = game.data.Path();
        services.readConfigVersion = [] { return std::optional<std::string>{}; };
        services.writeConfigVersion = [](const std::string&) {};
        services.web = game.web;
        game.request->SetServices(services);
        game.request->Load();
        EXPECT_TRUE(game.web->urls.empty()) << c.address << " / " << c.key.size();
        for (const auto& line : game.log.Lines()) {
            EXPECT_EQ(line.text.find(std::string(64, 'G')), std::string::npos);
        }
    }
}

// The first instance stays the current one. The second takes its whole scene object with it, so
// "B" can't be found after one frame.
TEST(ConfigRequest, SecondInstanceDestroysItself) {
    Engine::LogCapture log;
    Engine::SceneManager scenes;
    auto& first = Engine::SceneObject::Create("A").AddComponent<ConfigRequest>();
    Engine::SceneObject::Create("B").AddComponent<ConfigRequest>();
    scenes.BeginFrame(0.1, 0.1);
    scenes.EndFrame();
    EXPECT_EQ(ConfigRequest::Instance(), &first);
    EXPECT_EQ(Engine::SceneObject::Find("B"), nullptr);
}

// SetServices is not called here, so the component works with its defaults: address and key from
// the settings file, the version from the preferences and the engine's own web requests.
TEST(ConfigRequest, GameServices_SettingsPreferencesAndTheEnginesWebRequests) {
    StandIn service;
    QueloTest::TempDir folder;
    WriteFile(folder / "settings.json", R"({"configServiceAddress":")" + service.Address() +
                                            R"(","configServiceKey":")" + kKey + R"("})");
    Engine::Settings::UseFile(folder / "settings.json");
    Engine::Application::SetPersistentDataPath(folder / "data");
    Engine::Prefs::Reset();
    Engine::Prefs::SetString("ConfigVersion", "1.2.0");
    {
        Engine::LogCapture log;
        Engine::SceneManager scenes;
        auto& request = Engine::SceneObject::Create("ConfigRequest").AddComponent<ConfigRequest>();
        request.Load();
        double time = 0.0;
        for (int frame = 0; frame < 20; ++frame) {
            // Real time for the loopback while requests run; game time moves between them.
            for (int i = 0; i < 3000 && Engine::WebRequest::ActiveCount() > 0; ++i) {
                Engine::WebRequest::PollAll();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            Engine::WebRequest::PollAll();
            time += 0.1;
            scenes.BeginFrame(time, time);
            scenes.RunRoutines();
            scenes.EndFrame();
        }
        for (const auto& line : log.Lines()) {
            EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
        }
    }
    EXPECT_EQ(Engine::Prefs::GetString("ConfigVersion"), "1.10.0");
    EXPECT_EQ(ReadFile(folder / "data" / "ConfigAssets" / "Rooms.json"),
              R"([{"id":"downloaded","unlockLevel":2}])");
    Engine::Prefs::Reset();
    EXPECT_EQ(QueloHospitalMobile::GlobalConstants::ConfigVersion(), "1.10.0");
    EXPECT_EQ(QueloHospitalMobile::GlobalConstants::GameApiKey(), kKey);
    // Settings, paths and preferences are global to the process. Without these resets later tests
    // would keep using a temporary folder that is gone.
    Engine::Settings::Reset();
    Engine::Application::Reset();
    Engine::Prefs::Reset();
}

// `%3D` becomes `=` and `%26` becomes `&`, but a plus sign stays a plus and isn't read as a space.
// Quests is handed out undecoded, and the unknown member `other` is ignored.
TEST(ConfigResponse, TableTextsComeWithTheirUrlEscapesDecoded) {
    const auto response = Engine::JsonSerializer::FromJson<
        QueloHospitalMobile::Core::ConfigResponse>(
        R"({"configVersion":"1.4.2","checksums":"a%3Db%26c","prototypes":"%5B%7B%22id%22%3A1%7D%5D",
            "constants":"50%25+off %zz %4","quests":"%5Bq%5D","other":1})");
    EXPECT_EQ(response.ConfigVersion(), "1.4.2");
    EXPECT_EQ(response.Checksums(), "a=b&c");
    EXPECT_EQ(response.Prototypes(), R"([{"id":1}])");
    EXPECT_EQ(response.Constants(), "50%+off %zz %4");  // broken escapes stay as written
    EXPECT_EQ(response.Quests(), "%5Bq%5D");            // kept as stored
}
