// The pin handlers over the characters and rooms of the scene "Game", headless with the fake
// clock moving with the frames: a waiting patient's disease pin and what a tap on each kind of
// patient pin does in and out of assign mode, a tired doctor's break pin, and a room's
// build-ready pin tapped on the screen.
#include "support/TowerRooms.h"

#include "characters/Doctor.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/game/Game.h"
#include "core/input/CameraControl.h"
#include "core/player/Player.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Upgrade.h"
#include "core/resources/PrefabResources.h"
#include "dialogs/pharmacy/InventoryDialog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Screen.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/extensions/Hierarchy.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/processes/Production.h"
#include "hospital/processes/Treatment.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLobby.h"
#include "hospital/scene/HospitalRoom.h"
#include "hospital/scene/RoomProcessController.h"
#include "platform/IRewardedAds.h"
#include "platform/RecordingRewardedAds.h"
#include "ui/DialogContainer.h"
#include "ui/HelpDialog.h"
#include "ui/InformationDialog.h"
#include "world_view/Pin.h"
#include "world_view/PinHandler.h"
#include "world_view/PinSceneFixture.h"
#include "world_view/RoomOverlays.h"
#include "world_view/handlers/DoctorPinHandler.h"
#include "world_view/handlers/NPCThoughtbubble.h"
#include "world_view/handlers/PatientPinHandler.h"
#include "world_view/handlers/RoomPinHandler.h"
#include "world_view/overlays/CabinetMedicines.h"
#include "world_view/overlays/RoomPharmacy.h"
#include "world_view/pins/PinKinds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using NonPlayerCharacter::NPCStates;
using NonPlayerCharacter::Patient;
using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalRoom;
using QueloHospitalMobile::Hospital::UI::CabinetMedicines;
using QueloHospitalMobile::Hospital::UI::DoctorPinHandler;
using QueloHospitalMobile::Hospital::UI::NPCThoughtbubble;
using QueloHospitalMobile::Hospital::UI::PatientPinHandler;
using QueloHospitalMobile::Hospital::UI::Pin;
using QueloHospitalMobile::Hospital::UI::PinHandler;
using QueloHospitalMobile::Hospital::UI::PinTypes;
using QueloHospitalMobile::Hospital::UI::RoomPharmacy;
using QueloHospitalMobile::Hospital::UI::RoomPinHandler;
using Assign = HospitalRoom::Assign;
namespace Data = QueloHospitalMobile::Hospital::Data;
namespace Prototype = QueloHospitalMobile::Prototype;

// Adds nothing to the scene fixture; it names the character tests and is the base of the room
// fixture further down.
class PinHandlersInTheGame : public QueloTest::PinSceneTest {};

TEST_F(PinHandlersInTheGame, AWaitingPatientShowsItsDiseasePinWhereTheTutorialLooksForIt) {
    auto seated = SeatedPatients(1);
    ASSERT_EQ(seated.size(), 1U);
    PinHandler& pins = PinsOf(*seated[0]);
    ASSERT_EQ(pins.Current(), PinTypes::Disease);
    // Having a current pin and showing it are separate: Current() tells the kind, IsActive()
    // whether it is visible.
    EXPECT_TRUE(pins.IsActive()) << "shown once the patient sits";
    const Engine::SceneObject& pin = pins.CurrentPin()->GetSceneObject();
    EXPECT_EQ(pin.Name(), "panel_DiseasePin");
    // The names from the pin upwards are panel_DiseasePin, panel_PinHandler and canvas_PatientUI.
    // Renaming an object in the template breaks lookups by that path. Each parent is checked for
    // null before the next step up.
    ASSERT_NE(pin.Parent(), nullptr);
    EXPECT_EQ(pin.Parent()->Name(), "panel_PinHandler");
    ASSERT_NE(pin.Parent()->Parent(), nullptr);
    EXPECT_EQ(pin.Parent()->Parent()->Name(), "canvas_PatientUI");
    // The pointers are compared, so the handler must work on the patient's own record and not on a
    // copy.
    EXPECT_EQ(pins.Record(), seated[0]->Data().get());
}

TEST_F(PinHandlersInTheGame, APatientsPinComesDownAndForwardWhenTheCameraIsFarAbove) {
    auto seated = SeatedPatients(1);
    ASSERT_EQ(seated.size(), 1U);
    auto* pins = dynamic_cast<PatientPinHandler*>(&PinsOf(*seated[0]));
    ASSERT_NE(pins, nullptr);
    Engine::Transform& camera = Engine::Camera::Main()->GetTransform();
    // The height is taken from the handler's parent, because the handler itself is what the offset
    // moves.
    const float y = pins->GetSceneObject().Parent()->GetTransform().Position().y;
    const auto* control = QueloHospitalMobile::Events::CameraControl::Instance();
    // The expected offset uses the camera's real zoom, since the depth needed for the full offset
    // depends on it.
    const float zoom = control != nullptr ? control->ZoomFactor() : 1.0f;
    // The handler placed for the camera at that height, then laid out as every frame does.
    const auto placedFor = [&](float cameraY) {
        Engine::Vector3 at = camera.Position();
        at.y = cameraY;
        camera.SetPosition(at);
        pins->RefreshPosition(0.0f);
        Engine::Canvas::ForceUpdateCanvases();
        return pins->GetTransform().LocalPosition();
    };
    using Offset = PatientPinHandler::CameraOffset;
    const Engine::Vector3 level = placedFor(y);
    // 40 units is enough for the full offset at either end of the zoom: it is reached at 13 when
    // zoomed in and at 30 when zoomed out.
    const Engine::Vector3 below = placedFor(y + 40.0f);
    const Engine::Vector3 full =
        Offset::GetOffset(y, y + 40.0f, zoom) - Offset::GetOffset(y, y, zoom);
    // Makes sure the comparison below is about the full offset of 6.125 and cannot pass with two
    // zeros.
    ASSERT_GT(full.y, 6.0f);
    EXPECT_NEAR(level.y - below.y, full.y, 1e-3f) << "down by the offset";
    EXPECT_NEAR(level.z - below.z, full.z, 1e-3f) << "towards the camera by the offset";
    // Going back to the first height gives the first position again, so the offset is worked out
    // from a fixed base and does not add up over calls.
    EXPECT_NEAR(placedFor(y).y, level.y, 1e-3f) << "and back up";
}

// Each case puts a pin of one kind on the same patient, prepares the mode and performs one tap. A
// disease pin selects its patient unless a bought doctor is waiting. The other kinds leave the
// selection as it was.
TEST_F(PinHandlersInTheGame, APatientPinsTapByAssignModeABoughtDoctorAndTheKindOfPin) {
    auto seated = SeatedPatients(2);
    ASSERT_EQ(seated.size(), 2U);
    Patient& tapped = *seated[0];
    Patient& other = *seated[1];
    NonPlayerCharacter::Doctor& doctor = TheDoctor();
    struct Case {
        const char* name;
        bool assignForOther;
        bool boughtDoctorWaits;
        PinTypes kind;
        // What assign mode selects afterwards: none, the tapped patient or the other one.
        enum { None, Tapped, Other } selected;
    };
    const Case cases[] = {
        {"disease pin starts assign mode", false, false, PinTypes::Disease, Case::Tapped},
        {"disease pin in assign mode selects its patient", true, false, PinTypes::Disease,
         Case::Tapped},
        {"a bought doctor waiting: the disease pin does nothing", true, true, PinTypes::Disease,
         Case::Other},
        {"an activity pin in assign mode does nothing", true, false, PinTypes::Activity,
         Case::Other},
        {"an enclosed pin in assign mode does nothing", true, false, PinTypes::Enclosed,
         Case::Other},
        {"an activity pin without a running process collects nothing", false, false,
         PinTypes::Activity, Case::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PinHandler& pins = PinsOf(tapped);
        pins.SpawnPin(c.kind);
        ASSERT_EQ(pins.Current(), c.kind);
        // Assign mode starts with the other patient selected, so a selection of the tapped one can
        // only come from the tap.
        if (c.assignForOther) {
            Assign::Enable(other.Data());
        }
        if (c.boughtDoctorWaits) {
            // The controller's buffer holds a bought doctor who still has to be placed; filling it
            // puts the game into that state.
            NonPlayerCharacter::NPCController::Instance().SetBuffer(&doctor);
        }
        int clicked = 0;
        auto counting = PinHandler::Clicked.Add(
            [&](PinHandler& handler, const QueloHospitalMobile::PinEventArgs&) {
                // Clicked is shared by all pin handlers, so events from others are filtered out by
                // address.
                clicked += &handler == &pins ? 1 : 0;
            });

        pins.PerformClick();

        EXPECT_EQ(clicked, 1) << "Clicked follows every tap on a pin";
        EXPECT_EQ(pins.Current(), c.kind) << "no tap here removes its pin";
        const auto* selected = Assign::Selected().get();
        switch (c.selected) {
            case Case::None:
                EXPECT_FALSE(Assign::Expected());
                break;
            case Case::Tapped:
                EXPECT_TRUE(Assign::Expected());
                EXPECT_EQ(selected, tapped.Data().get());
                break;
            case Case::Other:
                EXPECT_TRUE(Assign::Expected());
                EXPECT_EQ(selected, other.Data().get());
                break;
        }
        // The buffer and assign mode outlive the case, so both are cleared before the next one. A
        // tap may have started assign mode itself, hence the question before it is ended.
        NonPlayerCharacter::NPCController::Instance().SetBuffer(nullptr);
        if (Assign::Expected()) {
            Assign::Disable(false);
        }
    }
}

TEST_F(PinHandlersInTheGame, AnEnclosedPinWithNothingToCollectLogsAndCanBeTappedAgain) {
    auto seated = SeatedPatients(1);
    ASSERT_EQ(seated.size(), 1U);
    PinHandler& pins = PinsOf(*seated[0]);
    // The pin is put up by hand with no finished process behind it, which makes the tap fail to
    // find anything to collect.
    pins.SpawnPin(PinTypes::Enclosed);
    Pin& pin = *pins.CurrentPin();
    Engine::LogCapture log;
    // The tap goes through the pin and not through the handler's PerformClick, because the state
    // of the pin's button is part of what is checked.
    pin.OnClick();
    EXPECT_TRUE(
        log.Contains("PatientPinHandler.Click : exception(UNABLE TO FIND collectable PROCESS!)"));
    // The same object must still be there, not a new pin of the same kind.
    ASSERT_EQ(pins.CurrentPin(), &pin);
    ASSERT_NE(pin.Button(), nullptr);
    EXPECT_TRUE(pin.Button()->Interactable()) << "nothing was collected: tapping it again tries";
}

TEST_F(PinHandlersInTheGame, ATiredDoctorsBreakPinWithoutABreakRoomShowsTheNoticeAndStays) {
    NonPlayerCharacter::Doctor& doctor = TheDoctor();
    PinHandler& pins = PinsOf(doctor);
    EXPECT_EQ(pins.Current(), PinTypes::Default);
    // No frame runs between this and the check: the handler reacts to the change of the record
    // itself.
    doctor.Record().SetExhausted();
    ASSERT_EQ(pins.Current(), PinTypes::Break) << "an exhausted doctor shows a break pin at once";
    Pin& pin = *pins.CurrentPin();

    pin.OnClick();
    // Gives the notice half a second of frames to open.
    Run(0.5);
    auto& information = Information();
    EXPECT_TRUE(information.IsOpen());
    EXPECT_EQ(pins.CurrentPin(), &pin) << "the pin stays";
    ASSERT_NE(pin.Button(), nullptr);
    // The player can build a break room and come back, so the pin must accept another tap after
    // the notice.
    EXPECT_TRUE(pin.Button()->Interactable());
}

TEST_F(PinHandlersInTheGame, InAssignModeADoctorsPinCannotBeTappedOnTheScreenAfterItCan) {
    NonPlayerCharacter::Doctor& doctor = TheDoctor();
    PinHandler& pins = PinsOf(doctor);
    doctor.Record().SetExhausted();
    ASSERT_EQ(pins.Current(), PinTypes::Break);
    Run(1.0);  // the pin grows in
    auto seated = SeatedPatients(1);
    ASSERT_EQ(seated.size(), 1U);
    int clicked = 0;
    auto counting =
        PinHandler::Clicked.Add([&](PinHandler& handler, const QueloHospitalMobile::PinEventArgs&) {
            clicked += &handler == &pins ? 1 : 0;
        });

    // The lobby's pins come forward towards the camera and may cover the doctor's: out of the way.
    for (NonPlayerCharacter::NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
        // Removing the patients' pins leaves nothing of theirs between the screen point and the
        // doctor's pin, so a missed tap has one explanation left.
        if (dynamic_cast<Patient*>(npc) != nullptr) {
            PinsOf(*npc).DestroyCurrentPin();
        }
    }

    Assign::Enable(seated[0]->Data());
    // The tap is aimed at the pin's place on the screen, so the pin has to be visible before it is
    // sent.
    WaitShown(pins);
    TapOnScreen(*pins.CurrentPin());
    EXPECT_EQ(clicked, 0) << "doctor pins take no taps while a patient is being placed";

    Assign::Disable(false);
    WaitShown(pins);
    // The same tap now arrives. This shows that the point does hit the pin, so the zero above came
    // from assign mode and not from a bad aim.
    TapOnScreen(*pins.CurrentPin());
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(pins.Current(), PinTypes::Break) << "no break room: the pin stays";
}

// A pin stands over its character's head, where the room's overlay row may stand too: the pin is
// what a player aims at there, so it is drawn over the row and takes the tap, here over the
// practice's add-patient button moved under the doctor's pin. The overlay is shown again after
// the pin, as a room's overlay is after a mode that hid it: the pin stays over it all the same.
// The lobby's seats are closer together than the pins are wide. Where the camera shows them, the
// bubbles of neighbouring seats' pins stay apart, and clear of the lobby's buttons (each pin
// picture's bubble is a round body 88 % of its box wide and 74 % high, its middle 42 % of the box
// from the top, over its point); a tap on the middle of each pin reaches that pin.
TEST_F(PinHandlersInTheGame, TheLobbysNeighbouringPinsStandApartAndEachTakesItsOwnTap) {
    // Keyed by seat number, so that the neighbour of a seat is found at seat + 1.
    std::map<int, Patient*> bySeat;
    RunUntil(400, [&] {
        // The map is filled anew on every check, because a patient who sat there a moment ago may
        // have left since.
        bySeat.clear();
        for (NonPlayerCharacter::NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
            auto* patient = dynamic_cast<Patient*>(npc);
            const auto* holder =
                patient != nullptr
                    ? dynamic_cast<NonPlayerCharacter::NPCHolderData*>(patient->Data()->Holder())
                    : nullptr;
            // Counts patients who sit on a lobby seat. Those still walking, or held by another
            // room, have no settled pin position to compare.
            if (holder != nullptr && holder->Parent() != nullptr && holder->Parent()->IsLobby() &&
                patient->State() == NPCStates::Sit) {
                bySeat[patient->Data()->Slot()] = patient;
            }
        }
        return bySeat.size() >= 6;
    });
    // Also catches the wait above running out, whose result is not looked at.
    ASSERT_EQ(bySeat.size(), 6U) << "patients seated in the lobby, one on each seat";
    // Held in a named variable because its address is passed to ScreenCorners, here and for the
    // buttons below.
    const std::function<Engine::Vector3(Engine::Vector3)> toScreen = [](Engine::Vector3 world) {
        return Engine::Camera::Main()->WorldToScreenPoint(world);
    };
    // The middle and half the width and height of a pin's bubble, in screen units.
    struct Bubble {
        float x, y, rx, ry;
    };
    std::map<int, Bubble> bubbles;
    for (const auto& [seat, patient] : bySeat) {
        PinHandler& pins = PinsOf(*patient);
        WaitShown(pins);
        ASSERT_NE(pins.CurrentPin(), nullptr) << "seat " << seat;
        const auto box = Engine::UiGeometry::Bounds(
            Engine::UiGeometry::ScreenCorners(*pins.CurrentPin()->RectTransform(), &toScreen));
        // The box is x, y, width and height with y pointing up, so 42 % from the top is 58 % from
        // the bottom. A box of 100 by 100 at the origin gives a middle of (50, 58) and half sizes
        // of 44 and 37.
        bubbles[seat] = {box[0] + box[2] * 0.5f, box[1] + box[3] * 0.58f, box[2] * 0.44f,
                         box[3] * 0.37f};
    }
    int pairs = 0;
    for (const auto& [seat, a] : bubbles) {
        const auto next = bubbles.find(seat + 1);
        if (next == bubbles.end()) {
            continue;
        }
        const Bubble& b = next->second;
        // Two bubbles of one shape touch when their middles are one width, or one height, apart.
        const float dx = (a.x - b.x) / (a.rx + b.rx);
        const float dy = (a.y - b.y) / (a.ry + b.ry);
        EXPECT_GE(dx * dx + dy * dy, 1.0f)
            << "the pins of seats " << seat << " and " << seat + 1
            << " run into each other: " << a.x << ", " << a.y << " and " << b.x << ", " << b.y;
        ++pairs;
    }
    // Without a pair the loop above would pass having compared nothing.
    EXPECT_GE(pairs, 1) << "neighbouring seats looked at";
    // Nor do they stand over the lobby's help and transfer buttons, each shown as the player's
    // level brings it.
    auto* lobby = HospitalController::Instance()->Active()->Lobby();
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(lobby->Overlay(), nullptr);
    for (const char* name : {"btn_Help", "btn_Transfer"}) {
        auto* button = lobby->Overlay()->FindChild(name);
        ASSERT_NE(button, nullptr) << name;
        // The button is switched on whatever the player's level is, and the canvases are laid out
        // at once so that its corners are current.
        button->SetActive(true);
        Engine::Canvas::ForceUpdateCanvases();
        const auto b = Engine::UiGeometry::Bounds(Engine::UiGeometry::ScreenCorners(
            *button->GetComponent<Engine::RectTransform>(), &toScreen));
        for (const auto& [seat, a] : bubbles) {
            // The bubble counts as its surrounding rectangle here, which is stricter than its
            // round shape. It overlaps the button when all four comparisons hold; one gap on any
            // side is enough to pass.
            EXPECT_FALSE(a.x + a.rx > b[0] && a.x - a.rx < b[0] + b[2] && a.y + a.ry > b[1] &&
                         a.y - a.ry < b[1] + b[3])
                << "the pin of seat " << seat << " stands over " << name;
        }
    }
    for (const auto& [seat, patient] : bySeat) {
        PinHandler& pins = PinsOf(*patient);
        int clicked = 0;
        auto counting = PinHandler::Clicked.Add(
            [&](PinHandler& handler, const QueloHospitalMobile::PinEventArgs&) {
                clicked += &handler == &pins ? 1 : 0;
            });
        TapOnScreen(*pins.CurrentPin());
        EXPECT_EQ(clicked, 1) << "the pin of seat " << seat << " takes its tap";
        // Tapping a disease pin starts assign mode. It is ended here so that every seat's tap
        // meets the same conditions.
        if (Assign::Expected()) {
            Assign::Disable(false);
        }
    }
}

// Lays a room button exactly under the doctor's pin and taps there once. Two counters tell which
// of them received the tap.
TEST_F(PinHandlersInTheGame, ADoctorsPinOverItsRoomsOverlayTakesTheTap) {
    NonPlayerCharacter::Doctor& doctor = TheDoctor();
    PinHandler& pins = PinsOf(doctor);
    doctor.Record().SetExhausted();
    ASSERT_EQ(pins.Current(), PinTypes::Break);
    WaitShown(pins);
    HospitalRoom* practice = Practice();
    ASSERT_NE(practice, nullptr);
    auto* button = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(
        practice, "btn_AddPatient");
    ASSERT_NE(button, nullptr);
    button->GetSceneObject().SetActive(true);
    // The button takes the pin's world position, so the tapped point lies on both and the drawing
    // order has to decide.
    button->GetTransform().SetPosition(pins.CurrentPin()->GetTransform().Position());
    auto* overlay = button->GetSceneObject().GetComponentInParent<Engine::Canvas>();
    ASSERT_NE(overlay, nullptr);
    // Hiding and showing the overlay makes it the latest canvas to appear. An order that follows
    // activation would now put it over the pin.
    overlay->GetSceneObject().SetActive(false);
    overlay->GetSceneObject().SetActive(true);
    Engine::Canvas::ForceUpdateCanvases();
    int pressed = 0;
    const auto listener = button->onClick.AddListener([&] { ++pressed; });
    int clicked = 0;
    auto counting =
        PinHandler::Clicked.Add([&](PinHandler& handler, const QueloHospitalMobile::PinEventArgs&) {
            clicked += &handler == &pins ? 1 : 0;
        });

    TapOnScreen(*pins.CurrentPin());
    // The listener refers to a local counter while the button lives on in the scene, so it is
    // taken off before the test ends.
    button->onClick.RemoveListener(listener);
    EXPECT_EQ(clicked, 1) << "the pin takes the tap";
    EXPECT_EQ(pressed, 0) << "the button under it does not";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Rooms

class RoomPinsInTheGame : public PinHandlersInTheGame {
protected:
    using MedicineData = QueloHospitalMobile::Medicine::MedicineData;
    using Medicines = QueloHospitalMobile::Medicine::Medicines;

    /// A pharmacy built on the left of floor 1, its scene room and its handler.
    void BuildPharmacy() {
        auto& tower = *HospitalController::Instance()->Active();
        // Places the record in the tower first. The scene room that belongs to it appears with the
        // next frames, so it can be looked up after them and not before.
        pharmacyData = &QueloTest::TowerRooms::Place(tower, 0, true, "pharmacy_04");
        Frames(2);
        pharmacy = QueloTest::TowerRooms::FindView(tower, *pharmacyData);
        // A failed assertion here leaves just this helper, with the members after it still null.
        // That is why the tests ask HasFatalFailure right after calling it.
        ASSERT_NE(pharmacy, nullptr);
        handler = ComponentExtensions::GetComponentInAnchestor<RoomPinHandler>(pharmacy);
        ASSERT_NE(handler, nullptr);
        widget = ComponentExtensions::GetComponentInAnchestor<RoomPharmacy>(pharmacy);
        ASSERT_NE(widget, nullptr);
        // Plenty of coins, so that the cost of a production cannot be what stops a test.
        QueloHospitalMobile::Game::Current()->Balances().Add(Currencies::SoftCurrency, 100000);
    }
    // Queues one production of the practice's medicine in the pharmacy and returns it, so the test
    // can follow its process through Current(). The quality number is turned into the text id of
    // its prototype.
    std::shared_ptr<MedicineData> Queue(int quality) {
        const auto& prototypes = Prototype::Prototypes::Instance();
        auto stack = std::make_shared<MedicineData>(
            pharmacyData->Identifier(),
            prototypes.Get<Prototype::Medicine>("med_general_medical_practice"),
            prototypes.Get<Prototype::MedicineQuality>(std::to_string(quality)), 0);
        // A non-fatal check, because the fatal ones cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(Medicines::Instance().Stack(stack));
        return stack;
    }
    /// Moves the clock on without frames, so nothing but the test looks at the queue.
    void Later(double seconds) {
        // The seconds become whole milliseconds with the rest cut off: 1.5 gives 1500. Callers add
        // a second or more, so the lost fraction does not matter.
        clock.Advance(std::chrono::milliseconds{static_cast<long long>(seconds * 1000.0)});
    }

    // These four stay null until BuildPharmacy has run. Tests that use the practice alone leave
    // them that way.
    Data::HospitalDataRoom* pharmacyData = nullptr;
    HospitalRoom* pharmacy = nullptr;
    RoomPinHandler* handler = nullptr;
    RoomPharmacy* widget = nullptr;
};

TEST_F(RoomPinsInTheGame, ACheckEndsTheOverProductionStartsTheNextAndShowsTheReadyPin) {
    BuildPharmacy();
    // Stops the test when the helper failed, before the null members are used.
    ASSERT_FALSE(HasFatalFailure());
    const auto a = Queue(0);
    const auto b = Queue(0);
    const auto c = Queue(0);
    // The first in the queue starts by being queued; the two behind it wait for their turn.
    ASSERT_TRUE(a->Current()->IsRunning());
    Later(a->Current()->Duration() + 1.0);
    // Its time is over by a second, yet it has not ended: passing time alone does not finish a
    // production, a check has to find it.
    ASSERT_FALSE(a->Current()->HasEnded());

    // One check does three things in a row: it ends the production that is over, starts the next
    // and puts up the ready pin.
    handler->CheckPharmaProduction();

    EXPECT_TRUE(a->Current()->HasEnded());
    EXPECT_TRUE(b->Current()->HasStarted()) << "the one after the ended one starts";
    // The third stays waiting although the clock has moved on, so a check moves the queue by a
    // single place.
    EXPECT_FALSE(c->Current()->HasStarted()) << "one start per check";
    EXPECT_EQ(handler->Current(), PinTypes::PharmaReady);
    // The pharmacist's widget gives way to the ready pin.
    EXPECT_EQ(widget->State(), RoomPharmacy::States::Hidden);
}

TEST_F(RoomPinsInTheGame, ARunningProductionIsFollowedAndSetsThePharmacistWorkingNoneIdle) {
    BuildPharmacy();
    ASSERT_FALSE(HasFatalFailure());
    // A check on an empty queue is allowed: it brings no pin and leaves the pharmacist idle.
    handler->CheckPharmaProduction();
    EXPECT_EQ(handler->Current(), PinTypes::Default);
    EXPECT_EQ(widget->State(), RoomPharmacy::States::Idle) << "nothing running, nothing ready";

    const auto a = Queue(0);
    const auto b = Queue(1);
    handler->CheckPharmaProduction();
    EXPECT_EQ(handler->Current(), PinTypes::Default);
    EXPECT_EQ(widget->State(), RoomPharmacy::States::Working);
    // The handler follows the running production itself, which lets it hear of the end and not
    // depend on further checks alone.
    EXPECT_TRUE(handler->IsAttachedTo(*a->Current()));
    EXPECT_FALSE(b->Current()->HasStarted());
}

TEST_F(RoomPinsInTheGame, AFullInventoryStopsTheCollectionAtTheFirstThatDoesNotFit) {
    BuildPharmacy();
    ASSERT_FALSE(HasFatalFailure());
    auto& stock = Medicines::Instance();
    // The capacity belongs to the player's present inventory level, so the numbers below are
    // worked out from it and not written down.
    const auto upgrade = Prototype::PrototypesExtension::GetInventoryUpgradeForLevel(
        Prototype::Prototypes::Instance(),
        QueloHospitalMobile::Game::Current()->Player().InventoryLevel());
    ASSERT_NE(upgrade, nullptr);
    // The stock one below its capacity: the first production (two units) still goes in.
    const int missing = upgrade->Capacity() - 1 - stock.CollectedCount();
    // A stock that is already full could not be brought to one below capacity, so the test stops
    // there.
    ASSERT_GE(missing, 0);
    if (missing > 0) {
        const auto& prototypes = Prototype::Prototypes::Instance();
        // The gap is filled with a reward, which raises the stock at once and adds nothing to the
        // pharmacy's queue. A gap of 0 needs no filling.
        stock.AddMedicineAsReward(std::make_shared<MedicineData>(
            0, prototypes.Get<Prototype::Medicine>("med_general_medical_practice"),
            prototypes.Get<Prototype::MedicineQuality>("2"), missing));
    }
    ASSERT_EQ(stock.CollectedCount(), upgrade->Capacity() - 1);
    const auto a = Queue(0);
    const auto b = Queue(0);
    // Moves the clock past both productions before they are ended by hand. The second waits behind
    // the first, so it has to be started before it can be ended.
    Later(a->Current()->Duration() + b->Current()->Duration() + 10.0);
    a->Current()->SetToEnd();
    b->Current()->SetToStart();
    b->Current()->SetToEnd();
    handler->CheckPharmaProduction();
    ASSERT_EQ(handler->Current(), PinTypes::PharmaReady);

    handler->PerformClick();

    // With one unit free the first production is taken whole, which puts the stock one over its
    // capacity. The second then finds no room, stays uncollected and keeps the pin up.
    EXPECT_TRUE(a->Current()->IsCollected());
    EXPECT_FALSE(b->Current()->IsCollected());
    EXPECT_EQ(handler->Current(), PinTypes::PharmaReady) << "the pin stays";
    auto& information = Information();
    EXPECT_TRUE(information.IsOpen());
    // The command tells which message is open. It is compared again below, where the same dialog
    // object shows another message.
    EXPECT_EQ(information.CurrentCommand(), "btn_InventoryFullExpand");

    // The message's button opens the inventory, which asks at once to expand it.
    information.OnClick();
    // Leaves thirty frames for the inventory to open and ask its question.
    Frames(30);
    auto* inventory = QueloHospitalMobile::UI::DialogContainer::Instance()
                          .Get<QueloHospitalMobile::UI::InventoryDialog>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_TRUE(inventory->IsOpen());
    EXPECT_TRUE(information.IsOpen()) << "the expand prompt";
    // An open dialog alone could still be the first message; the changed command shows that it is
    // the expand prompt.
    EXPECT_NE(information.CurrentCommand(), "btn_InventoryFullExpand");
}

// Taps on a room's pins are held off for two separate reasons, another room's open cabinet and
// assign mode. Each is switched on and off here, and then both overlap.
TEST_F(RoomPinsInTheGame, AnotherRoomsOpenCabinetHoldsThisRoomsPinsOffItsOwnDoesNot) {
    BuildPharmacy();
    ASSERT_FALSE(HasFatalFailure());
    auto* practice = ComponentExtensions::GetComponentInAnchestor<RoomPinHandler>(Practice());
    ASSERT_NE(practice, nullptr);
    auto* ownCabinet = ComponentExtensions::GetComponentInAnchestor<CabinetMedicines>(Practice());
    ASSERT_NE(ownCabinet, nullptr);

    ownCabinet->Open();
    EXPECT_TRUE(practice->CatchesTaps()) << "its own cabinet";
    EXPECT_FALSE(handler->CatchesTaps()) << "another room's cabinet";
    ownCabinet->Close();
    EXPECT_TRUE(handler->CatchesTaps());

    // Assign mode holds them off too, and the cabinet's close does not end that.
    auto seated = SeatedPatients(1);
    ASSERT_EQ(seated.size(), 1U);
    Assign::Enable(seated[0]->Data());
    EXPECT_FALSE(handler->CatchesTaps());
    // The cabinet opens and closes while assign mode lasts. If closing it simply turned taps on
    // again, pins would take taps in the middle of placing a patient.
    ownCabinet->Open();
    ownCabinet->Close();
    EXPECT_FALSE(handler->CatchesTaps());
    Assign::Disable(false);
    // With both reasons gone the pins react again.
    EXPECT_TRUE(handler->CatchesTaps());
}

TEST_F(RoomPinsInTheGame, ASwappedRoomTurnsItsPinsAndPlacesANewCabinetPinForItsSide) {
    HospitalRoom* practice = Practice();
    ASSERT_NE(practice, nullptr);
    auto* pins = ComponentExtensions::GetComponentInAnchestor<RoomPinHandler>(practice);
    ASSERT_NE(pins, nullptr);
    auto& floor = *HospitalController::Instance()->Active()->Data()->Levels()[0];
    // The practice has to begin on the right, because the expected offsets and the order of the
    // two swaps rest on it.
    ASSERT_FALSE(practice->Data()->IsLeft());
    // A swap needs a second room, so a break room goes on the free left half of the same floor.
    QueloTest::TowerRooms::Place(floor, true, "break");
    Frames(2);
    HospitalRoom* other =
        QueloTest::TowerRooms::FindView(*HospitalController::Instance()->Active(), *floor.Left());
    ASSERT_NE(other, nullptr);
    pins->SpawnPin(PinTypes::CabinetReady);
    Pin* pin = pins->CurrentPin();
    ASSERT_NE(pin, nullptr);
    Step();  // the canvases' layout keeps it there
    // Where the handler's own x axis points in its parent: turned about the vertical on the left.
    const auto facing = [&] {
        // The x part of the turned unit vector: 1 when the handler is not turned, -1 after half a
        // turn about the vertical.
        return (pins->GetTransform().LocalRotation() * Engine::Vector3(1, 0, 0)).x;
    };
    EXPECT_NEAR(pin->GetTransform().LocalPosition().x, 26.8f, 1e-4f);
    EXPECT_NEAR(facing(), 1.0f, 1e-4f);
    // The tutorial finds pins by their path of names: it leads to the shown pin alone.
    const std::string path = Orvane::Extensions::Hierarchy::Create(pin->GetSceneObject());
    EXPECT_NE(path.find("panel_PinHandler > panel_CabinetPin"), std::string::npos) << path;
    // Looking the path up must lead back to this very object; an old pin of the same name would be
    // found in its place.
    EXPECT_EQ(Orvane::Extensions::Hierarchy::Find(path), &pin->GetSceneObject()) << path;

    // To the left and back again.
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "swapped to the left" : "swapped back to the right");
        // The mode comes first, then both rooms are selected, then they change places. Each step
        // reports success, and a refusal ends the test at that step.
        HospitalRoom::Swap::Enable();
        ASSERT_TRUE(HospitalRoom::Swap::SelectRoom(practice));
        ASSERT_TRUE(HospitalRoom::Swap::SelectRoom(other));
        ASSERT_TRUE(HospitalRoom::Swap::SwapRooms());
        Step();
        ASSERT_EQ(practice->Data()->IsLeft(), left);
        ASSERT_EQ(pins->Current(), PinTypes::CabinetReady) << "the cabinet pin is shown again";
        EXPECT_NE(pins->CurrentPin(), pin) << "a new pin, placed for the new side";
        // The new pin becomes the reference, so the second round checks against the pin of the
        // first swap and not the one from the start.
        pin = pins->CurrentPin();
        // On the left both signs flip: the pin's x is -26.8 inside a handler whose x axis points
        // the other way. The two cancel, so the pin stays on the same side of the handler as seen
        // from its parent.
        EXPECT_NEAR(pin->GetTransform().LocalPosition().x, left ? -26.8f : 26.8f, 1e-4f);
        EXPECT_NEAR(facing(), left ? -1.0f : 1.0f, 1e-4f);
    }
}

TEST_F(RoomPinsInTheGame, ATreatmentEndingUnderTheCabinetPinTakesItAndClosesTheOpenCabinet) {
    auto seated = SeatedPatients(1);
    ASSERT_EQ(seated.size(), 1U);
    Patient& patient = *seated[0];
    // The practice's longest disease: its treatment outlasts the cabinet's first cooldown.
    patient.Record().SetDisease(
        Prototype::Prototypes::Instance().Get<Prototype::Disease>("hiccup_storm"));
    HospitalRoom* practice = Practice();
    ASSERT_NE(practice, nullptr);
    auto* pins = ComponentExtensions::GetComponentInAnchestor<RoomPinHandler>(practice);
    ASSERT_NE(pins, nullptr);
    auto* cabinet = ComponentExtensions::GetComponentInAnchestor<CabinetMedicines>(practice);
    ASSERT_NE(cabinet, nullptr);
    patient.AttachToRoom(practice);
    std::shared_ptr<QueloHospitalMobile::Processes::Treatment> treatment;
    // At most 1800 frames. The treatment is empty until the patient's processor has one, and it is
    // looked up anew each frame because it appears some time after the patient is sent in.
    for (int i = 0; i < 60 * 30 && !(treatment && treatment->IsRunning()); ++i) {
        Step();
        treatment = patient.Record()
                        .Processor()
                        .FirstOrDefault<QueloHospitalMobile::Processes::Treatment>();
    }
    ASSERT_TRUE(treatment && treatment->IsRunning()) << "no treatment in the practice";
    EXPECT_EQ(pins->Current(), PinTypes::Default);
    // The cabinet's cooldown counts frames.
    ASSERT_TRUE(RunUntil(Prototype::Constants::Instance().Get("MedicinePinCooldown") + 5, [&] {
        return pins->Current() == PinTypes::CabinetReady;
    })) << "no cabinet pin once the cabinet's cooldown is over";
    cabinet->Open();
    Step();
    // Opening the cabinet does not remove its pin; pin and open cabinet are both there when the
    // treatment ends.
    ASSERT_EQ(pins->Current(), PinTypes::CabinetReady);

    // The treatment's time passes (the player away); the room's refresher, which counts its
    // waits in frames, ends it at its next wake.
    clock.AdvanceSeconds(
        std::chrono::duration<double>(treatment->EndTime() - Engine::Clock::UtcNow()).count());
    RunUntil(QueloHospitalMobile::Hospital::RoomProcessController::ProcessRefreshCooldown + 5,
             [&] { return treatment->HasEnded(); });
    ASSERT_TRUE(treatment->HasEnded());
    EXPECT_EQ(pins->Current(), PinTypes::Default);
    // Searches everything below the handler. Current() alone would miss a pin that was forgotten
    // but is still in the scene.
    EXPECT_TRUE(ComponentExtensions::GetComponentsInAnchestors<
                    QueloHospitalMobile::Hospital::UI::CabinetPin>(pins)
                    .empty())
        << "no cabinet pin left below the handler";
    EXPECT_FALSE(cabinet->IsOpen());
}

TEST_F(RoomPinsInTheGame, ATappedBuildReadyPinFinishesTheRoomWithoutReachingTheRoomBehind) {
    auto& floor = *HospitalController::Instance()->Active()->Data()->Levels()[0];
    // The room is finished and given two frames to appear in the scene. After that its record is
    // set to build-ready, which brings the pin.
    floor.SetLeft("observation");
    auto& record = *floor.Left();
    record.BuildEnd();
    Frames(2);
    HospitalRoom* room = nullptr;
    for (HospitalRoom* candidate : HospitalController::Instance()->Active()->Rooms()) {
        // Rooms are matched by the address of their record, so another room of the same kind
        // cannot be taken by mistake.
        if (candidate->Data().get() == &record) {
            room = candidate;
        }
    }
    ASSERT_NE(room, nullptr);
    auto* pins = ComponentExtensions::GetComponentInAnchestor<RoomPinHandler>(room);
    ASSERT_NE(pins, nullptr);
    record.SetBuildReadyAfterLoad();
    ASSERT_EQ(pins->Current(), PinTypes::BuildReady);
    Run(1.5);  // the camera and the pin settle
    int roomsClicked = 0;
    // Counts clicks on any room, so a tap that slips through to a neighbour is noticed too.
    auto clicks = HospitalRoom::Clicked.Add([&](HospitalRoom&) { ++roomsClicked; });

    TapOnScreen(*pins->CurrentPin());

    // The single tap does the whole job: the room is built and its pin is gone.
    EXPECT_TRUE(record.Builded());
    EXPECT_EQ(pins->Current(), PinTypes::Default);
    EXPECT_EQ(roomsClicked, 0) << "the tap on the pin never reaches the room";
    auto* help = QueloHospitalMobile::UI::DialogContainer::Instance()
                     .Get<QueloHospitalMobile::UI::HelpDialog>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->IsOpen()) << "an observation room opens the help at its page";
}

TEST_F(PinHandlersInTheGame, EveryTemplateTheHandlersUseCarriesItsClassesAndNamedChildren) {
    auto& prefabs = PrefabResources::Instance();
    const auto make = [&](const std::string& path) -> Engine::SceneObject& {
        const Engine::Template source = prefabs.Get(path);
        if (!source.Valid()) {
            // The lambda returns a reference and cannot use a fatal assertion. The exception ends
            // the test with the path in its text.
            throw std::runtime_error("no template " + path);
        }
        return Engine::Instantiate(source);
    };
    // The first object of that name below the root (the room's pins sit in a scaled holder).
    const auto child = [](Engine::SceneObject& root, const std::string& name) {
        auto* found = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
            &root.GetTransform(), name);
        return found != nullptr ? &found->GetSceneObject() : nullptr;
    };
    // A template's path and whose handler its panel carries. With both flags false it belongs to a
    // room, as the room and pharmacy canvases do. The engine's own canvas class is written with
    // its namespace below.
    struct Canvas {
        const char* path;
        bool patient;
        bool doctor;
    };
    for (const Canvas c : {Canvas{"Prefabs/IngameUI/Patient/canvas_PatientUI", true, false},
                           Canvas{"Prefabs/IngameUI/Staff/canvas_DoctorUI", false, true},
                           Canvas{"Prefabs/IngameUI/Room/canvas_RoomUI", false, false},
                           Canvas{"Prefabs/IngameUI/Room/canvas_PharmaUI", false, false}}) {
        SCOPED_TRACE(c.path);
        Engine::SceneObject& root = make(c.path);
        ASSERT_NE(root.GetComponent<Engine::Canvas>(), nullptr);
        EXPECT_EQ(root.GetComponent<Engine::Canvas>()->Mode(),
                  Engine::Canvas::RenderMode::WorldSpace);
        Engine::SceneObject* panel = child(root, "panel_PinHandler");
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(panel->GetComponent<Engine::CanvasGroup>(), nullptr);
        // Each handler is compared with its flag, so a missing handler fails and so does a second
        // one that does not belong on the panel.
        EXPECT_EQ(panel->GetComponent<PatientPinHandler>() != nullptr, c.patient);
        EXPECT_EQ(panel->GetComponent<DoctorPinHandler>() != nullptr, c.doctor);
        EXPECT_EQ(panel->GetComponent<RoomPinHandler>() != nullptr, !c.patient && !c.doctor);
        // Removed at once and not at the end of a frame, since no frame runs between the
        // templates.
        Engine::DestroyImmediate(&root);
    }
    Engine::SceneObject& pharmacyWidget = make("Prefabs/IngameUI/Room/panel_PharmaUI");
    EXPECT_NE(pharmacyWidget.GetComponent<RoomPharmacy>(), nullptr);
    Engine::DestroyImmediate(&pharmacyWidget);

    Engine::SceneObject& bubble = make("Prefabs/IngameUI/NPC/panel_Thoughtbubble");
    EXPECT_NE(bubble.GetComponent<NPCThoughtbubble>(), nullptr);
    // Fatal, because the next line goes through the child without asking again.
    ASSERT_NE(child(bubble, "img_ActionIcon"), nullptr);
    EXPECT_NE(child(bubble, "img_ActionIcon")->GetComponent<Engine::Image>(), nullptr);
    Engine::DestroyImmediate(&bubble);

    // The three reward effects need nothing more than a particle emitter on their root object.
    for (const char* path : {"Prefabs/Effects/particle_DropSC", "Prefabs/Effects/particle_DropXp",
                             "Prefabs/Effects/particle_DropTime"}) {
        SCOPED_TRACE(path);
        Engine::SceneObject& effect = make(path);
        EXPECT_NE(effect.GetComponent<Engine::ParticleEmitter>(), nullptr);
        Engine::DestroyImmediate(&effect);
    }
}
