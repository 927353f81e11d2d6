// The room overlays on the real scene "Game", headless, with the fake clock moving with the
// frames, over a tower of every room kind (lobby, waiting, observation and break rooms, the
// starting practice, a left treatment room, a pharmacy, the chief doctor's room, an empty side,
// the roof) saved and loaded again: what each kind's overlay carries, the details, the build
// timer's countdown, glow, tap and premium skip, the placeholder's pulse and the standby markers.
#include "support/TowerRooms.h"

#include "characters/NPCFactory.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "core/controller/GameSceneFixture.h"
#include "core/controller/StartUpModules.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/price/Wallet.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Room.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "dialogs/AssignPatientDialog.h"
#include "dialogs/TimeSkipDialog.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/Controller.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"
#include "ui/StartScreen.h"
#include "world_view/RoomOverlays.h"
#include "world_view/overlays/AssignPanel.h"
#include "world_view/overlays/CabinetMedicines.h"
#include "world_view/overlays/Room.h"
#include "world_view/overlays/RoomBuildOverview.h"
#include "world_view/overlays/RoomDetails.h"
#include "world_view/overlays/RoomPatient.h"
#include "world_view/overlays/RoomPatients.h"
#include "world_view/overlays/RoomPharmacy.h"
#include "world_view/overlays/RoomPlaceholder.h"
#include "world_view/overlays/RoomStandby.h"
#include "world_view/widgets/RoomDoctor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalRoom;
using QueloHospitalMobile::Hospital::UI::AssignPanel;
using QueloHospitalMobile::Hospital::UI::CabinetMedicines;
using QueloHospitalMobile::Hospital::UI::Room;
using QueloHospitalMobile::Hospital::UI::RoomBuildOverview;
using QueloHospitalMobile::Hospital::UI::RoomDetails;
using QueloHospitalMobile::Hospital::UI::RoomDoctor;
using QueloHospitalMobile::Hospital::UI::RoomPatient;
using QueloHospitalMobile::Hospital::UI::RoomPatients;
using QueloHospitalMobile::Hospital::UI::RoomPharmacy;
using QueloHospitalMobile::Hospital::UI::RoomPlaceholder;
using QueloHospitalMobile::Hospital::UI::RoomStandby;
using QueloHospitalMobile::UI::DialogContainer;
using QueloHospitalMobile::UI::InformationDialog;
using QueloHospitalMobile::UI::TimeSkipDialog;
using Assign = HospitalRoom::Assign;
using Build = HospitalRoom::Build;
using Swap = HospitalRoom::Swap;
namespace Data = QueloHospitalMobile::Hospital::Data;
namespace Prototype = QueloHospitalMobile::Prototype;

template <class T>
T* Below(const Engine::SceneObject* root) {
    return root != nullptr ? ComponentExtensions::FirstBelow<T>(*root, nullptr) : nullptr;
}

Engine::SceneObject* Named(const Engine::SceneObject* root, std::string_view name) {
    if (root == nullptr) {
        return nullptr;
    }
    auto* found = ComponentExtensions::FirstBelow<Engine::Transform>(*root, &name);
    return found != nullptr ? &found->GetSceneObject() : nullptr;
}

/// Whether the object is turned half round about its vertical axis.
bool TurnedRound(const Engine::SceneObject& object) {
    const Engine::Vector3 forward =
        object.GetTransform().LocalRotation() * Engine::Vector3(0.0f, 0.0f, 1.0f);
    return forward.z < -0.99f;
}

class RoomOverlaysTest : public QueloTest::GameSceneTest {
protected:
    void TearDown() override {
        if (!HasFatalFailure()) {
            if (Assign::Expected()) {
                Assign::Disable(false);
            }
            if (Swap::IsEnabled()) {
                Swap::Disable();
            }
        }
        GameSceneTest::TearDown();
    }

    void StartAndPlay() {
        LoadGame();
        for (int i = 0; i < 400; ++i) {
            Step();
            auto* screen = QueloHospitalMobile::UI::StartScreen::Instance();
            if (screen != nullptr && screen->PlayEnabled()) {
                screen->OnPlay();
                Run(0.5);
                return;
            }
        }
        FAIL() << "the start screen never offered Play";
    }
    /// A player far enough on that patients come for every kind the tests place (the level-up
    /// dialog closed).
    void LevelUp() {
        QueloHospitalMobile::Game::Current()->Player().ForceLevelUpTo(40);
        Frames(2);
        DialogContainer::Instance().CloseAll();
        Run(1.0);  // the starter pack, which closing the level-up dialog opened, once
        DialogContainer::Instance().CloseAll();
        Run(1.0);
    }
    /// Saves, tears the game down and starts it again on the same data folder.
    void SaveAndStartAgain() {
        QueloHospitalMobile::StartUpModules::Store()->Save();
        QueloHospitalMobile::StartUpModules::Store()->WaitForWrites();
        EndHarness();
        StartHarness();
        hand.reset();
        hand.emplace(Engine::Input::State());
        StartAndPlay();
    }

    static QueloHospitalMobile::Hospital::Hospital& Tower() {
        return *HospitalController::Instance()->Active();
    }
    /// Puts a room kind on a side of a floor, built and collected unless `collected` is false.
    static Data::HospitalDataRoom& Place(std::size_t floor, bool left, const std::string& id,
                                         bool collected = true) {
        return QueloTest::TowerRooms::Place(Tower(), floor, left, id, collected);
    }
    /// The tower of every room kind: floor 1 an empty left side and the starting practice, then
    /// a left treatment room and a waiting room, an observation and a break room, a pharmacy and
    /// the chief doctor's room.
    void PlaceEveryKind() {
        Place(1, true, "cardiology");
        Place(1, false, "waiting");
        Place(2, true, "observation");
        Place(2, false, "break");
        Place(3, true, "pharmacy_01");
        Place(3, false, "investigation");
        Frames(2);
    }
    static HospitalRoom* RoomOf(std::string_view id) {
        for (HospitalRoom* room : Tower().Rooms()) {
            if (room->Data() && room->Data()->RoomId() == id) {
                return room;
            }
        }
        return nullptr;
    }
    static Room* OverlayOf(const HospitalRoom* room) {
        return room != nullptr && room->Overlay() != nullptr ? room->Overlay()->GetComponent<Room>()
                                                             : nullptr;
    }
    static std::shared_ptr<NonPlayerCharacter::PatientData> NewPatient() {
        return std::make_shared<NonPlayerCharacter::PatientData>(
            NPCGenders::Female, NPCAge::Adult,
            Prototype::Prototypes::Instance().Diseases().front());
    }
    static std::shared_ptr<NonPlayerCharacter::DoctorData> NewDoctor() {
        return NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Male, "", false);
    }
    static int Hard() {
        return QueloHospitalMobile::Game::Current()->Balances().Get(Currencies::HardCurrency);
    }
    static void SetHard(int value) {
        auto& wallet = QueloHospitalMobile::Game::Current()->Balances();
        wallet.Add(Currencies::HardCurrency, value - wallet.Get(Currencies::HardCurrency));
    }

    /// Clicks the mouse where the camera shows the object's middle, moved by `offset` (world).
    void TapOnScreen(const Engine::SceneObject& object, Engine::Vector3 offset = {}) {
        Engine::Camera* camera = Engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const Engine::Vector3 s =
            camera->WorldToScreenPoint(object.GetTransform().Position() + offset);
        ASSERT_GT(s.z, 0.0f);
        ASSERT_TRUE(s.x > 0 && s.y > 0 && s.x < static_cast<float>(Engine::Screen::Width()) &&
                    s.y < static_cast<float>(Engine::Screen::Height()))
            << object.Name() << " is off the screen at " << s.x << ", " << s.y;
        hand->Click(Engine::Vector2(s.x, s.y));
        for (int i = 0; i < 18; ++i) {
            Step();  // past the double-click window
        }
    }
    /// Points the camera at the room as a double tap does, and waits for it to settle.
    void Focus(HospitalRoom& room) {
        if (!room.HasFocus()) {
            room.SetFocus();
            room.Focused.Raise(room);
        }
        Run(1.5);
    }

    std::optional<Engine::InputSimulator> hand{std::in_place, Engine::Input::State()};
};

// Over a tower of every kind after a save and a new start: which of the overlay's widgets
// each kind keeps, makes or drops, and how a left room is turned.
TEST_F(RoomOverlaysTest, EachRoomKindsOverlayCarriesTheWidgetsOfItsKind) {
    StartAndPlay();
    ASSERT_FALSE(HasFatalFailure());
    LevelUp();
    PlaceEveryKind();
    SaveAndStartAgain();
    ASSERT_FALSE(HasFatalFailure());

    struct Row {
        const char* id;
        bool icon, details, cabinet, patient, counter, helpAndTransfer, pharmacy, assignPanel,
            standby, doctor, breakRoom, left;
    };
    // clang-format off
    const Row rows[] = {
        //  id                          icon   details cabinet patient counter lobby  pharma assign standby doctor break  left
        {"lobby",                       false, false,  false,  false,  true,   true,  false, false, false,  false, false, false},
        {"waiting",                     true,  false,  false,  true,   true,   false, false, false, false,  false, false, false},
        {"observation",                 true,  false,  false,  true,   true,   false, false, false, false,  false, false, true},
        {"break",                       true,  false,  false,  false,  true,   false, false, false, false,  false, true,  false},
        {"general_medical_practice",    true,  true,   true,   true,   true,   false, false, true,  true,   true,  false, false},
        {"cardiology",                  true,  true,   true,   true,   true,   false, false, true,  true,   true,  false, true},
        {"pharmacy_01",                 true,  true,   true,   false,  false,  false, true,  false, true,   false, false, true},
        {"investigation",               true,  true,   true,   true,   true,   false, false, true,  true,   true,  false, false},
    };
    // clang-format on
    Frames(2);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HospitalRoom* room = RoomOf(row.id);
        ASSERT_NE(room, nullptr);
        Room* overlay = OverlayOf(room);
        ASSERT_NE(overlay, nullptr);
        const Engine::SceneObject* canvas = &overlay->GetSceneObject();
        EXPECT_EQ(overlay->Parent(), room);
        EXPECT_EQ(overlay->Overview(), nullptr) << "a collected room has no build timer";
        EXPECT_EQ(Named(canvas, "panel_BuildOverview"), nullptr);
        EXPECT_EQ(Named(canvas, "img_RoomIcon") != nullptr, row.icon);
        EXPECT_EQ(Below<RoomDetails>(canvas) != nullptr, row.details);
        EXPECT_EQ(Below<CabinetMedicines>(canvas) != nullptr, row.cabinet);
        EXPECT_EQ(Below<RoomPatient>(canvas) != nullptr, row.patient);
        auto* counter = Below<RoomPatients>(canvas);
        EXPECT_EQ(counter != nullptr, row.counter);
        if (counter != nullptr) {
            EXPECT_TRUE(counter->GetSceneObject().ActiveSelf()) << "on once the room is collected";
        }
        EXPECT_EQ(Named(canvas, "btn_Help") != nullptr, row.helpAndTransfer);
        EXPECT_EQ(Named(canvas, "btn_Transfer") != nullptr, row.helpAndTransfer);
        auto* pharmacy = Below<RoomPharmacy>(canvas);
        EXPECT_EQ(pharmacy != nullptr, row.pharmacy);
        if (pharmacy != nullptr) {
            EXPECT_EQ(pharmacy->GetSceneObject().Name(), "panel_PharmaUI");
            // Beneath the other widgets, only the standby marker (put first after it) below it.
            EXPECT_EQ(canvas->GetChild(0).Name(), "panel_RoomStandby");
            EXPECT_EQ(canvas->GetChild(1).Name(), "panel_PharmaUI");
            EXPECT_EQ(pharmacy->BoundRoom(), room);
        }
        const auto panels = ComponentExtensions::GetComponentsInAnchestors<AssignPanel>(overlay);
        EXPECT_EQ(panels.size(), row.assignPanel ? 1U : 0U);
        if (!panels.empty()) {
            EXPECT_EQ(panels[0]->GetSceneObject().Name(),
                      row.left ? "panel_AssignInformationFlipped" : "panel_AssignInformation");
            EXPECT_EQ(panels[0]->Room(), room);
        }
        EXPECT_EQ(Below<RoomStandby>(canvas) != nullptr, row.standby);
        // A treatment room has the doctor's widget and its doctors' walking-time indicator, a
        // break room its widget, shown once the room is collected.
        const Engine::SceneObject* doctor = Named(canvas, "panel_RoomDoctor");
        EXPECT_EQ(doctor != nullptr, row.doctor);
        EXPECT_EQ(Named(canvas, "panel_DoctorWalkIndicator") != nullptr, row.doctor);
        const Engine::SceneObject* rest = Named(canvas, "panel_BreakRoomUI");
        EXPECT_EQ(rest != nullptr, row.breakRoom);
        if (rest != nullptr) {
            EXPECT_TRUE(rest->ActiveSelf());
        }
        EXPECT_EQ(TurnedRound(*canvas), row.left) << "a left room's overlay is turned round";
        if (auto* icon = overlay->RoomIcon()) {
            // Turned back on a left room, so that it reads the right way round.
            EXPECT_EQ(TurnedRound(icon->GetSceneObject()), row.left);
            EXPECT_EQ(overlay->IsFlipped(), row.left);
            ASSERT_NE(icon->GetSprite(), nullptr) << "Art/RoomIcons/icon_" << row.id;
        }
    }
    // The empty side carries the placeholder, and no overlay of a room.
    ASSERT_FALSE(Tower().Placeholders().empty());
    HospitalRoom* empty = Tower().Placeholders().front();
    EXPECT_EQ(empty->Overlay(), nullptr);
    EXPECT_NE(empty->GetSceneObject().GetComponentInChildren<RoomPlaceholder>(true), nullptr);
}

// The details: a treatment room's diseases on their unknown backgrounds, the fifth slot
// hidden when it cures four; a pharmacy's medicines full size on the medicine background; they
// open on the camera's focus only while no patient is in the room.
TEST_F(RoomOverlaysTest, TheDetailsShowWhatTheRoomCuresOrProduces) {
    StartAndPlay();
    ASSERT_FALSE(HasFatalFailure());
    const auto& prototypes = Prototype::Prototypes::Instance();
    const std::string four = "orthopedics";
    const auto diseases = Prototype::PrototypesExtension::GetDiseases(prototypes, four);
    ASSERT_EQ(diseases.size(), 4U) << "a room kind that cures four diseases";
    Place(1, true, four);
    Place(1, false, "pharmacy_01");
    Frames(2);

    RoomDetails* details = OverlayOf(RoomOf(four))->Details();
    ASSERT_NE(details, nullptr);
    ASSERT_EQ(details->Icons().size(), 5U);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Engine::Image& slot = *details->Icons()[i];
        EXPECT_EQ(slot.GetSceneObject().ActiveSelf(), i < 4);
        if (i < 4) {
            auto* picture =
                Named(&slot.GetSceneObject(), "img_Icon")->GetComponent<Engine::Image>();
            EXPECT_EQ(picture->GetSprite(), SpriteResources::Instance().GetFromPath(
                                                "Art/Diseases/icon_" + diseases[i]->Id()));
            EXPECT_NE(picture->GetSprite(), nullptr);
        }
    }
    EXPECT_TRUE(details->IsFlipped()) << "on the left";
    EXPECT_FALSE(details->GetSceneObject().ActiveSelf()) << "closed until the room is looked at";

    RoomDetails* shelf = OverlayOf(RoomOf("pharmacy_01"))->Details();
    ASSERT_NE(shelf, nullptr);
    const auto medicines =
        Prototype::PrototypesExtension::GetMedicinesByProductionRoom(prototypes, "pharmacy_01");
    ASSERT_FALSE(medicines.empty());
    ASSERT_LE(medicines.size(), 4U);
    for (std::size_t i = 0; i < medicines.size(); ++i) {
        SCOPED_TRACE(i);
        Engine::Image& slot = *shelf->Icons()[i];
        EXPECT_TRUE(slot.GetSceneObject().ActiveSelf());
        EXPECT_EQ(slot.GetSprite(), SpriteResources::Instance().GetFromPath(
                                        "Art/MedicineCabinet/bg_medicine_normal"));
        Engine::SceneObject& picture = *Named(&slot.GetSceneObject(), "img_Icon");
        EXPECT_EQ(
            picture.GetComponent<Engine::Image>()->GetSprite(),
            SpriteResources::Instance().GetFromPath("Art/Medicines/icon_" + medicines[i]->Room()));
        EXPECT_EQ(picture.GetTransform().LocalScale(), Engine::Vector3(1.0f, 1.0f, 0.0f));
        EXPECT_EQ(picture.GetComponent<Engine::RectTransform>()->OffsetMax(),
                  Engine::Vector2(0.0f, 0.0f));
    }

    // Looked at without a patient: open; with a patient in it: closed; without again: open.
    HospitalRoom& practice = *RoomOf("general_medical_practice");
    RoomDetails* own = OverlayOf(&practice)->Details();
    ASSERT_NE(own, nullptr);
    practice.SetHasFocus(true);
    practice.Focused.Raise(practice);
    EXPECT_TRUE(own->IsOpen());
    EXPECT_TRUE(OverlayOf(&practice)->IsOpen());
    practice.SetHasFocus(false);
    practice.LostFocus.Raise(practice);
    EXPECT_FALSE(own->IsOpen());
    EXPECT_FALSE(OverlayOf(&practice)->IsOpen());
    auto patient = NewPatient();
    auto& slots = practice.Holder()->Slots();
    slots.Add(patient);
    ASSERT_TRUE(slots.Contains<NonPlayerCharacter::PatientData>());
    practice.SetHasFocus(true);
    practice.Focused.Raise(practice);
    EXPECT_FALSE(own->IsOpen()) << "a patient is in the room";
    slots.Remove(*patient);
    practice.Focused.Raise(practice);
    EXPECT_TRUE(own->IsOpen());
    practice.SetHasFocus(false);
}

// The build timer: a room still building at the start shows its time and bar as the
// clock runs, glows once the time is over (the sparkles, its time hidden), and a tap on it
// collects the room as its pin does: the timer goes, the counter shows.
TEST_F(RoomOverlaysTest, ABuildTimerCountsDownGlowsAndItsTapCollectsTheRoom) {
    StartAndPlay();
    ASSERT_FALSE(HasFatalFailure());
    LevelUp();
    Data::HospitalDataRoom& record = Place(1, false, "orthopedics", false);
    const int duration = record.RemainingTime();
    ASSERT_GT(duration, 20);
    SaveAndStartAgain();
    ASSERT_FALSE(HasFatalFailure());

    HospitalRoom* room = RoomOf("orthopedics");
    ASSERT_NE(room, nullptr);
    Room* overlay = OverlayOf(room);
    ASSERT_NE(overlay, nullptr);
    RoomBuildOverview* timer = overlay->Overview();
    ASSERT_NE(timer, nullptr) << "a room under construction shows its timer";
    auto* counter = Below<RoomPatients>(&overlay->GetSceneObject());
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->GetSceneObject().ActiveSelf());
    Engine::SceneObject* doctor = Named(&overlay->GetSceneObject(), "panel_RoomDoctor");
    ASSERT_NE(doctor, nullptr);
    EXPECT_FALSE(doctor->ActiveSelf()) << "no doctor widget before the room is collected";
    const auto& data = *room->Data();
    Run(2.0);
    const float early = timer->Bar()->Value();
    EXPECT_EQ(timer->TimeText()->GetText(), NumberExtension::ToGameTimeShortened(
                                                static_cast<std::int64_t>(data.RemainingTime())));
    EXPECT_NEAR(early,
                static_cast<float>(data.RemainingTime()) /
                    static_cast<float>(room->Entry()->BuildDuration()),
                1e-4f);
    EXPECT_LT(early, 1.0f);
    Run(5.0);
    EXPECT_LT(timer->Bar()->Value(), early) << "the bar falls with the clock";

    const int frames = (data.RemainingTime() + 3) * 30;
    for (int i = 0; i < frames && !data.Builded(); ++i) {
        Step();
    }
    ASSERT_TRUE(data.Builded());
    Step();
    ASSERT_EQ(overlay->Overview(), timer) << "the ready room waits to be collected";
    EXPECT_FALSE(Named(&timer->GetSceneObject(), "panel_Time")->ActiveSelf());
    EXPECT_NE(Named(&timer->GetSceneObject(), "particle_BuildReady"), nullptr);
    const Engine::Color glow = timer->GetComponent<Engine::Image>()->GetColor();
    EXPECT_NEAR(glow.r, 247.0f / 255.0f, 1e-5f);
    EXPECT_NEAR(glow.a, 150.0f / 255.0f, 1e-5f);
    EXPECT_FALSE(data.Unlocked());

    Run(1.5);  // the camera settles
    int taps = 0;
    timer->GetComponent<Engine::Button>()->onClick.AddListener([&taps] { ++taps; });
    // Beside the room's build-ready pin, which stands over the timer's middle.
    TapOnScreen(timer->GetSceneObject(), Engine::Vector3(1.4f, 0.0f, 0.0f));
    EXPECT_EQ(taps, 1) << "the tap reaches the timer's button";
    EXPECT_TRUE(data.Unlocked()) << "collected";
    EXPECT_EQ(overlay->Overview(), nullptr);
    EXPECT_TRUE(counter->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(doctor->ActiveSelf());
}

// The build timer's button: nothing in swap mode; in assign mode only the abort; too
// little premium currency opens the not-enough prompt and changes nothing; enough opens the
// time-skip dialog, whose skip charges it and makes the room ready.
TEST_F(RoomOverlaysTest, TheBuildTimersButtonInEachModeAndThePremiumSkip) {
    StartAndPlay();
    ASSERT_FALSE(HasFatalFailure());
    Data::HospitalDataRoom& record = Place(0, true, "orthopedics", false);
    Frames(2);
    Room* overlay = OverlayOf(RoomOf("orthopedics"));
    ASSERT_NE(overlay, nullptr);
    RoomBuildOverview* timer = overlay->Overview();
    ASSERT_NE(timer, nullptr);
    auto& dialogs = DialogContainer::Instance();
    auto* skip = dynamic_cast<TimeSkipDialog*>(dialogs.Get("dialog_TimeSkip"));
    ASSERT_NE(skip, nullptr) << "the scene has the time-skip dialog";
    auto* information = dialogs.Get<InformationDialog>();
    ASSERT_NE(information, nullptr);

    Swap::Enable();
    EXPECT_EQ(overlay->GetComponent<Engine::CanvasGroup>()->Alpha(), 0.0f);
    timer->Click();
    EXPECT_FALSE(dialogs.IsDialogOpen());
    EXPECT_FALSE(record.Builded());
    Swap::Disable();
    EXPECT_EQ(overlay->GetComponent<Engine::CanvasGroup>()->Alpha(), 1.0f);

    auto patient = NewPatient();
    Assign::Enable(patient);
    int aborted = 0;
    auto abort = Assign::Aborted.Add([&aborted] { ++aborted; });
    timer->Click();
    EXPECT_FALSE(Assign::Expected());
    EXPECT_EQ(aborted, 1);
    EXPECT_FALSE(dialogs.IsDialogOpen()) << "only the abort";

    SetHard(0);
    timer->Click();
    const int price = static_cast<int>(std::lround(timer->CurrentPrice().Value()));
    ASSERT_GT(price, 0);
    EXPECT_EQ(timer->CurrentPrice().Currency(), Currencies::HardCurrency);
    EXPECT_TRUE(information->IsOpen());
    EXPECT_EQ(information->CurrentCommand(), "btn_Shop");
    EXPECT_FALSE(skip->IsOpen());
    EXPECT_FALSE(timer->IsListeningToDialog());
    EXPECT_FALSE(record.Builded());
    information->Close();
    Run(1.0);

    SetHard(price + 5);
    timer->Click();
    EXPECT_TRUE(skip->IsOpen());
    EXPECT_TRUE(timer->IsListeningToDialog());
    EXPECT_EQ(skip->Type(), TimeSkipDialog::Types::Room);
    auto* button =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(skip, "btn_Skip");
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
    EXPECT_TRUE(record.Builded()) << "bought: the build is over";
    EXPECT_EQ(Hard(), 5);
    EXPECT_FALSE(Named(&timer->GetSceneObject(), "panel_Time")->ActiveSelf()) << "ready look";
    EXPECT_FALSE(skip->IsOpen());
    EXPECT_FALSE(timer->IsListeningToDialog()) << "the dialog closed";
    EXPECT_FALSE(record.Unlocked()) << "still to be collected";
}

// The empty side: its add icon goes in assign mode and comes back after it; in build
// mode its overlay pulses from white towards light blue and back.
TEST_F(RoomOverlaysTest, ThePlaceholderPulsesInBuildModeAndHidesItsIconInAssignMode) {
    StartAndPlay();
    ASSERT_FALSE(HasFatalFailure());
    RoomPlaceholder* placeholder = nullptr;
    for (HospitalRoom* side : Tower().Placeholders()) {
        auto* candidate = side->GetSceneObject().GetComponentInChildren<RoomPlaceholder>(true);
        if (candidate != nullptr && candidate->IsActiveAndEnabled()) {
            placeholder = candidate;  // floor 1's free side, not the hidden building floor's
        }
    }
    ASSERT_NE(placeholder, nullptr);
    ASSERT_NE(placeholder->Icon(), nullptr);
    ASSERT_NE(placeholder->Overlay(), nullptr);
    Engine::SceneObject& icon = placeholder->Icon()->GetSceneObject();
    Engine::SceneObject& fit = placeholder->Overlay()->GetSceneObject();
    EXPECT_TRUE(icon.ActiveSelf());
    EXPECT_FALSE(fit.ActiveSelf());

    Assign::Enable(NewPatient());
    EXPECT_FALSE(icon.ActiveSelf());
    EXPECT_FALSE(fit.ActiveSelf());
    Assign::Disable(false);
    EXPECT_TRUE(icon.ActiveSelf());
    EXPECT_FALSE(fit.ActiveSelf()) << "the overlay stays hidden after assign mode";

    Build::Enable();
    ASSERT_TRUE(placeholder->IsPulsing());
    EXPECT_TRUE(fit.ActiveSelf());
    const Engine::Color white = RoomPlaceholder::enabledColor;
    const Engine::Color blue = RoomPlaceholder::lightblueColor;
    EXPECT_EQ(placeholder->Overlay()->GetColor(), white);
    Frames(1);
    // A fifth of the way each frame.
    EXPECT_NEAR(placeholder->Overlay()->GetColor().r, white.r + (blue.r - white.r) * 0.2f, 1e-5f);
    bool reachedBlue = false;
    bool backToWhite = false;
    for (int i = 0; i < 400 && !backToWhite; ++i) {
        Frames(1);
        const Engine::Color c = placeholder->Overlay()->GetColor();
        reachedBlue = reachedBlue || std::abs(c.r - blue.r) < 1e-4f;
        backToWhite = reachedBlue && std::abs(c.r - white.r) < 1e-4f;
    }
    EXPECT_TRUE(reachedBlue);
    EXPECT_TRUE(backToWhite) << "and back";
    Build::Disable();
    EXPECT_FALSE(placeholder->IsPulsing());
    EXPECT_FALSE(fit.ActiveSelf());
}

// The standby markers: a treatment room lacking a patient or a doctor, a special room
// after its build until a patient comes, a pharmacy producing nothing; never while a tutorial
// runs or assign mode is on; another room's open cabinet lets taps through them.
TEST_F(RoomOverlaysTest, TheStandbyMarkerShowsAnIdleRoom) {
    StartAndPlay();
    ASSERT_FALSE(HasFatalFailure());
    Place(1, true, "cardiology");
    Place(1, false, "investigation");
    Place(2, true, "pharmacy_01");
    Frames(2);
    const auto marker = [](const char* id) {
        return Below<RoomStandby>(&OverlayOf(RoomOf(id))->GetSceneObject());
    };
    RoomStandby* treatment = marker("cardiology");
    RoomStandby* special = marker("investigation");
    RoomStandby* pharmacy = marker("pharmacy_01");
    ASSERT_NE(treatment, nullptr);
    ASSERT_NE(special, nullptr);
    ASSERT_NE(pharmacy, nullptr);
    EXPECT_EQ(treatment->GetSceneObject().Parent()->GetChild(0).Name(), "panel_RoomStandby")
        << "drawn beneath the other widgets";

    auto& slots = RoomOf("cardiology")->Holder()->Slots();
    auto& specialSlots = RoomOf("investigation")->Holder()->Slots();
    auto patient = NewPatient();
    auto other = NewPatient();
    auto doctor = NewDoctor();
    struct Case {
        const char* name;
        std::function<void()> make;
        bool treatmentOpen;
        bool specialOpen;
    };
    const std::vector<Case> cases = {
        {"empty rooms after their builds", [] {}, true, true},
        {"a patient, no doctor", [&] { slots.Add(patient); }, true, true},
        {"a patient and a doctor", [&] { slots.Add(doctor); }, false, true},
        {"the doctor only", [&] { slots.Remove(*patient); }, true, true},
        {"a patient in the special room", [&] { specialSlots.Add(other); }, true, false},
        {"the special room's patient gone: it keeps closed", [&] { specialSlots.Remove(*other); },
         true, false},
        {"the special room's rest ends", [&] { RoomOf("investigation")->Data()->FireRestEnded(); },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        RoomOf("cardiology")->Holder()->HasChanged.Raise();
        RoomOf("investigation")->Holder()->HasChanged.Raise();
        EXPECT_EQ(treatment->IsOpen(), c.treatmentOpen);
        EXPECT_EQ(treatment->GetSceneObject().ActiveSelf(), c.treatmentOpen);
        EXPECT_EQ(special->IsOpen(), c.specialOpen);
    }
    EXPECT_TRUE(pharmacy->IsOpen()) << "producing nothing";

    // Assign mode closes every marker; its end checks them again.
    Assign::Enable(NewPatient());
    EXPECT_FALSE(treatment->IsOpen());
    EXPECT_FALSE(pharmacy->IsOpen());
    Assign::Disable(false);
    EXPECT_TRUE(treatment->IsOpen());
    EXPECT_TRUE(pharmacy->IsOpen());

    // While a tutorial runs no marker opens; the next check after it does.
    treatment->Close();
    Tutorial::Controller::Instance().SetActiveForTests(true);
    treatment->Check();
    EXPECT_FALSE(treatment->IsOpen());
    Tutorial::Controller::Instance().SetActiveForTests(false);
    treatment->Check();
    EXPECT_TRUE(treatment->IsOpen());

    // Another room's open cabinet lets taps through the markers; their own does not.
    auto* cabinet = Below<CabinetMedicines>(&OverlayOf(RoomOf("cardiology"))->GetSceneObject());
    ASSERT_NE(cabinet, nullptr);
    cabinet->Open();
    EXPECT_TRUE(treatment->CatchesTaps());
    EXPECT_FALSE(pharmacy->CatchesTaps());
    cabinet->Close();
    EXPECT_TRUE(pharmacy->CatchesTaps());
}

// The templates: every one the overlays make carries the classes and children they look
// up; a template missing them logs each missing child once and leaves the widget inert; a room
// kind whose build takes no time shows an empty bar.
TEST_F(RoomOverlaysTest, EveryOverlayTemplateCarriesTheChildrenItsWidgetsNeed) {
    StartAndPlay();
    ASSERT_FALSE(HasFatalFailure());
    auto& prefabs = PrefabResources::Instance();
    struct Expected {
        const char* path;
        std::vector<const char*> children;
    };
    const std::vector<Expected> templates = {
        {"Prefabs/IngameUI/Room/canvas_RoomUI",
         {"img_RoomIcon", "panel_BuildOverview", "txt_Name", "panel_Time", "txt_Time", "Slider",
          "panel_RoomDetails", "img_Background", "img_Icon", "btn_AddPatient", "txt_PatientCount",
          "panel_PinHandler", "panel_CabinetMedicines"}},
        {"Prefabs/IngameUI/Room/canvas_PharmaUI",
         {"img_RoomIcon", "panel_BuildOverview", "panel_RoomDetails", "panel_PinHandler"}},
        {"Prefabs/IngameUI/Room/canvas_RoomPlaceholder",
         {"panel_PatientFit", "img_Add", "panel_NewContent"}},
        {"Prefabs/IngameUI/Room/panel_RoomStandby", {}},
        {"Prefabs/IngameUI/Room/panel_PharmaUI", {}},
        {"Prefabs/IngameUI/Room/panel_AssignInformation", {}},
        {"Prefabs/IngameUI/Room/panel_AssignInformationFlipped", {}},
        {"Prefabs/IngameUI/Building/btn_Help", {}},
        {"Prefabs/IngameUI/Building/btn_Transfer", {}},
        {"Prefabs/Effects/particle_BuildReady", {}},
        {"Prefabs/UI/Dialogs/dialog_TimeSkip", {"txt_Info", "txt_Price", "btn_Skip", "btn_Close"}},
        {"Prefabs/UI/Dialogs/dialog_AssignPatient", {"btn_Close"}},
    };
    Engine::LogCapture log;
    for (const Expected& e : templates) {
        SCOPED_TRACE(e.path);
        const Engine::Template source = prefabs.Get(e.path);
        ASSERT_TRUE(source.Valid());
        Engine::SceneObject& root = Engine::Instantiate(source);
        for (const char* child : e.children) {
            EXPECT_NE(Named(&root, child), nullptr) << child;
        }
        Engine::DestroyImmediate(&root);
    }
    Frames(1);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0U) << "the complete templates log nothing";

    // Widgets on templates without their children: each missing child is named once, with the
    // template, and the widgets do nothing with what they lack.
    const auto bare = [](const std::string& name, const char* component) {
        auto tree = std::make_shared<nlohmann::ordered_json>(nlohmann::ordered_json{
            {"name", name}, {"components", {{{"type", "RectTransform"}}, {{"type", component}}}}});
        return Engine::Template("test/" + name, tree);
    };
    struct Bare {
        const char* component;
        std::vector<const char*> missing;
    };
    const std::vector<Bare> bares = {
        {"Room", {"img_RoomIcon", "RoomBuildOverview", "RoomDetails"}},
        {"RoomBuildOverview", {"txt_Name", "txt_Time", "Slider", "a button"}},
        {"RoomDetails", {"img_Background"}},
        {"RoomPatient", {"a button", "btn_AddPatient"}},
        {"RoomPatients", {"txt_PatientCount"}},
        {"RoomPlaceholder", {"panel_PatientFit", "img_Add", "panel_NewContent"}},
    };
    HospitalRoom& practice = *RoomOf("general_medical_practice");
    for (const Bare& b : bares) {
        SCOPED_TRACE(b.component);
        Engine::LogCapture errors;
        const std::string name = std::string("panel_Bare") + b.component;
        Engine::SceneObject& root =
            Engine::Instantiate(bare(name, b.component), &practice.GetSceneObject());
        if (auto* overlay = root.GetComponent<Room>()) {
            overlay->Setup(&practice);
            overlay->OnBuildChanged(*practice.Data());
            overlay->OnSwapped(practice);
        } else if (auto* timer = root.GetComponent<RoomBuildOverview>()) {
            timer->AddSkipTime(&practice);
            timer->SetTime("1 s", 0.5f);
            timer->Clear();
        } else if (auto* details = root.GetComponent<RoomDetails>()) {
            details->Setup(&practice);
            details->ResetDiseaseIcons();
        } else if (auto* patient = root.GetComponent<RoomPatient>()) {
            patient->Setup(&practice);
            patient->Deactivate();
            EXPECT_FALSE(patient->CatchesTaps());
        } else if (auto* counter = root.GetComponent<RoomPatients>()) {
            counter->Setup(&practice);
        } else if (auto* placeholder = root.GetComponent<RoomPlaceholder>()) {
            placeholder->SetHint(true);
            placeholder->OnEnabled();
            EXPECT_FALSE(placeholder->IsPulsing()) << "nothing to pulse";
        }
        Frames(1);
        std::size_t named = 0;
        for (const std::string& text : errors.Texts(Engine::LogType::Error)) {
            if (text.find("\" has no \"") != std::string::npos) {
                EXPECT_NE(text.find(name), std::string::npos) << text;
                ++named;
            }
        }
        EXPECT_EQ(named, b.missing.size());
        for (const char* child : b.missing) {
            EXPECT_TRUE(errors.Contains(std::string("\"") + child + "\""))
                << "the error names " << child;
        }
        EXPECT_EQ(errors.Count(Engine::LogType::Exception), 0U);
        Engine::DestroyImmediate(&root);
    }

    // A room kind whose build takes no time (the roof's) reads an empty bar.
    Engine::SceneObject& spare = Engine::SceneObject::Create("room_spare");
    auto& roofLike = spare.AddComponent<HospitalRoom>();
    auto record = std::make_shared<Data::HospitalDataRoom>();
    record->SetId("roof", "center", 0);
    roofLike.Setup(record);
    ASSERT_NE(roofLike.Entry(), nullptr);
    ASSERT_EQ(roofLike.Entry()->BuildDuration(), 0);
    Room* spareOverlay = OverlayOf(&roofLike);
    ASSERT_NE(spareOverlay, nullptr);
    ASSERT_NE(spareOverlay->Overview(), nullptr) << "never collected: the timer stays";
    spareOverlay->Overview()->SetTime("x", 0.7f);
    spareOverlay->OnBuildChanged(*record);
    EXPECT_EQ(spareOverlay->Overview()->Bar()->Value(), 0.0f);
    Engine::DestroyImmediate(&spare);
}

// A swap: a treatment room moved from the left to the right and back turns its overlay,
// its icon, its details' slots, its add-patient button and its timer back each time, and keeps
// exactly one assign panel, the one of its new side; the pharmacy it swapped with turns nothing
// back (its widget keeps its first turn).
TEST_F(RoomOverlaysTest, ASwapTurnsTheOverlayToItsNewSideWithOneAssignPanel) {
    StartAndPlay();
    ASSERT_FALSE(HasFatalFailure());
    Place(1, true, "orthopedics");
    Place(1, false, "pharmacy_01");
    Frames(2);
    HospitalRoom& moved = *RoomOf("orthopedics");
    HospitalRoom& other = *RoomOf("pharmacy_01");
    Room& overlay = *OverlayOf(&moved);
    auto* pharmacy = Below<RoomPharmacy>(&OverlayOf(&other)->GetSceneObject());
    ASSERT_NE(pharmacy, nullptr);
    const bool pharmacyTurned = TurnedRound(pharmacy->GetSceneObject());
    EXPECT_FALSE(pharmacyTurned) << "made on the right";
    auto* patient = Below<RoomPatient>(&overlay.GetSceneObject());
    ASSERT_NE(patient, nullptr);
    auto* doctor = Below<RoomDoctor>(&overlay.GetSceneObject());
    ASSERT_NE(doctor, nullptr) << "the overlay made the treatment room's doctor widget";

    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "back on the left" : "on the right");
        Swap::Enable();
        ASSERT_TRUE(Swap::SelectRoom(&moved));
        ASSERT_TRUE(Swap::SelectRoom(&other));
        ASSERT_TRUE(Swap::SwapRooms());
        Frames(2);
        ASSERT_EQ(moved.Data()->IsLeft(), left);
        EXPECT_EQ(overlay.GetComponent<Engine::CanvasGroup>()->Alpha(), 1.0f) << "swap mode over";
        EXPECT_EQ(TurnedRound(overlay.GetSceneObject()), left);
        EXPECT_EQ(overlay.IsFlipped(), left);
        EXPECT_EQ(TurnedRound(overlay.RoomIcon()->GetSceneObject()), left);
        EXPECT_EQ(overlay.Details()->IsFlipped(), left);
        EXPECT_EQ(TurnedRound(overlay.Details()->Icons()[0]->GetSceneObject()), left);
        EXPECT_EQ(patient->IsFlipped(), left);
        EXPECT_EQ(doctor->IsFlipped(), left);
        const auto panels = ComponentExtensions::GetComponentsInAnchestors<AssignPanel>(&overlay);
        ASSERT_EQ(panels.size(), 1U);
        EXPECT_EQ(panels[0]->GetSceneObject().Name(),
                  left ? "panel_AssignInformationFlipped" : "panel_AssignInformation");
        EXPECT_EQ(panels[0]->Room(), &moved);
        EXPECT_EQ(TurnedRound(pharmacy->GetSceneObject()), pharmacyTurned)
            << "the pharmacy's widget does not follow swaps";
        // A swapped room of any kind gets the assign panel of its new side.
        const auto others =
            ComponentExtensions::GetComponentsInAnchestors<AssignPanel>(OverlayOf(&other));
        ASSERT_EQ(others.size(), 1U);
        EXPECT_EQ(others[0]->GetSceneObject().Name(),
                  left ? "panel_AssignInformation" : "panel_AssignInformationFlipped");
    }
}

// The patient widgets: the add-patient button shows while the room has a place for a
// patient and no assignment runs (an observation room takes three, any other one), never in a
// tutorial, takes no taps in swap mode or while a cabinet is open, and a tap opens the
// assign-patient list for the room unless a dialog is open; the lobby's counter counts its places
// less one for the doctor at least.
TEST_F(RoomOverlaysTest, TheAddPatientButtonShowsWhileTheRoomHasAPlaceForAPatient) {
    StartAndPlay();
    ASSERT_FALSE(HasFatalFailure());
    LevelUp();
    Place(1, true, "observation");
    Place(1, false, "waiting");
    Frames(2);
    // A waiting room of four places (the first ones built have two): full at exactly four.
    RoomOf("waiting")->Holder()->SetSlots(4, false);
    struct Room_ {
        const char* id;
        int full;
    };
    for (const Room_ r :
         {Room_{"general_medical_practice", 1}, Room_{"observation", 3}, Room_{"waiting", 4}}) {
        SCOPED_TRACE(r.id);
        HospitalRoom& room = *RoomOf(r.id);
        auto* button = Below<RoomPatient>(&OverlayOf(&room)->GetSceneObject());
        ASSERT_NE(button, nullptr);
        auto& slots = room.Holder()->Slots();
        std::vector<std::shared_ptr<NonPlayerCharacter::PatientData>> added;
        for (int i = 0; i < r.full; ++i) {
            EXPECT_TRUE(button->GetSceneObject().ActiveSelf()) << i << " patients";
            added.push_back(NewPatient());
            slots.Add(added.back());
            room.Holder()->HasChanged.Raise();
        }
        ASSERT_EQ(slots.CountOfType<NonPlayerCharacter::PatientData>(), r.full)
            << "places " << slots.PlaceCount() << " min " << room.Holder()->MinSize();
        EXPECT_FALSE(button->GetSceneObject().ActiveSelf()) << r.full << " patients";
        slots.Remove(*added.back());
        room.Holder()->HasChanged.Raise();
        EXPECT_TRUE(button->GetSceneObject().ActiveSelf()) << "a place again";
        for (const auto& p : added) {
            slots.Remove(*p);
        }
        room.Holder()->HasChanged.Raise();
    }

    HospitalRoom& practice = *RoomOf("general_medical_practice");
    auto* button = Below<RoomPatient>(&OverlayOf(&practice)->GetSceneObject());
    Assign::Enable(NewPatient());
    EXPECT_FALSE(button->GetSceneObject().ActiveSelf()) << "in assign mode";
    Assign::Disable(false);
    EXPECT_TRUE(button->GetSceneObject().ActiveSelf());
    Tutorial::Controller::Instance().SetActiveForTests(true);
    button->RefreshPanel();
    EXPECT_FALSE(button->GetSceneObject().ActiveSelf()) << "in a tutorial";
    Tutorial::Controller::Instance().SetActiveForTests(false);
    button->RefreshPanel();
    EXPECT_TRUE(button->GetSceneObject().ActiveSelf());

    // Held off by swap mode and by an open cabinet, each for as long as it lasts.
    auto* cabinet = Below<CabinetMedicines>(&OverlayOf(&practice)->GetSceneObject());
    ASSERT_NE(cabinet, nullptr);
    EXPECT_TRUE(button->CatchesTaps());
    Swap::Enable();
    EXPECT_FALSE(button->CatchesTaps());
    cabinet->Open();
    Swap::Disable();
    EXPECT_FALSE(button->CatchesTaps()) << "the cabinet is still open";
    cabinet->Close();
    EXPECT_TRUE(button->CatchesTaps());

    auto* list = DialogContainer::Instance().Get<QueloHospitalMobile::UI::AssignPatientDialog>();
    ASSERT_NE(list, nullptr) << "the scene has the assign-patient list";
    button->OnClick();
    EXPECT_TRUE(list->IsOpen());
    EXPECT_EQ(list->Room(), &practice);
    list->Close();
    Run(1.0);
    auto* information = DialogContainer::Instance().Get<InformationDialog>();
    information->ShowMessage("btn_OK");
    button->OnClick();
    EXPECT_FALSE(list->IsOpen()) << "another dialog is open";
    information->Close();

    // The lobby: its places less one for a doctor, at least one.
    HospitalRoom& lobby = *RoomOf("lobby");
    auto* counter = Below<RoomPatients>(&OverlayOf(&lobby)->GetSceneObject());
    ASSERT_NE(counter, nullptr);
    auto& lobbySlots = lobby.Holder()->Slots();
    const int places = lobby.Holder()->MinSize();
    const int patients = lobbySlots.CountOfType<NonPlayerCharacter::PatientData>();
    counter->RefreshCount();
    EXPECT_EQ(counter->Count()->GetText(),
              std::to_string(patients) + "/" + std::to_string(places - 1));
    const auto first = NewDoctor();
    const auto second = NewDoctor();
    lobbySlots.Add(first);
    lobbySlots.Add(second);
    counter->RefreshCount();
    EXPECT_EQ(counter->Count()->GetText(),
              std::to_string(lobbySlots.CountOfType<NonPlayerCharacter::PatientData>()) + "/" +
                  std::to_string(places - 2));
    lobbySlots.Remove(*first);
    lobbySlots.Remove(*second);
}

// The floor-side choice: its "Left" and "Right" buttons put the room chosen in the build
// catalogue on that side of a new floor and put the tower back in its default mode.
TEST_F(RoomOverlaysTest, TheFloorSideChoicePutsTheChosenRoomOnANewFloor) {
    StartAndPlay();
    ASSERT_FALSE(HasFatalFailure());
    const auto chosen = Prototype::PrototypesExtension::GetCurrentlyBuildableRoom(
        Prototype::Prototypes::Instance(), "orthopedics", 0);
    ASSERT_NE(chosen, nullptr);
    Prototype::PrototypesExtension::SelectRoom(chosen);
    auto tree = std::make_shared<nlohmann::ordered_json>(nlohmann::ordered_json{
        {"name", "panel_RoomSelection"},
        {"components", {{{"type", "RectTransform"}}, {{"type", "RoomSelection"}}}},
        {"children",
         {{{"name", "btn_Left"},
           {"components", {{{"type", "RectTransform"}}, {{"type", "Button"}}}}},
          {{"name", "btn_Right"},
           {"components", {{{"type", "RectTransform"}}, {{"type", "Button"}}}}}}}});
    Engine::SceneObject& choice =
        Engine::Instantiate(Engine::Template("test/panel_RoomSelection", tree));
    const auto tap = [&choice](const char* name) {
        std::string_view wanted = name;
        ComponentExtensions::FirstBelow<Engine::Button>(choice, &wanted)->onClick.Invoke();
    };
    auto& model = *Tower().Data();
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        const std::size_t floors = model.Levels().size();
        HospitalController::Instance()->ActivateEditMode();
        tap(left ? "btn_Left" : "btn_Right");
        ASSERT_EQ(model.Levels().size(), floors + 1) << "a new floor on top";
        const auto& floor = *model.Levels().back();
        const auto& placed = left ? floor.Left() : floor.Right();
        const auto& free = left ? floor.Right() : floor.Left();
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->RoomId(), "orthopedics");
        EXPECT_TRUE(free == nullptr || free->IsEmpty());
        EXPECT_EQ(HospitalController::Instance()->Mode(), HospitalController::Modes::Default);
    }
    Prototype::PrototypesExtension::SelectRoom(nullptr);
    Engine::DestroyImmediate(&choice);
}

}  // namespace
