// The room modes in the scene "Game": assign mode's state and its taps, build mode's refusals,
// the swap's choice of rooms and the swap itself, the camera flag, and taps on nothing.
#include "support/TowerRooms.h"

#include "characters/Doctor.h"
#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/controller/GameSceneFixture.h"
#include "core/controller/StartUpModules.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Room.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/io/Prefs.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Screen.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoom.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalLevel;
using QueloHospitalMobile::Hospital::HospitalRoom;
namespace Data = QueloHospitalMobile::Hospital::Data;
namespace Prototype = QueloHospitalMobile::Prototype;
using Assign = HospitalRoom::Assign;
using Build = HospitalRoom::Build;
using Swap = HospitalRoom::Swap;

// Fixture that starts the game and keeps a running log of mode events. A test acts through the
// static mode classes or through `hand`, then compares what TakeEvents() returns with the exact
// names it expects, so both missing and extra events fail, and so does a wrong order.
class RoomModesTest : public QueloTest::GameSceneTest {
protected:
    // The subscriptions come after the game is running and a frame has passed, so nothing raised
    // during loading reaches the log. A fatal failure in here keeps the test body from running.
    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        Frames(1);
        // Builds a handler that appends a fixed name. The name is captured by value because the
        // parameter is gone by the time the event fires.
        const auto log = [this](std::string name) {
            return [this, name] { events.push_back(name); };
        };
        connections.push_back(Assign::Enabled.Add(log("assign on")));
        connections.push_back(Assign::Disabled.Add(log("assign done")));
        connections.push_back(Assign::Aborted.Add(log("assign aborted")));
        connections.push_back(Swap::Selected.Add(log("selected")));
        connections.push_back(Swap::FinishedSelection.Add(log("finished")));
        // Logged with the character's name into the same list as the mode events, so a test can
        // check that a character's end comes before "assign done" or "assign aborted".
        connections.push_back(
            NonPlayerCharacter::NPC::AssignEnd.Add([this](NonPlayerCharacter::NPC& npc) {
                events.push_back("end " + npc.Data()->Name());
            }));
    }
    // Looked up at each call and dereferenced directly, so it is usable only while a hospital is
    // active, which SetUp() arranges.
    static QueloHospitalMobile::Hospital::Hospital& Tower() {
        return *HospitalController::Instance()->Active();
    }
    // Floors count from 1 here and in the room records, while Levels() counts from 0: Floor(2) is
    // Levels().at(1).
    static HospitalLevel& Floor(int index) { return *Tower().Levels().at(index - 1); }
    /// A finished room of that id on a side of floor `index` (a new floor when it is one more).
    static HospitalRoom& Place(int index, bool left, const std::string& id) {
        // The helper takes the index from 0, so floor 2 is passed as 1. The view is then looked up
        // on the floor, which is how a test gets the scene's room and not just its record.
        QueloTest::TowerRooms::Place(Tower(), static_cast<std::size_t>(index - 1), left, id);
        HospitalRoom* view = left ? Floor(index).Left() : Floor(index).Right();
        EXPECT_NE(view, nullptr) << id;
        return *view;
    }
    // Finds the empty slot by floor and side among the tower's placeholders. Returns null when
    // that side has none, so callers assert on the result first.
    static HospitalRoom* Placeholder(const HospitalLevel& floor, bool left) {
        for (HospitalRoom* room : Tower().Placeholders()) {
            if (room->Level() == &floor && room->Data()->IsLeft() == left) {
                return room;
            }
        }
        return nullptr;
    }
    // Means whatever room is on the right of floor 1 at the moment of the call. After a swap that
    // is another room, so the swap tests take the reference beforehand.
    static HospitalRoom& Practice() { return *Floor(1).Right(); }
    // The first character held by the room that Practice() finds, so it too has to be fetched
    // before a swap moves that room.
    static std::shared_ptr<NonPlayerCharacter::NPCData> StartingDoctor() {
        return Practice().Holder()->AllNPCs().at(0);
    }
    // Looks through the characters and runs one frame between looks, up to 300 frames, until a
    // patient has appeared. Returns null if none comes, so callers assert on it.
    NonPlayerCharacter::Patient* LobbyPatient() {
        for (int i = 0; i < 300; ++i) {
            for (NonPlayerCharacter::NPC* npc :
                 NonPlayerCharacter::NPCController::Instance().All()) {
                if (auto* patient = dynamic_cast<NonPlayerCharacter::Patient*>(npc)) {
                    return patient;
                }
            }
            Frames(1);
        }
        return nullptr;
    }
    static int Soft() {
        return QueloHospitalMobile::Game::Current()->Player().Get(Currencies::SoftCurrency);
    }
    /// Clicks the mouse on a screen point and waits past the double-click window.
    void ClickAt(Engine::Vector3 world) {
        // The projection holds only for where the camera is now, so let a camera flight finish
        // before calling this. A z above 0 means the point is in front of the camera. The
        // assertion leaves only this helper: the test is marked failed but goes on without the
        // click.
        const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(world);
        ASSERT_TRUE(s.z > 0 && s.x > 0 && s.y > 0 &&
                    s.x < static_cast<float>(Engine::Screen::Width()) &&
                    s.y < static_cast<float>(Engine::Screen::Height()))
            << "off the screen at " << s.x << ", " << s.y;
        hand.Click(Engine::Vector2(s.x, s.y));
        Frames(20);
    }
    // Aims at the middle of the room's collider, the part a tap has to hit.
    void ClickOn(HospitalRoom& room) {
        ClickAt(room.GetComponent<Engine::BoxCollider>()->Bounds().center);
    }
    // Hands over the log and leaves it empty, so each check sees only what happened since the
    // previous call.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    Engine::InputSimulator hand{Engine::Input::State()};
    std::vector<std::string> events;
};

// The rows form one sequence: each starts from the state the row before it left, so they can't be
// reordered or run alone. For example, the doctor's row expects the practice as its room only
// because the first row stored it.
TEST_F(RoomModesTest, AssignModeKeepsOrForgetsItsRoomAndRecordAsEachCallSays) {
    auto* patient = LobbyPatient();
    ASSERT_NE(patient, nullptr);
    const auto doctor = StartingDoctor();
    HospitalRoom& practice = Practice();
    // One call and the whole state expected after it: mode on or off, the stored room, whether a
    // character's record is held, and the events in order.
    struct Case {
        const char* name;
        std::function<void()> act;
        bool expected;
        HospitalRoom* room;
        bool hasRecord;
        std::vector<std::string> events;
    };
    // Completing and aborting both clear the room and the record and differ only in their last
    // event. A mode turned on without a character still raises "assign on", but its end raises
    // nothing, as the last row shows.
    const std::vector<Case> cases{
        {"a room stored while the mode is off",
         [&] { Assign::SelectRoom(&practice); },
         false,
         &practice,
         false,
         {}},
        {"ending the mode while it is off keeps the stored room",
         [] { Assign::Disable(false); },
         false,
         &practice,
         false,
         {}},
        {"a doctor's assignment keeps the stored room",
         [&] { Assign::Enable(doctor); },
         true,
         &practice,
         true,
         {"assign on"}},
        {"a completed assignment",
         [] { Assign::Disable(true); },
         false,
         nullptr,
         false,
         {"end " + doctor->Name(), "assign done"}},
        {"a patient's assignment forgets a stored room",
         [&] {
             // The completed assignment before this left no room stored, so one is stored again.
             // Otherwise the expected null would not show that enabling for a patient clears it.
             Assign::SelectRoom(&practice);
             Assign::Enable(patient->Data());
         },
         true,
         nullptr,
         true,
         {"assign on"}},
        {"an aborted assignment",
         [] { Assign::Disable(false); },
         false,
         nullptr,
         false,
         {"end " + patient->Data()->Name(), "assign aborted"}},
        {"the mode without a character",
         [] { Assign::Enable(nullptr); },
         true,
         nullptr,
         false,
         {"assign on"}},
        {"ends without an event", [] { Assign::Disable(true); }, false, nullptr, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(Assign::Expected(), c.expected);
        EXPECT_EQ(Assign::SelectedRoom(), c.room);
        EXPECT_EQ(Assign::AlreadySelectedANPC(), c.hasRecord);
        EXPECT_EQ(TakeEvents(), c.events);
    }
}

TEST_F(RoomModesTest, AnUnfittingRoomKeepsTheModeAndTheNextTapRetriesIt) {
    // The left side of floor 1 is free at the start, so the observation room stands beside the
    // doctor's practice.
    HospitalRoom& observation = Place(1, true, "observation");
    Frames(2);
    const auto doctor = StartingDoctor();
    int clicked = 0;
    connections.push_back(HospitalRoom::Clicked.Add([&](HospitalRoom&) { ++clicked; }));
    Assign::Enable(doctor);
    // ClickOn() projects with the camera's current position, so a tap aimed during the flight
    // could miss its room.
    Frames(60);  // the camera flies in
    // Drops the "assign on" of the call above, so that the later check for an empty log speaks
    // only of the two taps.
    TakeEvents();

    // The observation room takes patients, not doctors: chosen, but nothing is placed.
    ClickOn(observation);
    EXPECT_TRUE(Assign::Expected());
    EXPECT_EQ(Assign::SelectedRoom(), &observation);
    EXPECT_EQ(clicked, 1);
    // A tap on the doctor's own practice retries the stored room, not the practice.
    ClickOn(Practice());
    // The count goes up to 2 while the stored room stays the same: the second tap was heard, yet
    // it did not replace the choice.
    EXPECT_TRUE(Assign::Expected());
    EXPECT_EQ(Assign::SelectedRoom(), &observation);
    EXPECT_EQ(clicked, 2);
    EXPECT_TRUE(Practice().Holder()->Contains(*doctor));
    EXPECT_TRUE(TakeEvents().empty());

    // A tap on the sky above the tower ends the mode.
    const Engine::Vector3 sky =
        Tower().GetTransform().Position() + Engine::Vector3(0, HospitalLevel::Height * 6.0f, 0);
    // Only x comes from the projection. The height is set to 5 pixels short of the screen's, so
    // the tap stays on the screen even if the sky point itself projects beyond it.
    hand.Click(Engine::Vector2(Engine::Camera::Main()->WorldToScreenPoint(sky).x,
                               static_cast<float>(Engine::Screen::Height()) - 5.0f));
    Frames(20);
    EXPECT_FALSE(Assign::Expected());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"end " + doctor->Name(), "assign aborted"}));
}

// Two quick taps on the same room are its click and then the camera's focus on it; on two rooms
// they are the first room's click and then its interruption, which ends assign mode: the second
// room hears nothing, and the doctor being placed stays where it was.
TEST_F(RoomModesTest, TwoQuickTapsFocusOneRoomOrInterruptTheFirst_Table) {
    HospitalRoom& observation = Place(1, true, "observation");
    Frames(2);
    const auto doctor = StartingDoctor();
    // Keeps the rooms themselves and not a count, so the check tells which room was clicked as
    // well as how often.
    std::vector<HospitalRoom*> clicked;
    connections.push_back(
        HospitalRoom::Clicked.Add([&](HospitalRoom& room) { clicked.push_back(&room); }));
    // The first tap is on the observation room in both rows; only the second one varies, along
    // with whether a doctor is being placed.
    struct Case {
        const char* name;
        HospitalRoom* second;
        bool assigning;
        bool focused;
    };
    const std::vector<Case> cases{
        {"the same room twice", &observation, false, true},
        {"two rooms while a doctor is placed", &Practice(), true, false},
    };
    // Worked out at the moment of each tap, not once up front, because the camera has moved by
    // then.
    const auto screen = [](HospitalRoom& room) {
        const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(
            room.GetComponent<Engine::BoxCollider>()->Bounds().center);
        return Engine::Vector2(s.x, s.y);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row turns no mode on, so nothing else in it would take the facade away.
        Tower().HideFaccade();
        if (c.assigning) {
            Assign::Enable(doctor);
        }
        Frames(60);  // the facade fades, the camera flies in
        // Cleared after the wait and just before the taps, which also drops the "assign on" of the
        // second row.
        clicked.clear();
        TakeEvents();
        hand.Click(screen(observation));
        // Four frames keep the second tap inside the double-click window; the 20 after it run past
        // the window, so a pending click is settled before the checks.
        Frames(4);
        hand.Click(screen(*c.second));
        Frames(20);
        // One entry in both rows: a second tap on the same room becomes focus and not another
        // click, and a second tap on another room is not passed to it.
        EXPECT_EQ(clicked, std::vector<HospitalRoom*>{&observation});
        EXPECT_EQ(observation.HasFocus(), c.focused);
        EXPECT_FALSE(Practice().HasFocus());
        EXPECT_FALSE(Assign::Expected());
        const std::vector<std::string> ended =
            c.assigning ? std::vector<std::string>{"end " + doctor->Name(), "assign aborted"}
                        : std::vector<std::string>{};
        EXPECT_EQ(TakeEvents(), ended);
        EXPECT_TRUE(Practice().Holder()->Contains(*doctor));
        // The next row expects no focus, so the focus gained in the first must not carry over into
        // it.
        if (observation.HasFocus()) {
            observation.SetFocus();
        }
        Frames(30);
    }
}

TEST_F(RoomModesTest, ATapOnNothingEndsEitherModeUnlessTheTutorialHoldsIt_Table) {
    // Each mode is tried twice, with `gate` as the value given to SetHitNothingEnabled(). The tap
    // is the same, so only the gate can explain a different outcome.
    struct Case {
        const char* name;
        std::function<void()> on;
        std::function<bool()> isOn;
        bool gate;
        bool endsIt;
    };
    const auto build = [] { return Build::Expected(); };
    const auto assign = [] { return Assign::Expected(); };
    const std::vector<Case> cases{
        {"build mode", [] { Build::Enable(); }, build, true, true},
        {"assign mode", [] { Assign::Enable(StartingDoctor()); }, assign, true, true},
        {"build mode, held", [] { Build::Enable(); }, build, false, false},
        {"assign mode, held", [] { Assign::Enable(StartingDoctor()); }, assign, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HospitalRoom::SetHitNothingEnabled(c.gate);
        c.on();
        Frames(60);  // the camera flies in
        // Projected for its x alone; the tap itself goes near the top edge of the screen, above
        // the tower.
        const Engine::Vector3 tower =
            Engine::Camera::Main()->WorldToScreenPoint(Tower().GetTransform().Position());
        hand.Click(Engine::Vector2(tower.x, static_cast<float>(Engine::Screen::Height()) - 5.0f));
        Frames(20);
        // With the gate open `endsIt` is true and the mode must be off; held, it is false and the
        // mode must still be on.
        EXPECT_EQ(c.isOn(), !c.endsIt);
        // The gate is static and a held row leaves its mode on, so both are put back before the
        // next row. Turning off a mode that has already ended does no harm here, so one ending
        // serves all four rows.
        HospitalRoom::SetHitNothingEnabled(true);
        Build::Disable();
        Assign::Disable(false);
        Frames(30);
    }
}

// Unlike a room that doesn't fit, which is stored and announced, the room the patient is already
// in is neither stored nor reported through Clicked, and the mode stays on.
TEST_F(RoomModesTest, APatientTappingItsOwnRoomDoesNothing) {
    auto* patient = LobbyPatient();
    ASSERT_NE(patient, nullptr);
    Frames(60);
    int clicked = 0;
    connections.push_back(HospitalRoom::Clicked.Add([&](HospitalRoom&) { ++clicked; }));
    HospitalRoom* lobby = patient->CurrentRoom();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(lobby->Data()->IsLobby());
    Assign::Enable(patient->Data());
    Tower().ShowFaccade(false);
    // Called directly and not through the mouse, so neither the camera's position nor the
    // double-click wait plays a part.
    lobby->OnClick({});
    EXPECT_TRUE(Assign::Expected());
    EXPECT_EQ(Assign::SelectedRoom(), nullptr);
    EXPECT_EQ(clicked, 0);
}

TEST_F(RoomModesTest, AbortingWithABoughtDoctorDestroysIt) {
    auto& registry = NonPlayerCharacter::NPCController::Instance();
    NonPlayerCharacter::NPC* bought = registry.CreateDoctor();
    ASSERT_NE(bought, nullptr);
    // This reference turns false once the object is destroyed, so the check after the abort
    // doesn't have to go through the raw pointer.
    const Engine::Ref<NonPlayerCharacter::NPC> alive(bought);
    // The buffer holds the bought doctor until it is placed or let go. It is filled before the
    // mode starts, and the abort has to leave it empty.
    registry.SetBuffer(bought);
    Assign::Enable(bought->Data());
    HospitalRoom::HitNothing();
    EXPECT_FALSE(Assign::Expected());
    EXPECT_FALSE(alive);
    EXPECT_EQ(registry.Buffer(), nullptr);
    EXPECT_FALSE(registry.Contains(*bought));
}

// A bought doctor whose offer the player cannot pay is not placed: nothing is charged, assign
// mode ends as on an abort, which lets the doctor go, and the interface is told (its prompt).
// With the money, the next one is placed and charged once.
TEST_F(RoomModesTest, ABoughtDoctorIsPlacedAndHiredOnlyWhenItsOffersCanBePaid) {
    HospitalRoom& room = Place(1, true, "general_medical_practice");
    Frames(2);
    auto& registry = NonPlayerCharacter::NPCController::Instance();
    const int money = Soft();
    ASSERT_GT(money, 0);
    // One more than the player has, so the offer fails by the smallest amount. The price function
    // captures this variable by reference, and the later assignment changes the offer without a
    // new function.
    int price = money + 1;
    NonPlayerCharacter::NPCController::Offers::PricesFor = [&price](const auto&) {
        return std::vector<Price>{Price(Currencies::SoftCurrency, static_cast<float>(price))};
    };
    NonPlayerCharacter::NPCController::Offers::Buy = nullptr;  // the prices above are charged
    int hired = 0;
    int aborted = 0;
    std::vector<const NonPlayerCharacter::NPCData*> unpaid;
    connections.push_back(
        NonPlayerCharacter::NPCController::Hired.Add([&](NonPlayerCharacter::NPC&) { ++hired; }));
    connections.push_back(Assign::Aborted.Add([&] { ++aborted; }));
    HospitalRoom::Characters::CannotPay = [&unpaid](const NonPlayerCharacter::NPCData& record) {
        unpaid.push_back(&record);
    };
    NonPlayerCharacter::NPC* bought = registry.CreateDoctor();
    ASSERT_NE(bought, nullptr);
    const Engine::Ref<NonPlayerCharacter::NPC> alive(bought);
    // Holding the record keeps it alive after the doctor is destroyed, so it can still be looked
    // for in the room and compared with the one reported as unpaid.
    const auto record = bought->Data();
    registry.SetBuffer(bought);
    Assign::Enable(record);
    Assign::SelectRoom(&room);

    // Takes no arguments: it works on the record and the room stored by the two calls above, so
    // both have to be set first.
    HospitalRoom::AssignNPC();
    EXPECT_FALSE(Assign::Expected()) << "an offer the player cannot pay ends the placing";
    EXPECT_EQ(aborted, 1);
    EXPECT_FALSE(room.Holder()->Contains(*record));
    EXPECT_EQ(Soft(), money);
    EXPECT_EQ(hired, 0);
    EXPECT_FALSE(alive) << "the unpaid doctor is destroyed";
    EXPECT_EQ(registry.Buffer(), nullptr);
    ASSERT_EQ(unpaid.size(), 1U);
    EXPECT_EQ(unpaid.front(), record.get());

    // Exactly the whole balance, the upper limit of what can be paid. With 500, the first offer of
    // 501 was refused and this one of 500 goes through and leaves 0.
    price = money;
    bought = registry.CreateDoctor();
    ASSERT_NE(bought, nullptr);
    registry.SetBuffer(bought);
    Assign::Enable(bought->Data());
    Assign::SelectRoom(&room);
    HospitalRoom::AssignNPC();
    EXPECT_FALSE(Assign::Expected());
    EXPECT_TRUE(room.Holder()->Contains(*bought->Data()));
    EXPECT_EQ(Soft(), 0);
    EXPECT_EQ(hired, 1);
    EXPECT_EQ(registry.Buffer(), nullptr);
    // Still the one entry from the first attempt: a paid placement doesn't raise the prompt.
    EXPECT_EQ(unpaid.size(), 1U);
    // Both hooks are static and hold references to this test's local variables, so they must be
    // cleared before those variables go out of scope.
    NonPlayerCharacter::NPCController::Offers::PricesFor = nullptr;
    HospitalRoom::Characters::CannotPay = nullptr;
}

TEST_F(RoomModesTest, BuildRoomRefusesBeforeCharging_Table) {
    auto& prototypes = Prototype::Prototypes::Instance();
    // Gives the room kind as it is offered when `built` of them already exist. The price depends
    // on that count, which is how a cheap and a costly variant come from the same data.
    const auto at = [&](const char* id, int built) {
        return Prototype::PrototypesExtension::GetCurrentlyBuildableRoom(prototypes, id, built);
    };
    // Fetched before Place() fills that side, because the last refusal needs the placeholder of a
    // side that has been taken in the meantime. No frame may run between here and that case, or
    // the placeholder could be gone.
    HospitalRoom* free = Placeholder(Floor(1), true);
    ASSERT_NE(free, nullptr);
    Place(1, true, "observation");  // the side is taken in this frame; its placeholder goes later
    const auto lobby = prototypes.Get<Prototype::Room>("lobby");
    ASSERT_NE(lobby, nullptr);
    // The left slot of the building floor, where a successful build adds a whole new floor and not
    // just a room.
    HospitalRoom* top = Placeholder(*Tower().EditLevel(), true);
    ASSERT_NE(top, nullptr);
    const auto expensive = at("observation", 99);
    // Guards the table: if the player could afford this one, the second row would build and not
    // refuse.
    ASSERT_GT(expensive->Price().Value(), static_cast<float>(Soft()));
    struct Case {
        const char* name;
        std::shared_ptr<Prototype::Room> kind;
        HospitalRoom* room;
    };
    const std::vector<Case> cases{
        {"no kind chosen", nullptr, top},
        {"a price the player cannot pay, on the building floor", expensive, top},
        {"a kind without a room template", lobby, top},
        {"a side taken since", at("break", 0), free},
    };
    // Read once before the loop, since no row may change either value. A charge or a floor added
    // by one refusal would therefore show up in that row.
    const int money = Soft();
    const std::size_t floors = Tower().Data()->Levels().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The chosen kind is shared state that BuildRoom() reads, so it has to be set before each
        // call, also to null for the row without a kind.
        Prototype::PrototypesExtension::SelectRoom(c.kind);
        EXPECT_FALSE(c.room->BuildRoom());
        EXPECT_EQ(Soft(), money);
        EXPECT_EQ(Tower().Data()->Levels().size(), floors);
    }

    // Paid for on the building floor: a new floor with the room on its left.
    const auto room = at("break", 0);
    // Adds just the price on top of what is there, so a single correct charge brings the balance
    // back to `money`: 300 plus a price of 200 is 500, and 300 again after building.
    QueloHospitalMobile::Game::Current()->Balances().Add(Currencies::SoftCurrency,
                                                         static_cast<int>(room->Price().Value()));
    Prototype::PrototypesExtension::SelectRoom(room);
    EXPECT_TRUE(top->BuildRoom());
    EXPECT_EQ(Soft(), money);
    ASSERT_EQ(Tower().Data()->Levels().size(), floors + 1);
    EXPECT_EQ(Tower().Data()->Levels().back()->Left()->RoomId(), "break");
    EXPECT_EQ(Tower().Data()->Levels().back()->Right()->RoomId(), "");
    Frames(2);
    EXPECT_FALSE(Tower().EditLevel()->GetSceneObject().ActiveSelf()) << "floor 2 has a free side";
}

// The rows build on each other. The practice is chosen, let go and chosen again; the second room
// completes the pair; a third is refused without an event; tapping the second lets it go. A null
// room returns false and keeps the first, yet still raises "selected".
TEST_F(RoomModesTest, SwapChoosesAtMostTwoRoomsAndLetsGoOfAChosenOne_Table) {
    HospitalRoom& a = Practice();
    HospitalRoom& b = Place(1, true, "observation");
    HospitalRoom& c = Place(2, true, "break");
    Swap::Enable();
    TakeEvents();
    // `chosen` is the return value, which is false both for a refused room and for one that was
    // let go; the events and the two stored rooms tell these apart.
    struct Case {
        HospitalRoom* room;
        bool chosen;
        std::vector<std::string> events;
        HospitalRoom* first;
        HospitalRoom* second;
    };
    const std::vector<Case> cases{
        {&a, true, {"selected"}, &a, nullptr},
        {&a, false, {"selected"}, nullptr, nullptr},
        {&a, true, {"selected"}, &a, nullptr},
        {&b, true, {"finished"}, &a, &b},
        {&c, false, {}, &a, &b},
        {&b, false, {"selected"}, &a, nullptr},
        {nullptr, false, {"selected"}, &a, nullptr},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& k = cases[i];
        EXPECT_EQ(Swap::SelectRoom(k.room), k.chosen);
        EXPECT_EQ(TakeEvents(), k.events);
        EXPECT_EQ(Swap::FirstRoom(), k.first);
        EXPECT_EQ(Swap::SecondRoom(), k.second);
        // The mode waits for a choice as long as there is no second room: false once the pair is
        // complete, and true again after the second room is let go.
        EXPECT_EQ(Swap::Expected(), k.second == nullptr);
    }
    Swap::Disable();
    EXPECT_FALSE(Swap::IsEnabled());
    // The last row left the practice as the first room, so this shows that turning the mode off
    // clears the choice.
    EXPECT_EQ(Swap::FirstRoom(), nullptr);
}

TEST_F(RoomModesTest, ASwapExchangesBothRecordsMovesBothRoomsAndSavesOnce) {
    HospitalRoom& practice = Practice();
    HospitalRoom& rest = Place(2, true, "break");
    Frames(2);
    const auto doctor = StartingDoctor();
    // Must exist before the swap, since it is what the log lines of both moves are looked up in
    // later.
    Engine::LogCapture log;
    Swap::Enable();
    ASSERT_TRUE(Swap::SelectRoom(&practice));
    ASSERT_TRUE(Swap::SelectRoom(&rest));
    // The 1 is also the default for a key that isn't there, so it holds before any swap was
    // counted. The 2 afterwards can only come from a stored value.
    EXPECT_EQ(Engine::Prefs::GetInt("RoomChangeTotalChanges", 1), 1);
    ASSERT_TRUE(Swap::SwapRooms());

    EXPECT_FALSE(Swap::IsEnabled());
    EXPECT_EQ(Engine::Prefs::GetInt("RoomChangeTotalChanges", 1), 2);
    // Records: each on the other's floor and side.
    EXPECT_EQ(practice.Data()->Level(), 2);
    EXPECT_EQ(practice.Data()->Side(), "left");
    EXPECT_EQ(rest.Data()->Level(), 1);
    EXPECT_EQ(rest.Data()->Side(), "right");
    // Compares the records themselves and not just their fields: the floors must have exchanged
    // the same two objects, and each record's own floor and side must agree with that.
    EXPECT_EQ(Floor(2).Data()->Left(), practice.Data());
    EXPECT_EQ(Floor(1).Data()->Right(), rest.Data());
    // Objects: under the other floor, at its side, named for it, with the effect.
    EXPECT_EQ(Floor(2).Left(), &practice);
    EXPECT_EQ(Floor(1).Right(), &rest);
    EXPECT_EQ(practice.Level(), &Floor(2));
    EXPECT_EQ(practice.GetTransform().Parent(), &Floor(2).GetTransform());
    EXPECT_EQ(practice.GetSceneObject().Name(), "GeneralMedicalPractice(left)");
    EXPECT_EQ(rest.GetSceneObject().Name(), "Break(right)");
    // The left side lies at positive local x and the right side at negative, so the signs show
    // that both rooms really changed sides.
    EXPECT_GT(practice.GetTransform().LocalPosition().x, 0.0f);
    EXPECT_LT(rest.GetTransform().LocalPosition().x, 0.0f);
    // The room carries a child for each side, and only the one matching its new side may be
    // active.
    EXPECT_TRUE(practice.GetSceneObject().FindChild("room_left")->ActiveSelf());
    EXPECT_FALSE(practice.GetSceneObject().FindChild("room_right")->ActiveSelf());
    EXPECT_TRUE(practice.Holder()->Contains(*doctor)) << "the doctor moves with its room";
    // The name already shows the new side, "(left)", next to the old place, "1(right)", so the
    // room is renamed before this line is written.
    EXPECT_TRUE(
        log.Contains("[HospitalRoom.Swap FirstRoom(GeneralMedicalPractice(left)) from "
                     "1(right) to 2(left)]"));
    EXPECT_TRUE(
        log.Contains("[HospitalRoom.Swap SecondRoom(Break(right)) from 2(left) to 1(right)]"));
    // Saved at once, both moves in the one text.
    const auto saved = Data::HospitalData::FromText(
        QueloHospitalMobile::StartUpModules::Store()->Get<std::string>("Hospital - 0"));
    // Read from the stored text and not from the live records. The test never calls Save() itself,
    // so the swap must have written it. Index 0 is floor 1.
    EXPECT_EQ(saved->Levels().at(0)->Right()->RoomId(), "break");
    EXPECT_EQ(saved->Levels().at(1)->Left()->RoomId(), "general_medical_practice");
    EXPECT_EQ(saved->Levels().at(0)->Left()->RoomId(), "");
}

// Each swap bursts sparks over both rooms; a room swapped again plays its sparks again instead of
// gathering one more effect object per swap.
TEST_F(RoomModesTest, EverySwapBurstsTheSparksOfOneEffectPerRoom) {
    HospitalRoom& practice = Practice();
    HospitalRoom& rest = Place(2, true, "break");
    Frames(2);
    // Gathers the emitters among the room's direct children, so a second effect left by a later
    // swap would show as a second entry.
    const auto effects = [](const HospitalRoom& room) {
        std::vector<Engine::ParticleEmitter*> found;
        const Engine::SceneObject& object = room.GetSceneObject();
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            if (auto* sparks = object.GetChild(i).GetComponent<Engine::ParticleEmitter>()) {
                found.push_back(sparks);
            }
        }
        return found;
    };
    // The second round swaps the same rooms back, so it meets rooms that already have their
    // effect. SwapRooms() ends the mode, which is why each round turns it on and chooses both
    // rooms again.
    for (int swap = 1; swap <= 2; ++swap) {
        SCOPED_TRACE(swap);
        Swap::Enable();
        ASSERT_TRUE(Swap::SelectRoom(&practice));
        ASSERT_TRUE(Swap::SelectRoom(&rest));
        ASSERT_TRUE(Swap::SwapRooms());
        for (HospitalRoom* room : {&practice, &rest}) {
            const auto sparks = effects(*room);
            ASSERT_EQ(sparks.size(), 1u) << room->GetSceneObject().Name();
            EXPECT_TRUE(sparks[0]->IsEmitting());
            const Engine::SceneObject& object = room->GetSceneObject();
            // Compares addresses with the last child, so the effect has to come after the room's
            // other children on the second swap as well.
            EXPECT_EQ(&object.GetChild(object.ChildCount() - 1), &sparks[0]->GetSceneObject())
                << "the sparks are drawn last";
        }
        // The burst is over before the next swap.
        Frames(60);
        // The effect object is still there but its sparks have ended. That makes the emitting
        // check in the second round proof of a new burst and not of the old one going on.
        EXPECT_FALSE(effects(practice).at(0)->IsAlive());
    }
}

TEST_F(RoomModesTest, TheCameraFlagKeepsEveryModeFromHidingTheFacade_Table) {
    struct Case {
        const char* name;
        std::function<void()> on;
        std::function<void()> off;
    };
    // Assign mode is turned on without a character, which is enough to start it and needs no
    // doctor or patient.
    const std::vector<Case> cases{
        {"build", [] { Build::Enable(); }, [] { Build::Disable(); }},
        {"assign", [] { Assign::Enable(nullptr); }, [] { Assign::Disable(false); }},
        {"swap", [] { Swap::Enable(); }, [] { Swap::Disable(); }},
    };
    auto& store = *QueloHospitalMobile::StartUpModules::Store();
    // Without the flag first, to show that each mode does hide the facade; otherwise its staying
    // up with the flag would prove nothing.
    for (const bool disabled : {false, true}) {
        store.Set<bool>("DisabledCamera", disabled);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (disabled ? " with the camera flag" : ""));
            // The case before may have hidden the facade, so it is brought back up and given time
            // before each mode is tried.
            Tower().ActivateFaccadeInstant();
            Tower().ShowFaccade(true);
            Frames(30);
            ASSERT_TRUE(Tower().IsFaccedeVisible());
            // Taken after the wait, so that the camera is at rest. The comparison below is exact,
            // and a leftover movement would fail it.
            const Engine::Vector3 eye = Engine::Camera::Main()->GetTransform().Position();
            c.on();
            Frames(30);
            // The expected visibility equals the flag: hidden when it is off, still up when it is
            // on. The camera's position is checked only with the flag, where it must not move at
            // all.
            EXPECT_EQ(Tower().IsFaccedeVisible(), disabled);
            if (disabled) {
                EXPECT_EQ(Engine::Camera::Main()->GetTransform().Position(), eye);
            }
            c.off();
            Frames(30);
        }
    }
}

}  // namespace
