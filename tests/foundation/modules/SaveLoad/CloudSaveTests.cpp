/*
 * Runs the cloud save controller against in-memory files and preferences and a recording cloud, in
 * both directions. At sign-in, LoadFromCloud compares the experience in the cloud's save with the
 * local one and either goes on or asks the player; accepting writes the cloud text to a file that
 * the store takes in at its next Load. In the other direction, a store save that writes something
 * is sent up with the play time. The controller is one shared instance, so SignIn wires it to the
 * fakes and resets it at the end.
 */
#include "SaveDevice.h"

#include "engine/log/LogCapture.h"
#include "engine/reset/ResetList.h"
#include "engine/time/Clock.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "foundation/modules/SaveLoad/GooglePlayCloudSaveController.h"
#include "platform/RecordingCloudSave.h"

#include <gtest/gtest.h>

namespace {

using namespace QueloTest;
using Orvane::Modules::Core::ModuleManager;
using Orvane::Modules::SaveLoad::ISaveLoadModule;
using Platform::SavedGameStatus;

// Builds a save in the store's plain text form: for each entry the hashed key, the type name, the
// value and a blank line. The cloud holds this text as it is, while the tests encrypt it before
// planting it as a local copy.
std::string PlayerSave(int xp) {
    return Hash("Player") +
           "\nSystem.String\n{\"time\":\"2026-01-01T00:00:00Z\",\"xp\":" + std::to_string(xp) +
           ",\"level\":4}\n\n" + Hash("Started") + "\nSystem.Int32\n3\n\n";
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

/// The sign-in scene around the controller: counts how it went on.
struct SignIn {
    Device device;
    Platform::RecordingCloudSave cloud;
    int continued = 0;
    int asked = 0;
    CloudPlayer askedLocal;
    CloudPlayer askedCloud;

    SignIn() = default;
    // The callbacks capture this and the controller gets pointers to the members, so in a copy
    // they would still aim at the first object.
    SignIn(const SignIn&) = delete;
    SignIn& operator=(const SignIn&) = delete;
    /// The controller points at this sign-in's fakes: it goes with them.
    ~SignIn() { Engine::ResetList::ResetAll(); }

    void Configure() {
        // The two callbacks are the two ways a sign-in can end: go on, or ask the player with both
        // sides' figures. The counters show which one ran and how often.
        GooglePlayCloudSaveController::Instance().Configure({
            &cloud,
            &device.files,
            &device.prefs,
            device.cipher,
            kPassword,
            kSave,
            [this] { ++continued; },
            [this](const CloudPlayer& local, const CloudPlayer& remote) {
                ++asked;
                askedLocal = local;
                askedCloud = remote;
            },
        });
    }
    void Run() {
        Configure();
        GooglePlayCloudSaveController::Instance().LoadFromCloud();
        // The outcome is checked after these rounds, so a chain of cloud answers that took more
        // than four polls would look like no answer at all.
        for (int frame = 0; frame < 4; ++frame) {
            cloud.Poll();
        }
    }
};

TEST(GooglePlayCloudSaveController, DownloadAsksOnlyWhenTheCloudIsAhead) {
    struct Case {
        const char* name;
        std::function<void(SignIn&)> arrange;
        bool asked;
    };
    const auto localXp = [](SignIn& s, int xp) {
        s.device.prefs.live["SavedGameData"] = s.device.Encrypt(PlayerSave(xp));
    };
    // The player is asked when the cloud's experience is strictly greater: 50 against 49 asks, 50
    // against 50 or 51 does not. A failed open or read goes on without a question.
    const std::vector<Case> cases{
        {"not signed in", [](SignIn& s) { s.cloud.signedIn = false; }, false},
        {"open fails", [](SignIn& s) { s.cloud.openStatus = SavedGameStatus::TimeoutError; },
         false},
        {"read fails",
         [](SignIn& s) {
             s.cloud.data["savegame"] = Bytes(PlayerSave(50));
             s.cloud.readStatus = SavedGameStatus::InternalError;
         },
         false},
        {"never written", [](SignIn&) {}, false},
        {"empty cloud", [](SignIn& s) { s.cloud.data["savegame"] = {}; }, false},
        {"cloud text unreadable", [](SignIn& s) { s.cloud.data["savegame"] = Bytes("junk\n"); },
         false},
        {"equal experience",
         [&](SignIn& s) {
             localXp(s, 50);
             s.cloud.data["savegame"] = Bytes(PlayerSave(50));
         },
         false},
        {"cloud behind",
         [&](SignIn& s) {
             localXp(s, 51);
             s.cloud.data["savegame"] = Bytes(PlayerSave(50));
         },
         false},
        {"cloud ahead",
         [&](SignIn& s) {
             localXp(s, 49);
             s.cloud.data["savegame"] = Bytes(PlayerSave(50));
         },
         true},
        {"preference lost: the save file counts",
         [](SignIn& s) {
             // The 70 in the save file beats the cloud's 50. Were the file ignored, the local side
             // would count as 0 and the player would be asked.
             s.device.files.content[kSave] = s.device.Encrypt(PlayerSave(70));
             s.cloud.data["savegame"] = Bytes(PlayerSave(50));
         },
         false},
        {"preference spoilt: the save file counts",
         [](SignIn& s) {
             s.device.prefs.live["SavedGameData"] = "AAAA";
             s.device.files.content[kSave] = s.device.Encrypt(PlayerSave(70));
             s.cloud.data["savegame"] = Bytes(PlayerSave(50));
         },
         false},
        {"preference empty: the save file counts",
         [](SignIn& s) {
             s.device.prefs.live["SavedGameData"] = "";
             s.device.files.content[kSave] = s.device.Encrypt(PlayerSave(70));
             s.cloud.data["savegame"] = Bytes(PlayerSave(50));
         },
         false},
        {"preference and save file spoilt: the backup counts",
         [](SignIn& s) {
             // Local copies are tried in turn: preference, save file, backup. The first two are
             // unreadable here, so the 70 comes from the backup.
             s.device.prefs.live["SavedGameData"] = "AAAA";
             s.device.files.content[kSave] = "junk";
             s.device.files.content[kBackup] = s.device.Encrypt(PlayerSave(70));
             s.cloud.data["savegame"] = Bytes(PlayerSave(50));
         },
         false},
        {"fresh installation", [](SignIn& s) { s.cloud.data["savegame"] = Bytes(PlayerSave(1)); },
         true},
        {"local save unreadable counts as no experience",
         [](SignIn& s) {
             // There is no save file or backup either, so the local experience is 0 and even 1 in
             // the cloud is ahead.
             s.device.prefs.live["SavedGameData"] = "AAAA";
             s.cloud.data["savegame"] = Bytes(PlayerSave(1));
         },
         true},
    };
    Engine::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The destructor resets the controller, so a new sign-in for each case keeps one case's
        // settings from reaching the next.
        SignIn signIn;
        c.arrange(signIn);
        signIn.Run();
        EXPECT_EQ(signIn.asked, c.asked ? 1 : 0);
        EXPECT_EQ(signIn.continued, c.asked ? 0 : 1);
        EXPECT_FALSE(signIn.device.files.Exists("gpspclouddata.txt"));
    }
    // System.String stands in each PlayerSave text, so a line containing it would mean that save
    // contents had gone into the log. The capture spans all the cases.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("System.String"), std::string::npos) << line.text;
    }
}

TEST(GooglePlayCloudSaveController, AcceptingHandsTheCloudGameToTheStore) {
    SignIn signIn;
    signIn.device.prefs.live["SavedGameData"] = signIn.device.Encrypt(PlayerSave(10));
    // Launch replaces the live preferences with the stored ones, so without this line the local
    // save would be gone from the preferences when the store starts.
    signIn.device.prefs.stored = signIn.device.prefs.live;
    const auto localSaveFile = signIn.device.Encrypt(PlayerSave(10));
    signIn.device.files.content[kSave] = localSaveFile;
    signIn.cloud.data["savegame"] = Bytes(PlayerSave(99));
    signIn.Run();
    ASSERT_EQ(signIn.asked, 1);
    EXPECT_EQ(signIn.askedLocal.xp, 10);
    EXPECT_EQ(signIn.askedCloud.xp, 99);
    EXPECT_EQ(signIn.askedCloud.level, 4);

    // This is the player's yes: the sign-in goes on now, and the cloud text is put down
    // unencrypted for the next Load.
    GooglePlayCloudSaveController::Instance().OnLoadedFromCloud();
    EXPECT_EQ(signIn.continued, 1);
    EXPECT_EQ(signIn.device.files.content.at("gpspclouddata.txt"), PlayerSave(99));

    auto& store = signIn.device.Launch();
    store.Load("States.Loading");
    EXPECT_NE(store.Get<std::string>("Player", "").find("\"xp\":99"), std::string::npos);
    // PlayerSave writes 3; Load counts this start as well, which makes 4.
    EXPECT_EQ(store.Get<std::int32_t>("Started", 0), 4);
    EXPECT_FALSE(signIn.device.files.Exists("gpspclouddata.txt"));
    store.Save();  // the first save backs up the local save file the cloud game replaces
    store.WaitForWrites();
    EXPECT_EQ(signIn.device.files.content.at(kBackup), localSaveFile);
}

TEST(GooglePlayCloudSaveController, EverySaveThatWritesUploadsWithTheRealPlayTime) {
    Engine::FakeClock clock;
    SignIn signIn;
    signIn.Configure();
    auto& store = signIn.device.Launch();
    // The deleter does nothing because Device owns the store. The registered pointer must
    // therefore be dropped before signIn is destroyed, which UnregisterAllModules does at the end.
    ModuleManager::RegisterModule<ISaveLoadModule>(
        std::shared_ptr<ISaveLoadModule>(&store, [](ISaveLoadModule*) {}));

    clock.AdvanceSeconds(90);
    store.Set("Gold", 5);
    store.Save();
    store.WaitForWrites();
    signIn.cloud.Poll();
    signIn.cloud.Poll();
    ASSERT_EQ(signIn.cloud.commits.size(), 1u);
    const auto& first = signIn.cloud.commits[0];
    EXPECT_EQ(first.name, "savegame");
    EXPECT_EQ(std::string(first.data.begin(), first.data.end()), store.GetSaveGameAsString());
    EXPECT_EQ(first.playedTime, std::chrono::seconds{90});
    // A result of 0 from rfind with position 0 means the description starts with this text.
    // 12:01:30 is 12:00:00 plus the 90 seconds advanced above.
    EXPECT_EQ(first.description.rfind("Saved game at 2026-01-01T12:01:30Z", 0), 0u)
        << first.description;

    store.Save();
    store.WaitForWrites();  // nothing changed: nothing written, nothing sent
    clock.AdvanceSeconds(30);
    store.Set("Gold", 6);
    store.Save();
    store.WaitForWrites();
    signIn.cloud.Poll();
    signIn.cloud.Poll();
    ASSERT_EQ(signIn.cloud.commits.size(), 2u);
    // 90 + 30: the total play time, with the first stretch counted once although it was already
    // sent.
    EXPECT_EQ(signIn.cloud.commits[1].playedTime, std::chrono::seconds{120});

    // Signed out: the local copies are written, nothing goes to the cloud.
    Engine::LogCapture log;
    signIn.cloud.signedIn = false;
    store.Set("Gold", 7);
    store.Save();
    store.WaitForWrites();
    signIn.cloud.Poll();
    EXPECT_EQ(signIn.cloud.commits.size(), 2u);
    EXPECT_TRUE(log.Contains("Not authenticated!"));
    // The table's keys are hashed, so the lookup needs Hash. The 7 shows that the signed-out save
    // reached the local file.
    EXPECT_EQ(signIn.device.Read(signIn.device.files.content.at(kSave)).at(Hash("Gold")),
              Orvane::Modules::SaveLoad::SaveValue(7));
    ModuleManager::UnregisterAllModules();
}

TEST(GooglePlayCloudSaveController, APlayTimeAtTheEndOfItsRangeStaysThere) {
    // The cloud's own played time comes from outside; adding this run's play to it must not
    // wrap round to a negative time, which the cloud would then refuse on every later open.
    Engine::FakeClock clock;
    SignIn signIn;
    // The cloud starts at the largest value of the type, so the 90 000 ms played cannot be added:
    // the commit must carry max() itself and not a wrapped sum.
    signIn.cloud.games["savegame"] = {"savegame", "", std::chrono::milliseconds::max()};
    signIn.Configure();
    auto& store = signIn.device.Launch();
    ModuleManager::RegisterModule<ISaveLoadModule>(
        std::shared_ptr<ISaveLoadModule>(&store, [](ISaveLoadModule*) {}));
    clock.AdvanceSeconds(90);
    store.Set("Gold", 5);
    store.Save();
    store.WaitForWrites();
    signIn.cloud.Poll();
    signIn.cloud.Poll();
    ASSERT_EQ(signIn.cloud.commits.size(), 1u);
    EXPECT_EQ(signIn.cloud.commits[0].playedTime, std::chrono::milliseconds::max());
    ModuleManager::UnregisterAllModules();
}

}  // namespace
