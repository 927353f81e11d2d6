// What stands in the rooms of the scene "Game": the doors characters pass, the medicine cabinet
// of a treatment room, and the chief doctor's room that rests after every visit.
#include "support/TowerRooms.h"

#include "characters/AnimationContainer.h"
#include "characters/Doctor.h"
#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/controller/GameSceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/processes/FrameCountdown.h"
#include "hospital/processes/Treatment.h"
#include "hospital/scene/Door.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalLobby.h"
#include "hospital/scene/HospitalRoom.h"
#include "hospital/scene/RoomCabinet.h"
#include "hospital/scene/SpecialTreatmentRoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using NonPlayerCharacter::NPC;
using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalRoom;

// Fixture whose tests begin in a running game: SetUp loads the scene, presses Play and steps one
// frame. The helpers ask the controller for its active tower on each call instead of keeping a
// pointer, so they follow whatever tower is standing.
class RoomPartsTest : public QueloTest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can go straight to
        // the active tower without checking that the game got going.
        ASSERT_GT(PressPlay(), 0);
        Frames(1);
    }
    // Dereferences without a check: call it only while a tower is active, which the start in SetUp
    // has to bring about.
    static QueloHospitalMobile::Hospital::Hospital& Tower() {
        return *HospitalController::Instance()->Active();
    }
    /// A finished room of that id on floor 1's left.
    static HospitalRoom& PlaceLeft(const std::string& id) {
        // Index 0 is floor 1 and `true` picks the left side. The room is looked up after placing,
        // so the reference is to the room that now stands there.
        QueloTest::TowerRooms::Place(Tower(), 0, true, id);
        return *Tower().Levels().at(0)->Left();
    }
    // The right side of floor 1, which a new game already fills with a general practice, so
    // nothing has to be placed.
    static HospitalRoom& Practice() { return *Tower().Levels().at(0)->Right(); }
    /// Waits for `count` patients in the lobby.
    std::vector<NonPlayerCharacter::Patient*> Patients(std::size_t count) {
        std::vector<NonPlayerCharacter::Patient*> found;
        // Gives up after 900 frames. The list is rebuilt from the controller on every pass, so a
        // patient who has left meanwhile is not handed out as a stale pointer.
        for (int i = 0; i < 30 * 30 && found.size() < count; ++i) {
            Frames(1);
            found.clear();
            for (NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
                // The controller lists all characters together; the cast keeps the patients and
                // passes over doctors.
                if (auto* patient = dynamic_cast<NonPlayerCharacter::Patient*>(npc)) {
                    found.push_back(patient);
                }
            }
        }
        // Not fatal, so a short list is still returned: callers must check its size before they
        // index it. It can also hold more patients than asked for.
        EXPECT_GE(found.size(), count);
        return found;
    }
    /// Moves a patient's record from its holder into a room's, without walking.
    static void MoveRecord(NPC& patient, HospitalRoom& room) {
        // Own shared pointer to the record: it keeps the record alive between leaving the old
        // holder and entering the new one.
        const std::shared_ptr<NonPlayerCharacter::NPCData> record = patient.Data();
        // A record whose holder is null or of another type skips the removal and is just added to
        // the room.
        if (auto* holder = dynamic_cast<NonPlayerCharacter::NPCHolderData*>(record->Holder())) {
            holder->Remove(*record);
        }
        room.Holder()->Add(record);
    }
    // Passing false leaves inactive objects out of the search. The result is null for a room
    // without an active door, so callers assert it before use; with several doors the first one
    // found counts.
    static Door* ActiveDoor(HospitalRoom& room) {
        std::vector<Door*> doors;
        room.GetSceneObject().GetComponentsInChildren(doors, false);
        return doors.empty() ? nullptr : doors.front();
    }
};

/// The world box of the drawn box at `path` below `root`.
Engine::Bounds BoxAt(const Engine::SceneObject& root, const std::string& path) {
    // A missing child and a child without a renderer end the same way: a failure with the path,
    // then default bounds. The test runs on, so expectations on sizes may fail after it; the first
    // message names the cause.
    const Engine::SceneObject* found = root.FindChild(path);
    const auto* box = found != nullptr ? found->GetComponent<Engine::MeshRenderer>() : nullptr;
    if (box == nullptr) {
        ADD_FAILURE() << "no drawn box at " << path << " below " << root.Name();
        return {};
    }
    return box->Bounds();
}

// The player looks at the tower's front (down -z): a door must face the camera to read as one,
// stand where it does not hide the room's characters, and open as a leaf on its hinge would look
// from the front, narrowing towards the hinge, not shrinking about its middle.
TEST_F(RoomPartsTest, ARoomsDoorFacesTheCameraBesideTheRoomAndSwingsOpenOnItsHinge_Table) {
    // A second practice opposite the first lets the same kind of room be measured on both sides,
    // where door and hinge are mirrored.
    HospitalRoom& left = PlaceLeft("general_medical_practice");
    Frames(1);
    struct Case {
        const char* name;
        HospitalRoom* room;
        // The trigger that opens this door. It depends on the side of the tower the room is on,
        // while "Close" shuts both.
        const char* open;
    };
    const Case cases[] = {{"the practice on the right", &Practice(), "Right"},
                          {"a practice on the left", &left, "Left"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Door* door = ActiveDoor(*c.room);
        ASSERT_NE(door, nullptr);
        const Engine::SceneObject& object = door->GetSceneObject();
        const float roomX = c.room->GetTransform().Position().x;
        // Taken before the door moves: this copy is the reference for the hinge and for the shut
        // position below.
        const Engine::Bounds closed = BoxAt(object, "door_leaf/leaf");
        const Engine::Vector3 size = closed.Size();
        EXPECT_GE(size.x, 1.0f) << "as wide as a door across the screen";
        EXPECT_GE(size.y, 3.2f) << "taller than the characters who pass it";
        EXPECT_LE(size.z, 0.2f) << "seen face on, not edge on";
        // Outside the room's 16 units, in the corridor: a door inside would hide the patient at
        // the room's first place.
        EXPECT_GE(std::abs(closed.Min().x - roomX), 8.0f);
        // The room reaches 8 units to either side of its position, so both edges of the leaf must
        // be at least that far away. With the room at x 10, a leaf from 18.2 to 19.4 passes, while
        // one from 17.5 to 18.7 fails on its inner edge.
        EXPECT_GE(std::abs(closed.Max().x - roomX), 8.0f);

        door->Open(c.open);
        // Lets the swing finish; a box measured halfway would still be too wide.
        Frames(15);
        const Engine::Bounds open = BoxAt(object, "door_leaf/leaf");
        EXPECT_LE(open.Size().x, size.x * 0.2f) << "open, the leaf is seen nearly edge on";
        // The hinge is the closed leaf's edge nearer to the room. For a room at x 10 and a leaf
        // from 18.2 to 19.4 the distances are 8.2 and 9.4, so it is 18.2; on the other side of a
        // room the same test picks the larger x.
        const float hinge = std::abs(closed.Min().x - roomX) < std::abs(closed.Max().x - roomX)
                                ? closed.Min().x
                                : closed.Max().x;
        // Compares the hinge with whichever edge of the open leaf is closest to it. A leaf
        // shrinking about its middle from 18.2..19.4 to 18.7..18.9 would pass the width check
        // above but fail here, being 0.5 off.
        EXPECT_NEAR(std::abs(open.Min().x - hinge) < std::abs(open.Max().x - hinge) ? open.Min().x
                                                                                    : open.Max().x,
                    hinge, 0.01f)
            << "it narrows towards its hinge at the room's end";

        door->Close("Close");
        Frames(15);
        const Engine::Bounds shut = BoxAt(object, "door_leaf/leaf");
        // Both edges must return, which also shows that the closed leaf has its full width again.
        EXPECT_NEAR(shut.Min().x, closed.Min().x, 0.01f);
        EXPECT_NEAR(shut.Max().x, closed.Max().x, 0.01f);
    }
}

// The main door is where the patients come in from the road: the first point of each of their
// walks into the lobby lies in its opening, between its frame's posts, just behind it. Both lobby
// doors face the camera (patients come and go from the start, so either may be open: a leaf's
// width is left alone).
TEST_F(RoomPartsTest, TheLobbysMainDoorStandsWhereThePatientsComeIn) {
    // The lobby has a single Door component for its main and side doors, so all leaves are looked
    // up below one object.
    Door* door = ActiveDoor(*Tower().Lobby());
    ASSERT_NE(door, nullptr);
    const Engine::SceneObject& doors = door->GetSceneObject();
    for (const char* leaf :
         {"door_main/leaf_a/leaf", "door_main/leaf_b/leaf", "side_door/door_side/leaf"}) {
        SCOPED_TRACE(leaf);
        const Engine::Bounds box = BoxAt(doors, leaf);
        EXPECT_GE(box.Size().y, 3.2f) << "taller than the characters who pass it";
        EXPECT_LE(box.Size().z, 0.2f) << "seen face on, not edge on";
    }
    const Engine::Bounds a = BoxAt(doors, "door_main/door_frame/post_a");
    const Engine::Bounds b = BoxAt(doors, "door_main/door_frame/post_b");
    // The inner edges of the posts, whichever of them stands left. Posts at 1.0..1.2 and 4.0..4.2
    // give from = 1.2 and to = 4.0, an opening of 2.8.
    const float from = std::min(a.Max().x, b.Max().x);
    const float to = std::max(a.Min().x, b.Min().x);
    EXPECT_GE(to - from, 2.0f) << "an opening two characters wide";
    const float plane = a.center.z;
    int walks = 0;
    for (const auto& path :
         QueloHospitalMobile::Animation::AnimationContainer::Instance().Paths()) {
        // Keeps patients' walks into the lobby; walks out of it, other characters' walks and other
        // rooms are passed over.
        if (path->RoomId() != "lobby" || path->Type() != "patient" || !path->IsEnterPath()) {
            continue;
        }
        SCOPED_TRACE(path->Identifier());
        ++walks;
        const Engine::Vector3 start = path->Points().front()->Position();
        EXPECT_GT(start.x, from);
        EXPECT_LT(start.x, to);
        EXPECT_LT(std::abs(start.z - plane), 1.5f);
    }
    // Without this count the loop would pass even if the filter matched no walk at all.
    EXPECT_EQ(walks, 6) << "one walk to each of the lobby's seats";
}

TEST_F(RoomPartsTest, EachRoomGetsTheDoorsOfItsKindAndSide_Table) {
    // Fills floor 1's remaining side, so the break room needs a floor of its own.
    HospitalRoom& observation = PlaceLeft("observation");
    const auto rest = [] {
        // The change is made on the records, and the scene has to follow within these calls: the
        // new floor and its room are read back with no frame in between.
        auto& floor = Tower().Data()->GenerateLevel();
        floor.SetLeft("break");
        return Tower().Levels().back()->Left();
    }();
    ASSERT_NE(rest, nullptr);
    struct Case {
        const char* name;
        HospitalRoom* room;
        std::vector<std::string> triggers;  // open and close of each door
    };
    const std::vector<Case> cases{
        {"lobby", Tower().Lobby(), {"MainOpen", "MainClose", "SideOpen", "SideClose"}},
        {"right room", &Practice(), {"Right", "Close"}},
        {"left room", &observation, {"Left", "Close"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Door* door = ActiveDoor(*c.room);
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->Room(), c.room);
        std::vector<std::string> triggers;
        for (const auto& info : door->Doors()) {
            triggers.push_back(info.Open);
            triggers.push_back(info.Close);
        }
        // Compares order as well as content. The lobby's main door must come before its side door,
        // since the test of the lobby doors below reads them as index 0 and 1.
        EXPECT_EQ(triggers, c.triggers);
    }
    std::vector<Door*> none;
    // Passing true searches inactive objects too, so a door that is merely switched off would also
    // fail the check.
    rest->GetSceneObject().GetComponentsInChildren(none, true);
    EXPECT_TRUE(none.empty()) << "a break room has no door";
}

// Raises the characters' events by hand and follows how many are on their way through each door: a
// door opens for the first and closes when its count is back at zero. The steps build on one
// another, so their order matters.
TEST_F(RoomPartsTest, TheLobbyDoorsOpenForTheFirstAndCloseAfterTheLast) {
    auto patients = Patients(2);
    ASSERT_GE(patients.size(), 2U);
    NPC& first = *patients[0];
    NPC& second = *patients[1];
    NPC* doctor = NonPlayerCharacter::NPCController::Instance().CreateDoctor();
    ASSERT_NE(doctor, nullptr);
    Door& door = *ActiveDoor(*Tower().Lobby());
    const auto* animator = door.GetSceneObject().GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Once both sit and nobody is on the way, nobody walks while the game stands, so only the
    // events below reach the doors.
    for (int i = 0; i < 30 * 30; ++i) {
        // The `moving` collections must be empty as well, because someone still under way would be
        // added to the counts the steps expect.
        if (first.State() == NonPlayerCharacter::NPCStates::Sit &&
            second.State() == NonPlayerCharacter::NPCStates::Sit &&
            door.Doors().at(0).moving->empty() && door.Doors().at(1).moving->empty()) {
            break;
        }
        Frames(1);
    }
    Controller().PerformPause(false);
    Frames(1);
    // Also catches the case where the wait above ran out before everybody was through.
    ASSERT_TRUE(door.Doors().at(0).moving->empty());
    ASSERT_TRUE(animator->IsInState("MainClose")) << "the patients came in through the main door";
    struct Step {
        const char* name;
        std::function<void()> act;
        // Characters expected to be under way through the main and the side door once the step is
        // done.
        std::size_t main, side;
        const char* state;
    };
    const std::vector<Step> steps{
        {"a patient arrives in the lobby: the main door opens", [&] { NPC::Attached.Raise(first); },
         1, 0, "MainOpen"},
        {"a second one passes the open door", [&] { NPC::Attached.Raise(second); }, 2, 0,
         "MainOpen"},
        {"the first is through, the door stays open", [&] { NPC::ArrivedRoom.Raise(first); }, 1, 0,
         "MainOpen"},
        {"the last is through: it closes", [&] { NPC::ArrivedRoom.Raise(second); }, 0, 0,
         "MainClose"},
        {"a doctor opens no lobby door", [&] { NPC::Attached.Raise(*doctor); }, 0, 0, "MainClose"},
        {"leaving the lobby opens the side door", [&] { NPC::LeaveRoom.Raise(first); }, 0, 1,
         "SideOpen"},
        {"one destroyed on the way is dropped: the next opens the side door again",
         [&] {
             // The first patient is still counted at the side door from the step before. Dropping
             // that entry and adding the second gives 1; keeping it would give 2. This step has to
             // be last, as `first` must not be used after it.
             Engine::Destroy(&first.GetSceneObject());
             NPC::LeaveRoom.Raise(second);
         },
         0, 1, "SideOpen"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        // The door's animator must go on while the game is paused: these frames are what brings it
        // into the expected state.
        Frames(2);
        EXPECT_EQ(door.Doors().at(0).moving->size(), s.main);
        EXPECT_EQ(door.Doors().at(1).moving->size(), s.side);
        EXPECT_TRUE(animator->IsInState(s.state)) << animator->CurrentStateName();
    }
}

TEST_F(RoomPartsTest, TheCabinetOpensOnlyOnceItsCooldownIsOverAndForOneRoomAtATime) {
    auto patients = Patients(2);
    ASSERT_GE(patients.size(), 2U);
    HospitalRoom& practice = Practice();
    HospitalRoom& other = PlaceLeft("general_medical_practice");
    // Gives both rooms a patient under treatment, so that the last step can focus a second
    // treatment room that is really occupied.
    MoveRecord(*patients[0], practice);
    MoveRecord(*patients[1], other);
    // Made, added and started as a patient does it; that start closes the cabinet.
    std::shared_ptr<QueloHospitalMobile::Processes::Treatment> treatment;
    // The practice's patient comes last on purpose: `treatment` then holds that patient's
    // treatment, whose cooldown the steps read.
    for (auto* patient : {patients[1], patients[0]}) {
        treatment = std::make_shared<QueloHospitalMobile::Processes::Treatment>(3600, true);
        patient->Data()->Processor().AddProcess(treatment);
        treatment->Start();
    }
    Frames(2);

    RoomCabinet* cabinet = practice.GetSceneObject().GetComponentInChildren<RoomCabinet>();
    ASSERT_NE(cabinet, nullptr);
    EXPECT_EQ(cabinet->GetSceneObject().Layer(), RoomCabinet::kLayer);
    // Two null overlays would compare equal, so the next check is needed as well.
    ASSERT_EQ(cabinet->Overlay(), practice.Overlay());
    ASSERT_NE(cabinet->Overlay(), nullptr);
    using QueloHospitalMobile::Processes::FrameCountdown;
    struct Step {
        const char* name;
        std::function<void()> act;
        bool open;
        bool focused;
    };
    Engine::InputSimulator hand(Engine::Input::State());
    const auto tapCabinet = [&] {
        // Worked out at the moment of the tap, since the screen position depends on where the
        // camera is by then.
        const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(
            cabinet->GetComponent<Engine::BoxCollider>()->Bounds().center);
        hand.Click(Engine::Vector2(s.x, s.y));
        Frames(20);
    };
    // The steps share one cabinet and one cooldown, each going on from where the previous one
    // stopped. In all of them the panel is open exactly when the practice has the focus.
    const std::vector<Step> steps{
        {"shut while the treatment is new", [&] { cabinet->Click(); }, false, false},
        {"still shut a second before its cooldown is over",
         [&] {
             // With a cooldown of 10 this ticks 9 seconds away, so the click comes while one is
             // left.
             FrameCountdown::TickAll(treatment->Cooldown() - 1.0f);
             cabinet->Click();
         },
         false, false},
        {"tapped once the cooldown is over: the panel opens on the focused room",
         [&] {
             // More than the second that was left: 9 + 1.5 = 10.5 for a cooldown of 10.
             FrameCountdown::TickAll(1.5f);
             // This step taps through the screen instead of calling Click(), so the facade is
             // taken away and the view given 40 frames before the tap position is computed.
             Tower().ShowFaccade(false);
             Frames(40);
             tapCabinet();
         },
         true, true},
        {"the tutorial keeps it open",
         [&] {
             // A static hook, so it outlives this step unless it is cleared. Left in place, it
             // would keep the panel open in the next step, which expects the click to close it.
             RoomCabinet::TutorialRuns = [] { return true; };
             cabinet->Click();
             RoomCabinet::TutorialRuns = nullptr;
         },
         true, true},
        {"a second tap closes it and leaves the focus", [&] { cabinet->Click(); }, false, false},
        {"nothing while another patient's treatment room is focused",
         [&] {
             // Focus goes to the other occupied practice. The click must neither open this cabinet
             // nor pull the focus back.
             other.SetFocus();
             Frames(2);
             cabinet->Click();
         },
         false, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        Frames(2);
        EXPECT_EQ(cabinet->IsOpen(), s.open);
        EXPECT_EQ(practice.HasFocus(), s.focused);
    }
}

TEST_F(RoomPartsTest, TheChiefDoctorsRoomRestsAfterAVisitUntilTheBreakIsSkipped) {
    auto patients = Patients(1);
    ASSERT_FALSE(patients.empty());
    HospitalRoom& room = PlaceLeft("investigation");
    // The cast checks that this room id is built as the special room class, which offers the
    // skipping of a break.
    auto* chief = dynamic_cast<QueloHospitalMobile::Hospital::SpecialTreatmentRoom*>(&room);
    ASSERT_NE(chief, nullptr);
    auto& record = *room.Data();
    // Coming in from the lobby is no visit of this room.
    HospitalRoom::Characters::Attach(*patients[0], room);
    Frames(2);
    // Makes sure the patient really is in this room. Otherwise "not resting" would prove nothing,
    // and the patient would leave from somewhere else.
    ASSERT_TRUE(room.Holder()->Contains(*patients[0]->Data()));
    EXPECT_FALSE(record.IsResting());
    // Leaving starts the rest within the call: no frame is run before the record is checked.
    patients[0]->Leave();
    EXPECT_TRUE(record.IsResting());
    // The tolerance of 1 allows for time that has already run off the full 1800.
    EXPECT_NEAR(record.RestRemainingTime(), 1800, 1);
    // Skipping must end the rest at once, without a frame or any passing of time.
    chief->SkipCurrentBreak();
    EXPECT_FALSE(record.IsResting());
}

}  // namespace
