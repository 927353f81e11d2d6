// The reminders scheduled on minimise or quit through a recording notification service, the
// desktop notification service with a stand-in notify-send, the kept request codes' reader, and
// the video-ads prompt, in the scene "Game" after Play.
#include "support/TempDir.h"

#include "characters/NPCFactory.h"
#include "characters/doctors/DoctorData.h"
#include "core/controller/GameSceneFixture.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/data/SlotList.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Training.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "platform/DesktopLocalNotifications.h"
#include "platform/RecordingLocalNotifications.h"
#include "ui/VideoAdConsent.h"
#include "ui/notifications/NotificationModule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono;
using Orvane::OrvaneVideoAdHandler;
using Orvane::Modules::Notifications::NotificationModule;
using Orvane::Modules::Notifications::ReadNotificationsData;
using Orvane::Modules::Notifications::WriteNotificationsData;
using Orvane::Modules::Processes::Process;
using Codes = NotificationHandler::NotificationCodes;

// The recording device stands in for the platform's notifications. Tests raise the application's
// pause, focus and quit events and then compare the calls the device has kept.
class RemindersTest : public QueloTest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        Platform::ILocalNotifications::Use(&device);
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        handler = &NotificationHandler::Instance();
        // Calls made while the game loads and starts are dropped, so each test sees only those it
        // causes.
        device.calls.clear();
    }
    void TearDown() override {
        // The device is a member of the fixture, so the global pointer must not outlast it.
        Platform::ILocalNotifications::Use(nullptr);
        GameSceneTest::TearDown();
    }
    /// The one-off notifications sent: code and whole seconds ahead.
    std::vector<std::pair<std::uint32_t, long long>> Sent() const {
        std::vector<std::pair<std::uint32_t, long long>> sent;
        for (const auto& n : device.Sent()) {
            // duration_cast cuts towards zero, so a fraction of a second in a delay does not show
            // in the result.
            sent.emplace_back(n.id, duration_cast<seconds>(n.delay).count());
        }
        return sent;
    }
    // Valid only after LoadGame, since the controller and its active hospital are dereferenced
    // without a check.
    static QueloHospitalMobile::Hospital::Hospital& Tower() {
        return *QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
    }
    /// A running process that nothing else ticks, ending `millis` from now.
    std::shared_ptr<Process> Running(long long millis) {
        auto process = Process::Make<QueloHospitalMobile::Processes::Recovery>(1, false);
        QueloHospitalMobile::Processes::ProcessMediator::Add(process);
        process->Start();
        // The end is given in milliseconds so that a test can also place it between whole seconds,
        // such as 500 for half a second ahead.
        process->SetEndTime(Engine::Clock::UtcNow() + milliseconds(millis));
        return process;
    }

    Platform::RecordingLocalNotifications device;
    NotificationHandler* handler = nullptr;
};

// 86400 seconds.
constexpr long long kDay = 24 * 3600;

TEST_F(RemindersTest, AMinimiseSchedulesOneReminderPerKindTheLastOfEach) {
    // The starting tower: nothing is built, treated or produced yet.
    Engine::Application::PauseChanged().Raise(true);
    // The whole list is compared, so any further reminder for the untouched tower would fail here.
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint32_t, long long>>{{4, kDay}}))
        << "only the idle reminder, a day ahead";
    Engine::Application::PauseChanged().Raise(false);
    // Coming back cancels what was scheduled; those calls are dropped so that the second minimise
    // is looked at alone.
    device.calls.clear();

    // Two rooms under construction ending at +1 h and +3 h; processes ending in 90.7 s, 0.5 s
    // (too soon to tell) and 40 s.
    auto& rooms = Tower().Rooms();
    // The table below indexes rooms 0 and 1, so both must exist.
    ASSERT_GE(rooms.size(), 2u);
    const struct {
        std::size_t room;
        int hours;
    } builds[] = {{0, 1}, {1, 3}};
    for (const auto& b : builds) {
        // The duration is in seconds: 3 hours are 10800.
        rooms[b.room]->Data()->InitializeBuild(b.hours * 3600);
    }
    // The pointers are not read again, but holding them keeps the three processes alive through
    // the pause. Of the ends at 90.7 s, 0.5 s and 40 s the first is the latest.
    auto a = Running(90700), b = Running(500), c = Running(40000);
    Engine::Application::PauseChanged().Raise(true);
    const auto sent = Sent();
    // A fatal check, because the next lines index three entries. That there are no more than three
    // is checked after them, so a surplus still shows which entries were right.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[0], std::make_pair(std::uint32_t(4), kDay));
    // Both builds share code 2, so the one at +1 h gives way to the one at +3 h.
    EXPECT_EQ(sent[1], std::make_pair(std::uint32_t(2), 3 * 3600LL)) << "the later build only";
    EXPECT_EQ(sent[2], std::make_pair(std::uint32_t(0), 90LL))
        << "the last process, cut to whole seconds";
    EXPECT_EQ(sent.size(), 3u);
    for (const auto& n : device.Sent()) {
        EXPECT_EQ(n.channel, "default");
        EXPECT_EQ(n.bigIcon, "app_icon");
        EXPECT_FALSE(n.title.empty());
        // A title that still contains this prefix would be the text key itself, shown because no
        // translation was found.
        EXPECT_EQ(n.title.find("pushntf_"), std::string::npos) << "translated: " << n.title;
    }
    // The codes are kept for the next run.
    const auto kept = ReadNotificationsData(Engine::Prefs::GetString("NotificationData", ""));
    // The first kept code is the idle reminder's, the same that was sent first. A later return
    // finds in this record what to cancel.
    EXPECT_EQ(kept.ScheduledNotifications.front(), 4u);
}

TEST_F(RemindersTest, ThreeDoctorsTrainingOnTheRoofGiveOneReminderForTheLastToFinish) {
    auto* roof = Tower().Data()->Roof().get();
    ASSERT_NE(roof, nullptr);
    auto& slots = roof->Holder().Slots();
    std::vector<std::shared_ptr<NonPlayerCharacter::DoctorData>> doctors;
    // The latest end is in the middle, so taking simply the first or the last doctor would give
    // 100 or 200 and fail.
    const int ends[] = {100, 300, 200};
    for (int i = 0; i < 3; ++i) {
        auto doctor = NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Male,
                                                                       std::string(), false);
        auto training =
            Process::Make<QueloHospitalMobile::Processes::Training>(1, Engine::Clock::UtcNow());
        doctor->Processor().AddProcess(training);
        training->Start();
        training->SetEndTime(Engine::Clock::UtcNow() + seconds(ends[i]));
        (void)slots.Keep(doctor);
        // Kept so that the doctors can be taken out of the roof's slots again at the end.
        doctors.push_back(doctor);
    }
    Engine::Application::PauseChanged().Raise(true);
    int trainings = 0;
    // Other kinds, such as the idle reminder, may be in the list as well, so only code 3 is
    // counted.
    for (const auto& [code, ahead] : Sent()) {
        if (code == 3) {
            ++trainings;
            EXPECT_EQ(ahead, 300) << "the last to finish";
        }
    }
    // Shows that the roof took all three doctors; otherwise a single reminder might only mean that
    // a single doctor was there.
    EXPECT_EQ(roof->Holder().AllNPCs().size(), 3u);
    EXPECT_EQ(trainings, 1);
    for (const auto& doctor : doctors) {
        slots.Remove(*doctor);
    }
}

TEST_F(RemindersTest, PauseThenQuitSchedulesOnceAndComingBackCancelsEverything_Table) {
    // Two ways back into the game, which must have the same effect. The lambdas capture nothing,
    // so they convert to plain function pointers.
    const struct {
        const char* name;
        void (*back)();
    } returns[] = {
        {"resume", [] { Engine::Application::PauseChanged().Raise(false); }},
        {"focus", [] { Engine::Application::FocusChanged().Raise(true); }},
    };
    for (const auto& r : returns) {
        SCOPED_TRACE(r.name);
        device.calls.clear();
        Engine::Application::PauseChanged().Raise(true);
        // The number sent by the pause is the measure: the quit right after it must leave it
        // unchanged.
        const auto first = device.Sent().size();
        ASSERT_GE(first, 1u);
        handler->OnApplicationQuit();
        EXPECT_EQ(device.Sent().size(), first) << "a quit after the pause adds nothing";
        ASSERT_TRUE(Engine::Prefs::HasKey("NotificationData"));
        // Cleared so that the list holds only what the return itself does, which must be cancels
        // and nothing else.
        device.calls.clear();
        r.back();
        ASSERT_FALSE(device.calls.empty());
        for (const auto& call : device.calls) {
            EXPECT_EQ(call.kind, Platform::RecordingLocalNotifications::Kind::Cancel);
        }
        // The idle reminder was scheduled first and is also the first to be cancelled.
        EXPECT_EQ(device.calls.front().notification.id, 4u);
        // With the reminders cancelled the record goes too, so a later start finds no codes left
        // over.
        EXPECT_FALSE(Engine::Prefs::HasKey("NotificationData"));
        Engine::Application::PauseChanged().Raise(false);  // ready for the next round
    }
    // Swap mode: nothing is scheduled.
    device.calls.clear();
    // The flag is static and outlives the test, so it is switched off again right after the one
    // pause that needs it.
    QueloHospitalMobile::Hospital::HospitalRoom::Swap::enabled = true;
    Engine::Application::PauseChanged().Raise(true);
    QueloHospitalMobile::Hospital::HospitalRoom::Swap::enabled = false;
    EXPECT_TRUE(device.Sent().empty());
}

TEST(NotificationData, KeptCodesReadBackAndDamagedRecordsAreRefused_Table) {
    // Unknown codes and repeats are dropped without refusing the record: [4,4,9,-1,3] gives 4 and
    // 3. A value that is no whole number, a list that is no list, or text that is no such object
    // refuses it as a whole.
    const struct {
        const char* text;
        std::vector<std::uint32_t> codes;  // empty with `throws`
        bool throws;
    } cases[] = {
        {R"({"ScheduledNotifications":[4,2,0]})", {4, 2, 0}, false},
        {R"({"ScheduledNotifications":[4,4,9,-1,3]})", {4, 3}, false},
        {R"({"ScheduledNotifications":[]})", {}, false},
        {R"({"ScheduledNotifications":"4"})", {}, true},
        {R"({"ScheduledNotifications":[1.5]})", {}, true},
        {R"([4])", {}, true},
        {"", {}, true},
        {"{", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.throws) {
            EXPECT_THROW((void)ReadNotificationsData(c.text), std::invalid_argument);
        } else {
            EXPECT_EQ(ReadNotificationsData(c.text).ScheduledNotifications, c.codes);
            // What was read is written and read once more, so the writer must produce a record the
            // reader takes back unchanged.
            EXPECT_EQ(ReadNotificationsData(WriteNotificationsData(ReadNotificationsData(c.text)))
                          .ScheduledNotifications,
                      c.codes);
        }
    }
}

TEST(DesktopNotifications, DueOnesAreShownByNotifySendAndARestartStartsEmpty) {
    QueloTest::TempDir dir;
    // Due times follow this clock, so the test moves a minute ahead without waiting for it.
    Engine::FakeClock clock;
    const auto file = dir.Path() / "notifications.json";
    const auto record = dir.Path() / "calls.txt";
    // The script must be executable, hence the mode 0755. It writes each argument on a line of its
    // own, so the recorded lines show where one argument ends and the next begins.
    const auto notifier = dir.Path() / "notify-send";
    // A stand-in that writes its arguments, one a line.
    Engine::Files::WriteText(
        notifier,
        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + record.string() + "'\n",
        0755);
    {
        Platform::DesktopLocalNotifications desktop(file, notifier);
        Platform::LocalNotification n;
        n.id = 2;
        n.delay = seconds(60);
        // A title that starts with a dash could be taken for an option, so the recorded call is
        // expected to have "--" in front of it.
        n.title = "-t Room built";
        n.message = "Come; and $(see) it";
        desktop.SendOnce(n);
        n.message = "replaced";
        desktop.SendOnce(n);  // the pending id is replaced
        ASSERT_EQ(desktop.PendingNotifications().size(), 1u);
        // Nothing is due yet at this first poll. After 61 s the 60 s delay has passed: the next
        // poll shows the notification, and the one after it must not show it again.
        desktop.Poll();
        clock.AdvanceSeconds(61);
        desktop.Poll();
        desktop.Poll();
        EXPECT_TRUE(desktop.PendingNotifications().empty());
        // Left pending when the block ends, so that the next object on the same file has to start
        // without it.
        n.id = 4;
        desktop.SendOnce(n);
    }
    // The notifier runs as a process of its own, so its file appears some time after the poll; the
    // wait ends after at most 200 * 10 ms = 2 s.
    for (int i = 0; i < 200 && !Engine::Files::Exists(record); ++i) {
        std::this_thread::sleep_for(milliseconds(10));
    }
    // The file can exist before all its lines are written, and a second call, if there were one,
    // would need a moment to show.
    std::this_thread::sleep_for(milliseconds(50));
    // Three lines make one call. The text is that of the second SendOnce, so the replaced one was
    // never shown.
    EXPECT_EQ(Engine::Files::ReadLines(record),
              (std::vector<std::string>{"--", "-t Room built", "replaced"}))
        << "one call, title and text as they are";
    {
        Platform::DesktopLocalNotifications restarted(file, notifier);
        restarted.Cancel(4);  // what the game does at its start
        EXPECT_TRUE(restarted.PendingNotifications().empty());
    }
    EXPECT_EQ(Engine::Files::ReadText(file), "[]");
    // Without notify-send the notification goes to the log.
    Platform::DesktopLocalNotifications silent(file, std::nullopt);
    // The delay keeps its default here, and the first poll already shows the notification.
    Platform::LocalNotification n;
    n.id = 4;
    n.title = "Hello";
    n.message = "there";
    silent.SendOnce(n);
    Engine::LogCapture log;
    silent.Poll();
    EXPECT_TRUE(log.Contains("Notification: Hello - there"));
    // A damaged file is dropped.
    Engine::Files::WriteText(file, "{not json");
    // The capture is made before the object that reads the file, so the message is caught whether
    // it comes on construction or on the poll.
    Engine::LogCapture damaged;
    Platform::DesktopLocalNotifications reread(file, std::nullopt);
    reread.Poll();
    EXPECT_TRUE(damaged.Contains("cannot be read"));
    // The damaged content is overwritten with an empty list, so the next start does not meet it
    // again.
    EXPECT_EQ(Engine::Files::ReadText(file), "[]");
}

// Each test asks for the prompt in the running game. LC_ALL is cleared afterwards because the
// language test changes it for the whole process.
class ConsentTest : public QueloTest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
    }
    void TearDown() override {
        ::unsetenv("LC_ALL");
        GameSceneTest::TearDown();
    }
    // The named text must exist in the prompt, as the result is dereferenced without a check.
    static std::string Shown(OrvaneVideoAdHandler& prompt, std::string_view name) {
        return ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(&prompt, name)
            ->GetText();
    }
    // Raises the click event directly, without pointer input, so it reaches the handler even if
    // the button is no longer drawn or enabled.
    static void Press(OrvaneVideoAdHandler& prompt, std::string_view name) {
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(&prompt, name)
            ->onClick.Invoke();
    }
};

TEST_F(ConsentTest, TheLanguageChoosesTheTexts_Table) {
    // The codes follow the texts' own list and not always the locale's language: "sv" gives SE and
    // "ar" gives IR. The region does not matter for German, so de_AT gives DE.
    const struct {
        const char* locale;
        const char* code;
    } cases[] = {{"ar_EG.UTF-8", "IR"},
                 {"ja_JP.UTF-8", "EN"},
                 {"de_AT.UTF-8", "DE"},
                 {"sv_SE.UTF-8", "SE"},
                 {"C", "EN"}};
    const auto entries = OrvaneVideoAdHandler::ReadLanguages(
        *Engine::Resources::LoadText(OrvaneVideoAdHandler::kLanguageResource));
    EXPECT_EQ(entries.size(), 17u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        ::setenv("LC_ALL", c.locale, 1);
        auto* prompt = OrvaneVideoAdHandler::Ask();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->Current().Langcode, c.code);
        EXPECT_EQ(Shown(*prompt, "txt_Notification"), prompt->Current().Notification);
        // Ask returns the prompt that is already there, so it has to be gone before the next
        // locale is tried; otherwise the old language would be checked again.
        prompt->Destroy();
        Frames(1);
    }
    // A code without an entry shows English.
    const auto picked = OrvaneVideoAdHandler::Pick({{"EN", "n", "a", "h"}}, "DE");
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->Langcode, "EN");
    // With neither the wanted code nor English in the list there is nothing to show, and the
    // result is empty.
    EXPECT_FALSE(OrvaneVideoAdHandler::Pick({{"DE", "n", "a", "h"}}, "FR"));
}

TEST_F(ConsentTest, CloseAsksAgainLaterActivateNeverAgain) {
    int activated = 0, closed = 0;
    auto* prompt = OrvaneVideoAdHandler::Ask();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(OrvaneVideoAdHandler::Ask(), prompt) << "one prompt at a time";
    auto a = prompt->Activated.Add([&] { ++activated; });
    auto c = prompt->Closed.Add([&] { ++closed; });
    Press(*prompt, "btn_Close");
    Press(*prompt, "btn_Activate");  // inert after the first choice
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(activated, 0);
    // The default is "false" too, so this holds whether closing stores that value or stores
    // nothing.
    EXPECT_EQ(Engine::Prefs::GetString(OrvaneVideoAdHandler::playerPrefsKey, "false"), "false");
    Frames(12);  // the "Out" animation
    EXPECT_EQ(OrvaneVideoAdHandler::Instance(), nullptr) << "removed after \"Out\"";

    auto* again = OrvaneVideoAdHandler::Ask();
    ASSERT_NE(again, nullptr) << "the next video asks again";
    auto a2 = again->Activated.Add([&] { ++activated; });
    auto c2 = again->Closed.Add([&] { ++closed; });
    Press(*again, "btn_Activate");
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Engine::Prefs::GetString(OrvaneVideoAdHandler::playerPrefsKey, "false"), "true");
    Frames(12);
    EXPECT_EQ(OrvaneVideoAdHandler::Instance(), nullptr);
    // The earlier prompt has been removed by now, so the null comes from the stored consent.
    EXPECT_EQ(OrvaneVideoAdHandler::Ask(), nullptr) << "agreed: no more prompts";
}

TEST_F(ConsentTest, UnreadableTextsCloseThePromptOnItsFirstFrame_Table) {
    // In turn: no text, a list without entries, an entry that lacks its texts, and a complete
    // entry for DE with no English one to fall back on.
    const char* texts[] = {
        "", "[]", R"([{"Langcode": "DE"}])",
        R"([{"Activate": "a", "Langcode": "DE", "Hint": "h", "Notification": "n"}])"};
    // A resource folder with just the prompt's layout and animation, so that its language file can
    // be rewritten without touching the shipped one.
    QueloTest::TempDir root;
    // The resource root is global, so the old one is kept here and set again at the end for the
    // tests that follow.
    const auto shipped = Engine::Resources::Root();
    std::filesystem::create_directories(root.Path() / "OrvaneVideoAdNotification");
    std::filesystem::copy_file(
        shipped / "OrvaneVideoAdNotification/OrvaneVideoAdNotification.json",
        root.Path() / "OrvaneVideoAdNotification/OrvaneVideoAdNotification.json");
    std::filesystem::create_directories(root.Path() / "Animations");
    std::filesystem::copy_file(shipped / "Animations/VideoAdNotification.json",
                               root.Path() / "Animations/VideoAdNotification.json");
    Engine::Resources::SetRoot(root.Path());
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Engine::Files::WriteText(root.Path() / "OrvaneVideoAdNotification/Language.json", text);
        // Without this a text loaded in an earlier round could be used again instead of the one
        // just written.
        Engine::Resources::ClearCache();
        Engine::LogCapture log;
        int closed = 0;
        auto* prompt = OrvaneVideoAdHandler::Ask();
        ASSERT_NE(prompt, nullptr);
        // Ask still returns a prompt for unreadable texts, and it closes only on its first frame,
        // so a handler added now hears the close.
        auto c = prompt->Closed.Add([&] { ++closed; });
        Frames(2);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(OrvaneVideoAdHandler::Instance(), nullptr);
        EXPECT_TRUE(log.Contains("video-ads prompt"));
    }
    Engine::Resources::SetRoot(shipped);
}

TEST_F(ConsentTest, TallScreensMatchTheWidthOrThePromptsSetting_Table) {
    // At 1080 x 2160 the height is twice the width and both canvases change, the plain one to 0
    // and the prompt to its own 0.75. At 1080 x 1920, about 1.78 times, both keep their 1.
    const struct {
        int width, height;
        float plain, prompt;  // the match after the first frame; both start at 1
    } cases[] = {{1080, 2160, 0.0f, 0.75f}, {1080, 1920, 1.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        Engine::Screen::SetSize(c.width, c.height);
        auto& canvas = Engine::SceneObject::Create("canvas_Plain");
        auto& scaler = canvas.AddComponent<Engine::CanvasScaler>();
        scaler.SetMatchWidthOrHeight(1.0f);
        canvas.AddComponent<UIHandler>();
        auto* prompt = OrvaneVideoAdHandler::Ask();
        ASSERT_NE(prompt, nullptr);
        Frames(1);
        EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), c.plain);
        EXPECT_FLOAT_EQ(
            prompt->GetSceneObject().GetComponent<Engine::CanvasScaler>()->MatchWidthOrHeight(),
            c.prompt);
        // Both canvases go before the next size, so each round measures a new prompt and a new
        // scaler that start from 1.
        prompt->Destroy();
        Engine::Destroy(&canvas);
        Frames(1);
    }
}

}  // namespace
