// The pin handler and pin base over a headless interface with the shipped pin templates: the
// scale's easing, replacing and tapping pins, assign mode, processes, automatic collection, the
// template table and the factory's video rule.
#include "support/TestPaths.h"

#include "characters/NPCRecords.h"
#include "commerce/BoosterController.h"
#include "core/game/Game.h"
#include "core/input/PlayerInputEvent.h"
#include "core/resources/SpriteResources.h"
#include "dialogs/VideoPinDialog.h"
#include "engine/anim/AnimComponents.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/log/LogCapture.h"
#include "engine/log/LogType.h"
#include "engine/render/Sprite.h"
#include "engine/reset/ResetList.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiWorld.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "foundation/modules/SaveLoad/MemorySaveStorage.h"
#include "foundation/modules/SaveLoad/SaveLoadAndBackup.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/ProcessFixture.h"
#include "hospital/processes/Treatment.h"
#include "hospital/scene/HospitalRoom.h"
#include "platform/IRewardedAds.h"
#include "platform/RecordingRewardedAds.h"
#include "tutorial/Controller.h"
#include "ui/UiWiring.h"
#include "ui/VideoAdConsent.h"
#include "world_view/Pin.h"
#include "world_view/PinHandler.h"
#include "world_view/cooldown/VideoPinCooldown.h"
#include "world_view/pins/PinFactory.h"
#include "world_view/pins/PinKinds.h"
#include "world_view/pins/PinsWiring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using QueloHospitalMobile::Game;
using QueloHospitalMobile::PinEventArgs;
using namespace QueloHospitalMobile::Hospital::UI;
using Assign = QueloHospitalMobile::Hospital::HospitalRoom::Assign;
using Process = Orvane::Modules::Processes::Process;

/// A handler whose reactions the test chooses: over whom it is, what a tap does, and a journal of
/// what it was asked.
class TestHandler final : public PinHandler {
public:
    // A plain field that Owner() reads on each call, so a test can set it before the object is
    // activated, as Handler() does. It stays Doctor unless told otherwise.
    Owners owner = Owners::Doctor;
    // Null unless PatientHandler() or a table row supplies one, so Record() then reports no
    // character. The handler shares ownership, which keeps the raw pointer from Record() valid
    // while this field holds the record.
    std::shared_ptr<NonPlayerCharacter::NPCData> record;
    /// The tap removes the pin (as a collection does).
    bool clickRemovesPin = false;
    /// New pins are given their look with the handler, as the characters' handlers give them.
    bool customizePins = false;
    // Counts calls of Click(), which stand for collections. A tap that the pin or the handler
    // swallows before that point leaves it unchanged.
    int clicks = 0;
    // Entries are appended in call order and never cleared here. Tests that spawn a pin before the
    // part they check clear it themselves, because spawning already adds a "Customize" entry.
    std::vector<std::string> journal;

    [[nodiscard]] Owners Owner() const override { return owner; }
    [[nodiscard]] NonPlayerCharacter::NPCData* Record() const override { return record.get(); }
    using PinHandler::Tick;

protected:
    // Counts and records first, then removes the pin, so the entry "Click" stands before anything
    // the removal or the later Clicked event may add.
    void Click() override {
        ++clicks;
        journal.push_back("Click");
        if (clickRemovesPin) {
            DestroyCurrentPin();
        }
    }
    // The call is recorded with the kind's number even when customizePins is off. In that case the
    // new pin keeps the look of its template, and tests about other behaviour are not affected by
    // wishes, cooldowns or adverts.
    void CustomizeSpawnedPin(PinTypes kind) override {
        journal.push_back("Customize " + std::to_string(static_cast<int>(kind)));
        if (customizePins) {
            CurrentPin()->Customize(*this);
        }
    }
    // Records only the direction, not the process. Tests with two processes therefore tell them
    // apart by the order of the calls.
    void ListenTo(Process& process, bool listen) override {
        (void)process;
        journal.push_back(listen ? "Listen" : "Leave");
    }
    void ListenToNPCs() override {}
};

// Paths below Prefabs/IngameUI, without the ".json" ending. A new pin kind needs its template here
// as well as a row in the template test, or making that pin fails with PinNotFound.
constexpr const char* kTemplates[] = {
    "Patient/panel_DiseasePin",     "Patient/panel_ActivityPin",   "Patient/panel_EnclosedPin",
    "Patient/panel_AngryPin",       "Patient/panel_PowerPin",      "Patient/panel_BonusPin",
    "Patient/panel_VideoPin",       "Room/Pins/panel_BuildFinPin", "Room/Pins/panel_PharmaEmptyPin",
    "Room/Pins/panel_PharmaFinPin", "Room/Pins/panel_CabinetPin",  "Staff/panel_BreakPin"};

// Besides the process fixture it provides a headless interface, the shipped templates and a
// recorded advert service. The helpers build handlers in that interface, and the tests then drive
// them through ticks, taps and events.
class PinTest : public QueloTest::ProcessTest {
protected:
    // The base fixture is set up first because the rest adds to it. Component types are registered
    // before any test makes a pin from a template.
    void SetUp() override {
        ProcessTest::SetUp();
        Engine::Resources::SetRoot(QueloTest::ResourcesDir());
        Engine::RegisterUiComponents();
        Engine::RegisterAnimComponents();
        QueloHospitalMobile::RegisterInterfaceComponents();
        QueloHospitalMobile::RegisterPinComponents();
        QueloHospitalMobile::InstallPinServices();
        Engine::ComponentRegistry::Instance().Register<TestHandler>("TestHandler");
        for (const char* path : kTemplates) {
            UseShippedTemplate(std::string("Prefabs/IngameUI/") + path);
        }
        // This template lies outside Prefabs/IngameUI, so it can't go through the list above. The
        // rows that ask for consent before an advert need it.
        UseShippedTemplate("OrvaneVideoAdNotification/OrvaneVideoAdNotification");
        // The service receives a pointer to a member of this fixture, so TearDown() must withdraw
        // it before the fixture is destroyed.
        Platform::IRewardedAds::Use(&adverts);
    }
    void TearDown() override {
        // Withdrawn before the base is torn down, while the object behind the pointer still
        // exists.
        Platform::IRewardedAds::Use(nullptr);
        ProcessTest::TearDown();
        // Kept last: if the shared state were reset earlier, the base's teardown would run on
        // state that had already been reset.
        Engine::ResetList::ResetAll();
    }

    // Registers the file's text under the path without ".json", which is the name the factory asks
    // for. A test can take a template away again by erasing that same name.
    void UseShippedTemplate(const std::string& path) {
        std::ifstream in(QueloTest::ResourcesDir() / (path + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        ui.world.AddResource(path, text.str());
    }

    /// A handler on an object scaled `scale`, created (and so hidden) at once.
    TestHandler& Handler(Vector3 scale = {1, 1, 1},
                         PinHandler::Owners owner = PinHandler::Owners::Doctor) {
        // The object is inactive while its scale, component and owner are put in place, and is
        // activated last. The handler thus finds the final scale and owner when it comes alive. A
        // scale set after activation would come too late to count as the template's scale.
        SceneObject& object = ui.Panel("panel_PinHandler", nullptr, {0, 0}, {200, 200}, false);
        object.SetActive(false);
        object.GetTransform().SetLocalScale(scale);
        auto& handler = object.AddComponent<TestHandler>();
        handler.owner = owner;
        object.SetActive(true);
        return handler;
    }
    // The handlers ease by a share per tick, so what matters is the number of calls. The thirtieth
    // of a second is only the argument the event carries.
    static void PreTicks(int n) {
        for (int i = 0; i < n; ++i) {
            Game::PreTick.Raise(1.0f / 30.0f);
        }
    }

    /// A patient handler whose patient is in treatment (or observation).
    TestHandler& PatientHandler(bool inTreatment = true) {
        // The process is added to the patient's own processor rather than attached to the handler.
        // The video rule must therefore find the treatment through the record, and the observation
        // variant differs in nothing but the process type.
        TestHandler& handler = Handler({1, 1, 1}, PinHandler::Owners::Patient);
        auto record = std::make_shared<NonPlayerCharacter::PatientData>();
        std::shared_ptr<Process> process;
        if (inTreatment) {
            process = std::make_shared<QueloHospitalMobile::Processes::Treatment>(600, true);
        } else {
            process = std::make_shared<QueloHospitalMobile::Processes::Observation>(600, 0, true);
        }
        record->Processor().AddProcess(process);
        // The fixture keeps a second owner of the process, so it outlives a handler and record
        // destroyed in the middle of a test.
        processes.push_back(process);
        handler.record = record;
        return handler;
    }
    // A key that was never written reads as an empty text, so a missing key and an empty value
    // both count as not saved.
    [[nodiscard]] bool Saved(const char* key) const {
        return !store->Get<std::string>(key).empty();
    }
    [[nodiscard]] int Count(const char* key) const { return store->Get<int>(key); }

    QueloTest::UiWorld ui;
    // Tests change its answers (on, ready) and read what was asked of it. It is reset by
    // assignment, never replaced by another object, because the installed pointer refers to this
    // member.
    Platform::RecordingRewardedAds adverts;
    std::vector<std::shared_ptr<Process>> processes;
};

// Each tick closes an eighth of the remaining distance, so after n ticks the scale is 1 - 0.875^n:
// 0.125 after one and about 0.9308 after twenty. The twenty-first would give about 0.9394, but by
// then the rest is small enough to be dropped and the scale jumps to 1.
TEST_F(PinTest, TheScaleEasesAFixedShareEachPreTickAndSnapsAtTheEnd) {
    TestHandler& handler = Handler();
    EXPECT_EQ(handler.GetTransform().LocalScale(), Vector3()) << "made hidden";
    handler.SetActive(true);
    struct Case {
        int ticks;  // in all, from the start
        float scale;
    };
    const Case cases[] = {{1, 0.125f}, {20, 0.93082f}, {21, 1.0f}, {30, 1.0f}};
    int done = 0;
    for (const Case& c : cases) {
        // The table holds totals, so only the difference is ticked: 1, then 19, then 1, then 9.
        // The rows must stay in rising order.
        PreTicks(c.ticks - done);
        done = c.ticks;
        const Vector3 s = handler.GetTransform().LocalScale();
        EXPECT_NEAR(s.x, c.scale, 1e-4f) << "after " << c.ticks;
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(s.x, s.z);
    }
    // Compared without a tolerance, since easing alone would approach the target and never reach
    // it.
    EXPECT_EQ(handler.GetTransform().LocalScale(), Vector3(1, 1, 1)) << "snapped exactly";

    // Hiding reverses the easing towards zero instead of switching the object off: one tick takes
    // the scale from 1 to 0.875. The tick is raised with a duration of 0, which shows that the
    // step does not depend on elapsed time.
    handler.SetActive(false);
    Game::TutorialPreTick.Raise(0.0f);
    EXPECT_NEAR(handler.GetTransform().LocalScale().x, 0.875f, 1e-5f)
        << "the tutorial's pre-tick eases too";
    EXPECT_FALSE(handler.IsActive());
}

// The largest scale is shared by the handlers, while each one copies it as its own destination
// when it is shown. The first expectation holds only if no larger scale is left over from an
// earlier test.
TEST_F(PinTest, EveryHandlerGrowsToTheLargestTemplateScaleMetSoFar) {
    TestHandler& small = Handler({1, 1, 1});
    small.SetActive(true);
    EXPECT_EQ(small.ScaleDestination(), Vector3(1, 1, 1));
    TestHandler& large = Handler({2, 1, 1});
    // Creating the larger handler is enough to raise the shared scale; it has not been shown yet.
    EXPECT_EQ(PinHandler::InitialScale(), Vector3(2, 1, 1));
    EXPECT_EQ(small.ScaleDestination(), Vector3(1, 1, 1)) << "until it is shown again";
    // Hiding and showing again makes the first handler take over the new destination (2, 1, 1). No
    // tick passes in between, so its scale is still zero when the easing begins.
    small.SetActive(false);
    small.SetActive(true);
    large.SetActive(true);
    // Well beyond the 21 ticks that easing to 1 takes, so both handlers have snapped and can be
    // compared exactly.
    PreTicks(60);
    EXPECT_EQ(small.GetTransform().LocalScale(), Vector3(2, 1, 1));
    EXPECT_EQ(large.GetTransform().LocalScale(), Vector3(2, 1, 1));
}

TEST_F(PinTest, ANewPinReplacesTheOldOneDestroyedFirst) {
    TestHandler& handler = Handler();
    std::vector<std::string> events;
    // Builds a listener that notes the event and the pin's object name. For "Destroyed" this also
    // requires that the event is raised while the pin and its object can still be read.
    const auto note = [&](const char* what) {
        return [&events, what](PinHandler&, const PinEventArgs& args) {
            events.push_back(std::string(what) + " " + args.Pin()->GetSceneObject().Name());
        };
    };
    Engine::Connection a = PinHandler::Spawned.Add(note("Spawned"));
    Engine::Connection b = PinHandler::Destroyed.Add(note("Destroyed"));
    int created = 0;
    Engine::Connection c = PinFactory::Created.Add([&](Pin&) { ++created; });

    // The second spawn has to remove the first pin before it announces its own. The order of the
    // three events below proves this, and so does the handler never having two current pins.
    handler.SpawnPin(PinTypes::Disease);
    Pin* first = handler.CurrentPin();
    handler.SpawnPin(PinTypes::Activity);

    EXPECT_EQ(events,
              (std::vector<std::string>{"Spawned panel_DiseasePin", "Destroyed panel_DiseasePin",
                                        "Spawned panel_ActivityPin"}));
    // The factory announces each pin it makes, independently of the handler's own Spawned event.
    EXPECT_EQ(created, 2);
    EXPECT_EQ(handler.Current(), PinTypes::Activity);
    ASSERT_NE(handler.CurrentPin(), nullptr);
    EXPECT_NE(handler.CurrentPin(), first);
    // Later siblings are drawn over earlier ones, so the newest pin must be the last child.
    const SceneObject& object = handler.GetSceneObject();
    EXPECT_EQ(&object.GetChild(object.ChildCount() - 1), &handler.CurrentPin()->GetSceneObject())
        << "the new pin is drawn last";
    EXPECT_EQ(handler.journal, (std::vector<std::string>{"Customize 1", "Customize 2"}));

    // This adds the fourth event. The second call finds no pin and must raise nothing, so the
    // count stays at 4.
    handler.DestroyCurrentPin();
    EXPECT_EQ(handler.Current(), PinTypes::Default);
    handler.DestroyCurrentPin();
    EXPECT_EQ(events.size(), 4u) << "nothing more without a pin";
}

// The click may remove the pin, yet listeners still have to learn which pin was tapped. The
// handler must therefore remember the pin before Click() runs and raise Clicked afterwards with
// the remembered one.
TEST_F(PinTest, ClickedFollowsTheClickWithThePinItWasFor) {
    TestHandler& handler = Handler();
    Pin* reported = nullptr;
    Engine::Connection c =
        PinHandler::Clicked.Add([&](PinHandler& sender, const PinEventArgs& args) {
            handler.journal.push_back("Clicked");
            EXPECT_EQ(&sender, &handler);
            reported = args.Pin();
        });

    handler.PerformClick();
    EXPECT_TRUE(handler.journal.empty()) << "no pin: no click, no event";

    handler.SpawnPin(PinTypes::Enclosed);
    Pin* pin = handler.CurrentPin();
    handler.clickRemovesPin = true;
    // Drops the "Customize" entry left by the spawn, so that the journal holds just the tap.
    handler.journal.clear();
    handler.PerformClick();
    EXPECT_EQ(handler.journal, (std::vector<std::string>{"Click", "Clicked"}));
    // Only the pointers are compared, because the handler has already let go of this pin.
    EXPECT_EQ(reported, pin) << "the pin the click removed";
    EXPECT_EQ(handler.Current(), PinTypes::Default);
}

// For these two kinds the button is switched off by a tap that collected something, so a double
// tap collects once. If the pin is still there after the tap, the button stays usable: two taps
// then give two clicks.
TEST_F(PinTest, EnclosedAndBreakPinsAreCollectedOnceAndTriedAgainWhenNothingWasCollected) {
    for (const PinTypes kind : {PinTypes::Enclosed, PinTypes::Break}) {
        for (const bool collects : {true, false}) {
            TestHandler& handler = Handler();
            handler.SpawnPin(kind);
            // Stands for the outcome of the tap: removing the pin means something was collected,
            // keeping it means nothing was.
            handler.clickRemovesPin = collects;
            Engine::Button* button = handler.CurrentPin()->Button();
            ASSERT_NE(button, nullptr);
            button->onClick.Invoke();
            button->onClick.Invoke();
            EXPECT_EQ(handler.clicks, collects ? 1 : 2)
                << "kind " << static_cast<int>(kind)
                << (collects ? " collected" : " not collected");
            EXPECT_EQ(button->Interactable(), !collects);
        }
    }
    // The activity pin is kept by its handler as well, so the contrast lies in the kind of pin and
    // not in whether it was removed.
    TestHandler& handler = Handler();
    handler.SpawnPin(PinTypes::Activity);
    Engine::Button* button = handler.CurrentPin()->Button();
    button->onClick.Invoke();
    button->onClick.Invoke();
    EXPECT_EQ(handler.clicks, 2) << "other pins take every tap";
}

// Both ways of leaving assign mode must give the handler its input back. Each row uses a fresh
// handler, which has no canvas group until Enabled is raised, so the adding of the group is tested
// twice.
TEST_F(PinTest, AssignModeHoldsTheHandlersCanvasGroupOffUntilItEnds) {
    struct Case {
        const char* end;
        QueloHospitalMobile::Hospital::HospitalRoom::Assign::AssignEvent* event;
    };
    const Case cases[] = {{"Disabled", &Assign::Disabled}, {"Aborted", &Assign::Aborted}};
    for (const Case& c : cases) {
        TestHandler& handler = Handler();
        Assign::Enabled.Raise();
        auto* group = handler.GetComponent<Engine::CanvasGroup>();
        ASSERT_NE(group, nullptr) << "added when missing";
        EXPECT_FALSE(group->Interactable());
        EXPECT_FALSE(group->BlocksRaycasts());
        c.event->Raise();
        EXPECT_TRUE(group->Interactable()) << c.end;
        EXPECT_TRUE(group->BlocksRaycasts()) << c.end;
    }
    // With listening turned off, Enabled must not even add the group. That also shows the group
    // comes from the event and not from creating the handler.
    TestHandler& gone = Handler();
    gone.ListenToAssignMode(false);
    Assign::Enabled.Raise();
    EXPECT_EQ(gone.GetComponent<Engine::CanvasGroup>(), nullptr) << "not listening";
}

// Attaching and detaching twice must be harmless, since ListenTo() would otherwise subscribe twice
// or leave twice. Five calls give three entries: listen to the first, listen to the second, leave
// the second.
TEST_F(PinTest, ProcessesAttachOnceAndEveryNewPinFollowsThemInOrder) {
    TestHandler& handler = Handler();
    auto first = std::make_shared<QueloHospitalMobile::Processes::Observation>(60, 0, false);
    auto second = std::make_shared<QueloHospitalMobile::Processes::Treatment>(60, false);
    handler.AttachTo(*first);
    handler.AttachTo(*first);
    handler.AttachTo(*second);
    handler.DetachFrom(*second);
    handler.DetachFrom(*second);
    EXPECT_EQ(handler.journal, (std::vector<std::string>{"Listen", "Listen", "Leave"}));
    EXPECT_TRUE(handler.IsAttachedTo(*first));
    EXPECT_FALSE(handler.IsAttachedTo(*second));

    // The second process is attached anew and so comes after the first. A new pin receives both in
    // that order.
    handler.AttachTo(*second);
    handler.SpawnPin(PinTypes::Activity);
    Pin* pin = handler.CurrentPin();
    EXPECT_EQ(pin->GetProcesses(), (std::vector<Process*>{first.get(), second.get()}));
    handler.DestroyCurrentPin();
    // Lets the removal of the pin run its course before the check, so a late detach by the pin
    // would show up here.
    ui.Step();
    EXPECT_TRUE(handler.IsAttachedTo(*first) && handler.IsAttachedTo(*second))
        << "the handler keeps its processes for the next pin";
}

// A charge may go only together with a collection. The power pin and the replaced pin both leave
// the two charges untouched, and without a booster nothing is collected at all.
TEST_F(PinTest, AutoCollectTakesAChargeOnlyForTheActivityPinItCollects_Table) {
    using QueloHospitalMobile::Boosters::BoosterController;
    using QueloHospitalMobile::Boosters::BoosterData;
    using QueloHospitalMobile::Boosters::Boosts;
    struct Case {
        const char* name;
        PinTypes kind;
        int charges;    // of the booster added first; 0: none
        bool replaced;  // the pin is no longer its handler's
        bool collected;
        int chargesLeft;  // -1: no booster left
    };
    const Case cases[] = {
        {"activity pin", PinTypes::Activity, 2, false, true, 1},
        {"last charge", PinTypes::Activity, 1, false, true, -1},
        {"power pin", PinTypes::Power, 2, false, false, 2},
        {"no booster", PinTypes::Activity, 0, false, false, -1},
        {"replaced pin", PinTypes::Activity, 2, true, false, 2},
    };
    for (const Case& c : cases) {
        auto& boosters = BoosterController::Instance();
        if (c.charges > 0) {
            // A booster's uses come from the constants table.
            LoadConstants({{"AutoPinBoostNumber", c.charges}});
            boosters.Add(BoosterData(Boosts::AutoPin));
        }
        TestHandler& handler = Handler();
        handler.SpawnPin(c.kind);
        Pin* pin = handler.CurrentPin();
        if (c.replaced) {
            pin->GetSceneObject().SetParent(nullptr);  // still alive, no longer current
            handler.SpawnPin(PinTypes::Enclosed);
        }
        // Called directly with the pin, so the handler has to be worked out from the pin. In the
        // replaced row the handler's current pin is another one, and neither pin may be collected.
        PinHandler::AutoCollect(*pin);
        EXPECT_EQ(handler.clicks, c.collected ? 1 : 0) << c.name;
        int left = -1;
        // Counts the charges by using them up one at a time. With 2 charges and one spent, a
        // single round leaves 1; after the last charge the booster is no longer active, the loop
        // never runs and the result stays -1. Emptying the booster also lets the next row start
        // without one.
        for (int used = 0; boosters.HasActive(Boosts::AutoPin); ++used) {
            ASSERT_TRUE(boosters.Reduce(Boosts::AutoPin, 1));
            left = used + 1;
        }
        EXPECT_EQ(left, c.chargesLeft) << c.name;
    }
}

// The wish is picked anew for each pin, so the test makes many and checks two things: each picture
// belongs to the owner's own list, and each entry of that list turns up.
TEST_F(PinTest, AnActivityPinShowsAWishOfItsPatientOrDoctor_Table) {
    auto& sprites = SpriteResources::Instance();
    struct Case {
        PinHandler::Owners owner;
        std::vector<std::string_view> wishes;
    };
    const Case cases[] = {
        {PinHandler::Owners::Patient,
         {ActivityPin::patientWishes.begin(), ActivityPin::patientWishes.end()}},
        {PinHandler::Owners::Doctor,
         {ActivityPin::doctorWishes.begin(), ActivityPin::doctorWishes.end()}},
    };
    for (const Case& c : cases) {
        std::set<std::string_view> seen;
        // The number of rounds must stay well above the length of the longer list. Adding many
        // wishes calls for more rounds, or one may fail to appear.
        for (int i = 0; i < 40; ++i) {
            TestHandler& handler = Handler({1, 1, 1}, c.owner);
            handler.customizePins = true;
            handler.SpawnPin(PinTypes::Activity);
            Engine::Image* icon = handler.CurrentPin()->Icon();
            ASSERT_NE(icon, nullptr);
            const auto shown = icon->GetSprite();
            // Finds the wish by looking up the sprite of each path and comparing it with the one
            // shown. This relies on the same path giving the same sprite each time.
            const auto wish =
                std::find_if(c.wishes.begin(), c.wishes.end(),
                             [&](std::string_view w) { return sprites.GetFromPath(w) == shown; });
            ASSERT_NE(wish, c.wishes.end()) << "a wish of its own kind";
            seen.insert(*wish);
            const auto* rect = icon->GetSceneObject().GetComponent<Engine::RectTransform>();
            EXPECT_EQ(rect->SizeDelta().x, shown->GetRect().width) << "sized to the picture";
            Engine::Destroy(&handler.GetSceneObject());
        }
        EXPECT_EQ(seen.size(), c.wishes.size()) << "every wish comes up in 40 pins";
    }
    // The pin is made by the factory directly, so it still shows the template's picture.
    // Customising it for a room must leave that picture alone, although the pin is of the kind
    // that shows wishes.
    TestHandler& room = Handler({1, 1, 1}, PinHandler::Owners::Room);
    Pin& pin = PinFactory::InstantiatePin(PinTypes::Activity, &room.GetTransform());
    const auto before = pin.Icon()->GetSprite();
    pin.Customize(room);
    EXPECT_EQ(pin.Icon()->GetSprite(), before) << "a room's handler shows no wish";
}

// Checks the link between three things that can drift apart: the factory's table, the class named
// in each template and the child names by which a pin finds its parts.
TEST_F(PinTest, EveryTemplateCarriesItsPinClassAndNamedChildren) {
    struct Row {
        PinTypes kind;
        // The exact class, not a base: one class may serve two kinds, as PharmaPin does for the
        // empty and the ready pharmacy.
        std::type_index pinClass;
        const char* name;
        bool underlay;
        bool icon;
    };
    const Row rows[] = {
        {PinTypes::Disease, typeid(DiseasePin), "panel_DiseasePin", true, true},
        {PinTypes::Activity, typeid(ActivityPin), "panel_ActivityPin", true, true},
        {PinTypes::Enclosed, typeid(EnclosedPin), "panel_EnclosedPin", true, false},
        {PinTypes::Angry, typeid(AngryPin), "panel_AngryPin", true, false},
        {PinTypes::Power, typeid(PowerPin), "panel_PowerPin", true, false},
        {PinTypes::Bonus, typeid(BonusPin), "panel_BonusPin", true, false},
        {PinTypes::Video, typeid(VideoPin), "panel_VideoPin", true, false},
        {PinTypes::BuildReady, typeid(RoomFinPin), "panel_BuildFinPin", true, false},
        {PinTypes::PharmaEmpty, typeid(PharmaPin), "panel_PharmaEmptyPin", true, false},
        {PinTypes::PharmaReady, typeid(PharmaPin), "panel_PharmaFinPin", true, false},
        {PinTypes::CabinetReady, typeid(CabinetPin), "panel_CabinetPin", true, false},
        {PinTypes::Break, typeid(BreakPin), "panel_BreakPin", true, false},
    };
    // Stops the test on a mismatch, because the loop uses the row number as an index into the
    // factory's table. The rows must stand in the table's order.
    ASSERT_EQ(PinFactory::Entries().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        EXPECT_EQ(PinFactory::Entries()[i].Type, row.kind) << "table order, row " << i;
        Pin& pin = PinFactory::InstantiatePin(row.kind);
        // Applied to a reference, typeid gives the class of the actual object, so a template that
        // carries only the base class would fail here.
        EXPECT_EQ(std::type_index(typeid(pin)), row.pinClass) << row.name;
        EXPECT_EQ(pin.GetSceneObject().Name(), row.name);
        EXPECT_NE(pin.Button(), nullptr) << row.name;
        EXPECT_EQ(pin.Underlay() != nullptr, row.underlay) << row.name;
        EXPECT_EQ(pin.Icon() != nullptr, row.icon) << row.name;
        if (pin.Underlay() != nullptr) {
            EXPECT_NE(pin.Underlay()->GetSceneObject().Name().find("panel_"), std::string::npos);
        }
        if (row.kind == PinTypes::CabinetReady) {
            EXPECT_NE(pin.GetSceneObject().FindChild("img_MedIcon"), nullptr);
        }
        Engine::Destroy(&pin.GetSceneObject());
    }
    // A kind without a table entry is a wrong argument and gives a different exception from a
    // known kind whose template is missing.
    EXPECT_THROW((void)PinFactory::InstantiatePin(PinTypes::Default), std::invalid_argument);
}

// A pin is already present when the failing spawn begins. Because the old pin is removed before
// the new one is made, the failure leaves none, and the handler must report Default rather than
// the kind it failed to make.
TEST_F(PinTest, AMissingTemplateFailsNamingItsPathAndLeavesTheHandlerWithoutAPin) {
    // Takes back what SetUp() registered for this one path.
    ui.world.resources.erase("Prefabs/IngameUI/Patient/panel_PowerPin");
    TestHandler& handler = Handler();
    handler.SpawnPin(PinTypes::Disease);
    // Caught by hand instead of with EXPECT_THROW, because the message must name the path.
    try {
        handler.SpawnPin(PinTypes::Power);
        ADD_FAILURE() << "no failure";
    } catch (const PinFactory::PinNotFound& e) {
        EXPECT_STREQ(e.what(), "Pin with path Prefabs/IngameUI/Patient/panel_PowerPin not found!");
    }
    EXPECT_EQ(handler.Current(), PinTypes::Default);
    EXPECT_EQ(handler.CurrentPin(), nullptr);
    EXPECT_TRUE(ui.world.log.Contains("Prefabs/IngameUI/Patient/panel_PowerPin"))
        << "the resource loader logs the missing template";
}

// The rule has several conditions: a patient in treatment, an activity pin, adverts on, no
// tutorial, a passed cooldown and room under the limit. Most rows change a single condition from a
// setting that would give a video pin.
TEST_F(PinTest, APatientsActivityPinInTreatmentBecomesAVideoPinUnderTheRule_Table) {
    // Must outlive the table, which keeps a pointer into this text. The fixed times in the table
    // rely on the test clock standing at noon of the day they name: 12:00:01 is still running
    // while 11:59:59 has passed.
    const std::string now = Engine::UtcText(Engine::Clock::UtcNow());
    enum class Over { Treatment, Observation, Doctor, Room };
    struct Case {
        const char* name;
        Over over;
        const char* cooldown;  // nullptr: never saved
        std::size_t rooms;
        int videoPins;  // already shown
        bool tutorial;
        bool advertsOn;
        PinTypes kind;
        bool video;
        // Shows how far the check got. For a patient in treatment the key exists afterwards even
        // when nothing was saved and no video pin came, as in the tutorial row, so looking at the
        // cooldown creates it. Observation, doctor and room never reach that point.
        bool keyRead;  // the saved key exists afterwards
    };
    const Case cases[] = {
        {"no cooldown saved yet", Over::Treatment, nullptr, 8, 0, false, true, PinTypes::Activity,
         true, true},
        {"cooldown passed", Over::Treatment, "2026-01-01T11:00:00Z", 8, 0, false, true,
         PinTypes::Activity, true, true},
        {"cooldown ends now", Over::Treatment, now.c_str(), 8, 0, false, true, PinTypes::Activity,
         true, true},
        {"cooldown running", Over::Treatment, "2026-01-01T12:00:01Z", 8, 0, false, true,
         PinTypes::Activity, false, true},
        {"older save, passed", Over::Treatment, "1/1/2026 11:59:59 AM", 8, 0, false, true,
         PinTypes::Activity, true, true},
        {"older save, running", Over::Treatment, "01.01.2026 13:00:00", 8, 0, false, true,
         PinTypes::Activity, false, true},
        {"unreadable", Over::Treatment, "soon", 8, 0, false, true, PinTypes::Activity, true, true},
        {"8 rooms, one shown", Over::Treatment, nullptr, 8, 1, false, true, PinTypes::Activity,
         false, true},
        {"9 rooms, one shown", Over::Treatment, nullptr, 9, 1, false, true, PinTypes::Activity,
         true, true},
        {"9 rooms, two shown", Over::Treatment, nullptr, 9, 2, false, true, PinTypes::Activity,
         false, true},
        {"tutorial", Over::Treatment, nullptr, 8, 0, true, true, PinTypes::Activity, false, true},
        {"adverts off", Over::Treatment, nullptr, 8, 0, false, false, PinTypes::Activity, false,
         true},
        {"power pin", Over::Treatment, nullptr, 8, 0, false, true, PinTypes::Power, false, true},
        {"disease pin", Over::Treatment, nullptr, 8, 0, false, true, PinTypes::Disease, false,
         true},
        {"observation", Over::Observation, nullptr, 8, 0, false, true, PinTypes::Activity, false,
         false},
        {"doctor", Over::Doctor, nullptr, 8, 0, false, true, PinTypes::Activity, false, false},
        {"room", Over::Room, nullptr, 8, 0, false, true, PinTypes::CabinetReady, false, false},
    };
    for (const Case& c : cases) {
        store->Clear();
        if (c.cooldown != nullptr) {
            store->Set<std::string>(VideoPinCooldown::kKey, c.cooldown);
        }
        PinFactory::TowerRooms = [&c] { return c.rooms; };
        adverts.on = c.advertsOn;
        std::vector<Pin*> shown;
        for (int i = 0; i < c.videoPins; ++i) {
            // These pins come straight from the factory and are not customised. They count towards
            // the limit but start no cooldown, which the row with 9 rooms and one shown depends
            // on.
            shown.push_back(&PinFactory::InstantiatePin(PinTypes::Video));
        }
        Tutorial::Controller::Instance().SetActiveForTests(c.tutorial);

        TestHandler* handler = nullptr;
        switch (c.over) {
            case Over::Treatment:
            case Over::Observation:
                handler = &PatientHandler(c.over == Over::Treatment);
                break;
            case Over::Doctor:
                handler = &Handler({1, 1, 1}, PinHandler::Owners::Doctor);
                handler->record = PatientHandler().record;  // in treatment, but not a patient's
                break;
            case Over::Room:
                handler = &Handler({1, 1, 1}, PinHandler::Owners::Room);
                break;
        }
        handler->SpawnPin(c.kind);
        ASSERT_NE(handler->CurrentPin(), nullptr) << c.name;
        // The class has to be asked for, because Current() keeps reporting the kind that was
        // requested: a video pin in place of an activity pin still answers Activity.
        EXPECT_EQ(dynamic_cast<VideoPin*>(handler->CurrentPin()) != nullptr, c.video) << c.name;
        EXPECT_EQ(handler->Current(), c.kind) << c.name << ": the kind asked for";
        EXPECT_EQ(Saved(VideoPinCooldown::kKey), c.keyRead) << c.name;

        Tutorial::Controller::Instance().SetActiveForTests(false);
        // Pins left alive would count towards the next row's limit. The step after these removals
        // lets them take effect before the next row begins.
        for (Pin* pin : shown) {
            Engine::Destroy(&pin->GetSceneObject());
        }
        Engine::Destroy(&handler->GetSceneObject());
        ui.Step();
    }
    // Together with the rows above, these values fit one video pin for each eight rooms begun, and
    // at least one: 0 and 8 rooms give 1, 9 and 16 give 2, and 17 gives 3.
    EXPECT_EQ(PinFactory::MaximumVideoPins(0), 1);
    EXPECT_EQ(PinFactory::MaximumVideoPins(16), 2);
    EXPECT_EQ(PinFactory::MaximumVideoPins(17), 3);
}

// Here customizePins is on, unlike in the table above, because giving the pin its look is part of
// what is tested. The saved end of the cooldown, the trigger and the advert service are then
// checked together.
TEST_F(PinTest, AVideoPinStartsTheNextCooldownAndFollowsTheAdvertsReadiness) {
    TestHandler& handler = PatientHandler();
    handler.customizePins = true;
    // Forgets triggers set while the patient was being made, so the list below holds those of the
    // spawn alone.
    store->triggers.clear();
    handler.SpawnPin(PinTypes::Activity);
    auto* pin = dynamic_cast<VideoPin*>(handler.CurrentPin());
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(store->Get<std::string>(VideoPinCooldown::kKey),
              Engine::UtcText(Engine::Clock::UtcNow() + std::chrono::seconds(1800)))
        << "\"VideoPinCoolDown\" seconds from its appearance";
    EXPECT_EQ(store->triggers, (std::vector<std::string>{"VideoPinCooldownEnd"}));
    EXPECT_EQ(adverts.initialized.size(), 1u);

    // The same request now gives an ordinary pin, since the end saved a moment ago lies 1800
    // seconds ahead of the clock.
    handler.SpawnPin(PinTypes::Activity);
    EXPECT_EQ(dynamic_cast<VideoPin*>(handler.CurrentPin()), nullptr) << "within the cooldown";
    EXPECT_NE(dynamic_cast<ActivityPin*>(handler.CurrentPin()), nullptr);

    // Removing the key counts as a passed cooldown, so the next request gives a video pin again
    // without moving the clock.
    store->Clear();
    handler.SpawnPin(PinTypes::Activity);
    pin = dynamic_cast<VideoPin*>(handler.CurrentPin());
    ASSERT_NE(pin, nullptr);
    adverts.ready = false;
    // The button follows the advert's readiness when the interface is stepped, not at the moment
    // the flag changes.
    ui.Step();
    EXPECT_FALSE(pin->Button()->Interactable()) << "no advert ready";
    adverts.ready = true;
    ui.Step();
    EXPECT_TRUE(pin->Button()->Interactable());
}

// A tap may first ask for consent, first open the dialog, or go directly to the advert. Agreeing
// starts the advert, declining puts an ordinary pin in place, and only an advert watched to its
// end collects.
TEST_F(PinTest, AVideoPinsTapLeadsThroughConsentOrDialogToTheAdvert_Table) {
    using Platform::AdResult;
    using QueloHospitalMobile::Events::PlayerInputEvent;
    enum class Ask { Consent, Dialog, Nothing };
    enum class Then { Agree, Decline, NoAdvertAtShow, PinGoesUnderDialog, PinGoesDuringAdvert };
    struct Case {
        const char* name;
        Ask ask;
        Then then;
        AdResult result;  // when an advert shows to its end
        int clicks;       // the handler's collections
        // Goes up once an advert has been shown, even if it was skipped or failed, and even if the
        // pin vanished meanwhile. Declining, or having no advert at that moment, leaves it at 0.
        int videos;       // "CollectedVideoPins"
        bool replaced;    // an ordinary activity pin took its place
    };
    const Case cases[] = {
        {"consent, watched", Ask::Consent, Then::Agree, AdResult::Finished, 1, 1, false},
        {"consent, skipped", Ask::Consent, Then::Agree, AdResult::Skipped, 0, 1, false},
        {"consent, failed", Ask::Consent, Then::Agree, AdResult::Failed, 0, 1, false},
        {"consent declined", Ask::Consent, Then::Decline, AdResult::Finished, 0, 0, true},
        {"dialog, watched", Ask::Dialog, Then::Agree, AdResult::Finished, 1, 1, false},
        {"dialog declined", Ask::Dialog, Then::Decline, AdResult::Finished, 0, 0, true},
        {"straight to the advert", Ask::Nothing, Then::Agree, AdResult::Finished, 1, 1, false},
        {"no advert at Show", Ask::Consent, Then::NoAdvertAtShow, AdResult::Finished, 0, 0, true},
        {"gone under the dialog", Ask::Dialog, Then::PinGoesUnderDialog, AdResult::Finished, 0, 0,
         false},
        {"gone during the advert", Ask::Nothing, Then::PinGoesDuringAdvert, AdResult::Finished, 0,
         1, false},
    };
    Engine::Prefs::SetString(Orvane::OrvaneVideoAdHandler::playerPrefsKey, "false");
    // One dialog serves all rows, so each row must leave it closed for the next.
    SceneObject& dialogObject = ui.Panel("dialog_VideoPin", nullptr, {0, 0}, {400, 300});
    auto& dialog = dialogObject.AddComponent<QueloHospitalMobile::UI::VideoPinDialog>();
    ui.Step();
    for (const Case& c : cases) {
        store->Clear();
        // Two separate settings choose the path. Consent is asked for while this one is "false";
        // the dialog opens when consent is given and the "don't show again" setting is "false".
        // With both "true" the tap goes straight to the advert. The consent rows keep the dialog
        // off, so nothing is asked twice.
        Engine::Prefs::SetString(Orvane::OrvaneVideoAdHandler::playerPrefsKey,
                                 c.ask == Ask::Consent ? "false" : "true");
        store->Set<std::string>(std::string(VideoPin::kDontShowAgain),
                                c.ask == Ask::Dialog ? "false" : "true");
        // Resets the recorder in place. Its address stays the same, so the pointer installed in
        // SetUp() remains valid.
        adverts = Platform::RecordingRewardedAds();
        PlayerInputEvent::SetBlocked("Dialog", false);
        TestHandler& handler = PatientHandler();
        handler.customizePins = true;
        handler.SpawnPin(PinTypes::Activity);
        auto* pin = dynamic_cast<VideoPin*>(handler.CurrentPin());
        ASSERT_NE(pin, nullptr) << c.name;
        // Made anew for each row, so a failure logged in an earlier row can't satisfy the check
        // below.
        Engine::LogCapture log;

        pin->Button()->onClick.Invoke();
        EXPECT_EQ(PlayerInputEvent::IsBlocked(VideoPin::kInputReason), c.ask == Ask::Nothing)
            << c.name << ": held from the advert's start only";
        auto* consent = Orvane::OrvaneVideoAdHandler::Instance();
        // Stops the test on a mismatch, as the consent box is used through this pointer further
        // down.
        ASSERT_EQ(consent != nullptr, c.ask == Ask::Consent) << c.name;
        EXPECT_EQ(dialog.IsOpen(), c.ask == Ask::Dialog) << c.name;
        // The dialog stays open while its pin is removed. Agreeing afterwards must start no advert
        // and must not bring up a replacement pin.
        if (c.then == Then::PinGoesUnderDialog) {
            handler.DestroyCurrentPin();
            ui.Step();
        }
        if (c.then == Then::NoAdvertAtShow) {
            adverts.ready = false;  // ready at the tap, gone when the player agrees
        }
        if (c.ask == Ask::Consent) {
            c.then == Then::Decline ? consent->OnClickedClose() : consent->OnClickedActivate();
        } else if (c.ask == Ask::Dialog) {
            c.then == Then::Decline ? dialog.OnClickedClose() : dialog.OnClickedShow();
        }
        // Whatever path led here, input has to be held exactly while an advert is pending. If none
        // started, it must be free at once.
        const bool showing = adverts.Pending();
        EXPECT_EQ(PlayerInputEvent::IsBlocked(VideoPin::kInputReason), showing) << c.name;
        // Another reason for blocking is set first. The vanishing pin must release its own hold
        // without waiting for the advert's answer, and must leave the other one alone.
        if (c.then == Then::PinGoesDuringAdvert) {
            PlayerInputEvent::SetBlocked("Dialog", true);
            handler.DestroyCurrentPin();
            ui.Step();
            EXPECT_FALSE(PlayerInputEvent::IsBlocked(VideoPin::kInputReason)) << c.name;
            EXPECT_TRUE(PlayerInputEvent::IsBlocked("Dialog")) << c.name << ": not ours to free";
        }
        // Also called when no advert is pending, in which case the expectations below show that
        // nothing changes. In the row where the pin went during the advert, the answer arrives
        // after its pin is gone.
        adverts.Answer(c.result);
        ui.Step();

        EXPECT_FALSE(PlayerInputEvent::IsBlocked(VideoPin::kInputReason)) << c.name;
        EXPECT_EQ(handler.clicks, c.clicks) << c.name;
        EXPECT_EQ(Count("CollectedVideoPins"), c.videos) << c.name;
        Pin* now = handler.CurrentPin();
        // Replaced means that there is a pin and it is not a video pin. Having no pin at all is
        // the separate result checked next.
        EXPECT_EQ(now != nullptr && dynamic_cast<VideoPin*>(now) == nullptr, c.replaced) << c.name;
        if (!c.replaced) {
            EXPECT_EQ(now, nullptr) << c.name << ": the video pin is gone, nothing in its place";
        }
        // Only a failed advert is logged. The second condition makes sure the advert was really
        // started, since a row that never reached it has no failure to report.
        EXPECT_EQ(log.Contains("[VideoPin : The ad failed to be shown.]"),
                  c.result == AdResult::Failed && c.videos == 1)
            << c.name;
        PlayerInputEvent::SetBlocked("Dialog", false);
        // Clears a consent box that is still there, so the next row's check for its presence sees
        // only what that row's tap created.
        if (auto* left = Orvane::OrvaneVideoAdHandler::Instance()) {
            left->Destroy();
        }
        Engine::Destroy(&handler.GetSceneObject());
        ui.Step();
    }
}

// A broken value must not block video pins for good, so it counts as passed. The warning is given
// once, not at each look, and a readable value arms it again.
TEST_F(PinTest, AnUnreadableCooldownHasPassedAndIsLoggedOnceUntilWrittenAgain) {
    namespace Cooldown = QueloHospitalMobile::Hospital::UI::VideoPinCooldown;
    const auto now = Engine::Clock::UtcNow();
    const auto warnings = [this] { return ui.world.log.Count(Engine::LogType::Warning); };
    store->Set<std::string>(Cooldown::kKey, "tomorrow");
    // Warnings are counted from here, so those logged during setup do not matter.
    const std::size_t before = warnings();
    EXPECT_TRUE(Cooldown::HasPassed(*store, now));
    EXPECT_TRUE(Cooldown::HasPassed(*store, now));
    EXPECT_EQ(warnings() - before, 1u);
    // The written end lies ten seconds ahead: not passed now, but passed at exactly that moment,
    // so the end itself belongs to the passed side.
    Cooldown::Write(*store, now + std::chrono::seconds(10));
    EXPECT_FALSE(Cooldown::HasPassed(*store, now));
    EXPECT_TRUE(Cooldown::HasPassed(*store, now + std::chrono::seconds(10))) << "at its end";
    // The same broken text as before is warned about again. What silences the repeat is therefore
    // not the text alone, as the good value read in between has cleared it.
    store->Set<std::string>(Cooldown::kKey, "tomorrow");
    EXPECT_TRUE(Cooldown::HasPassed(*store, now));
    EXPECT_EQ(warnings() - before, 2u) << "logged again after a good value";
}

// Needs no fixture, because parsing works on the text alone, without store, clock or interface.
TEST(VideoPinCooldown, ReadsTheWrittenFormAndTheOlderDeviceForms_Table) {
    using namespace std::chrono;
    // Builds the expected moment from a calendar day plus a time of day, independently of the
    // parser.
    const auto at = [](int y, unsigned mo, unsigned d, int h, int mi, int s) {
        return Engine::UtcTime{sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s}};
    };
    struct Case {
        const char* text;
        // Empty for a text that can't be read; the parser reports this by its result and not by an
        // exception.
        std::optional<Engine::UtcTime> moment;
    };
    // With slashes, AM or PM decides the order: with it the month comes first, without it the day
    // does, so 12/28 without a marker is refused for lack of a 28th month. On the twelve-hour
    // clock 12 AM is hour 0 and 12 PM is hour 12, while hours 0 and 13 are refused. Fractions of a
    // second are dropped. Days that don't exist, hour 24, missing seconds and trailing characters
    // give no value.
    const Case cases[] = {
        {"2026-12-28T10:15:07Z", at(2026, 12, 28, 10, 15, 7)},
        {"2026-12-28T10:15:07", at(2026, 12, 28, 10, 15, 7)},
        {"2026-12-28T10:15:07.250Z", at(2026, 12, 28, 10, 15, 7)},
        {"12/28/2026 9:05:03 AM", at(2026, 12, 28, 9, 5, 3)},
        {"12/28/2026 12:05:03 AM", at(2026, 12, 28, 0, 5, 3)},
        {"1/2/2026 12:00:00 PM", at(2026, 1, 2, 12, 0, 0)},
        {"1/2/2026 11:59:59 PM", at(2026, 1, 2, 23, 59, 59)},
        {"28.12.2026 21:05:03", at(2026, 12, 28, 21, 5, 3)},
        {"28/12/2026 21:05:03", at(2026, 12, 28, 21, 5, 3)},
        {"28-12-2026 21:05:03", at(2026, 12, 28, 21, 5, 3)},
        {"29.02.2028 00:00:00", at(2028, 2, 29, 0, 0, 0)},
        {"", std::nullopt},
        {"garbage", std::nullopt},
        {"29.02.2027 00:00:00", std::nullopt},
        {"2026-13-01T00:00:00Z", std::nullopt},
        {"2026-12-28T24:00:00Z", std::nullopt},
        {"12/28/2026 13:05:03 PM", std::nullopt},
        {"12/28/2026 0:05:03 AM", std::nullopt},
        {"12/28/2026 09:05:03", std::nullopt},
        {"28.12.2026 21:05", std::nullopt},
        {"2026-12-28T10:15:07Zjunk", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QueloHospitalMobile::Hospital::UI::VideoPinCooldown::Parse(c.text), c.moment)
            << '"' << c.text << '"';
    }
}

}  // namespace
