// Placing patients and doctors on the real scene "Game", headless, with the fake clock moving with
// the frames: the rooms' tints by fit, the assign information panels over the treatment rooms
// with their previews, the road from a patient's disease pin to its treatment by taps, the HUD's
// assign-mode panels with quick assign, and a bought doctor's charge on placing.
#include "support/TowerRooms.h"

#include "characters/Doctor.h"
#include "characters/NPC.h"
#include "characters/NPCFactory.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/Attribute.h"
#include "characters/doctors/DoctorData.h"
#include "characters/doctors/Specification.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/controller/GameSceneFixture.h"
#include "core/controller/StartUpModules.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/price/Price.h"
#include "core/price/Wallet.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Prototypes.h"
#include "core/resources/PrefabResources.h"
#include "dialogs/assign/AssignModePanel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/processes/Treatment.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"
#include "ui/StartScreen.h"
#include "world_view/Pin.h"
#include "world_view/PinHandler.h"
#include "world_view/overlays/AssignPanel.h"
#include "world_view/overlays/Room.h"
#include "world_view/overlays/RoomDetails.h"
#include "world_view/overlays/RoomNPCFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using NonPlayerCharacter::Doctor;
using NonPlayerCharacter::NPCStates;
using NonPlayerCharacter::Patient;
using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalRoom;
using QueloHospitalMobile::Hospital::UI::AssignPanel;
using QueloHospitalMobile::Hospital::UI::Room;
using QueloHospitalMobile::Hospital::UI::RoomNPCFit;
using QueloHospitalMobile::Hospital::UI::RoomNPCFitter;
using QueloHospitalMobile::UI::AssignModePanel;
using Fit = RoomNPCFit::FitQuality;
using Assign = HospitalRoom::Assign;
namespace Data = QueloHospitalMobile::Hospital::Data;
namespace Prototype = QueloHospitalMobile::Prototype;

constexpr const char* kPractice = "general_medical_practice";

bool Near(const Engine::Color& a, const Engine::Color& b, float within = 1e-3f) {
    return std::abs(a.r - b.r) < within && std::abs(a.g - b.g) < within &&
           std::abs(a.b - b.b) < within && std::abs(a.a - b.a) < within;
}

std::string Describe(const Engine::Color& c) {
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " +
           std::to_string(c.a);
}

class AssignModeTest : public QueloTest::GameSceneTest {
protected:
    void TearDown() override {
        if (!HasFatalFailure() && Assign::Expected()) {
            Assign::Disable(false);
        }
        GameSceneTest::TearDown();
    }

    bool RunUntil(double seconds, const std::function<bool()>& done) {
        for (int i = static_cast<int>(seconds * 30.0); i > 0; --i) {
            if (done()) {
                return true;
            }
            Step();
        }
        return done();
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

    static QueloHospitalMobile::Hospital::Hospital& Tower() {
        return *HospitalController::Instance()->Active();
    }
    static Data::HospitalDataRoom& Place(std::size_t floor, bool left, const std::string& id) {
        return QueloTest::TowerRooms::Place(Tower(), floor, left, id);
    }

    /// The game of the patient's road at level 8: the lobby, the starting practice with its
    /// rested doctor, two practices without a doctor, a waiting, a break, an observation and a
    /// psychotherapy room and the chief doctor's room, each with its overlay.
    void StartTheTower() {
        StartAndPlay();
        ASSERT_FALSE(HasFatalFailure());
        QueloHospitalMobile::Game::Current()->Player().ForceLevelUpTo(8);
        Frames(2);
        QueloHospitalMobile::UI::DialogContainer::Instance().CloseAll();
        Run(1.0);  // the starter pack, which closing the level-up dialog opened, once
        QueloHospitalMobile::UI::DialogContainer::Instance().CloseAll();
        Run(1.0);
        Place(1, true, kPractice);
        lastPractice = &Place(2, false, kPractice);
        Place(2, true, "waiting");
        Place(3, false, "break");
        Place(3, true, "observation");
        Place(4, false, "investigation");
        Place(4, true, "psychotherapy");
        Run(0.5);  // the new rooms' views, overlays and tints
    }

    /// The rooms of that kind in the tower's order (left rooms first).
    static std::vector<HospitalRoom*> RoomsOf(std::string_view id) {
        std::vector<HospitalRoom*> found;
        for (HospitalRoom* room : Tower().Rooms()) {
            if (room->Data() && room->Data()->RoomId() == id) {
                found.push_back(room);
            }
        }
        return found;
    }
    static HospitalRoom* RoomOf(std::string_view id) {
        const auto rooms = RoomsOf(id);
        return rooms.empty() ? nullptr : rooms.front();
    }
    /// The starting practice: the one with the doctor.
    static HospitalRoom* DoctorsPractice() {
        for (HospitalRoom* room : RoomsOf(kPractice)) {
            if (room->Data()->Holder().Slots().Contains<NonPlayerCharacter::DoctorData>()) {
                return room;
            }
        }
        return nullptr;
    }
    static std::vector<HospitalRoom*> PracticesWithoutDoctor() {
        std::vector<HospitalRoom*> found;
        for (HospitalRoom* room : RoomsOf(kPractice)) {
            if (!room->Data()->Holder().Slots().Contains<NonPlayerCharacter::DoctorData>()) {
                found.push_back(room);
            }
        }
        return found;
    }
    static Room* OverlayOf(const HospitalRoom* room) {
        return room != nullptr && room->Overlay() != nullptr ? room->Overlay()->GetComponent<Room>()
                                                             : nullptr;
    }
    static RoomNPCFit* TintOf(const HospitalRoom* room) {
        Room* overlay = OverlayOf(room);
        return overlay != nullptr
                   ? ComponentExtensions::GetComponentInAnchestor<RoomNPCFit>(overlay)
                   : nullptr;
    }
    static AssignPanel* PanelOf(const HospitalRoom* room) {
        Room* overlay = OverlayOf(room);
        return overlay != nullptr
                   ? ComponentExtensions::GetComponentInAnchestor<AssignPanel>(overlay)
                   : nullptr;
    }
    static Doctor& TheDoctor() {
        for (NonPlayerCharacter::NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
            if (auto* doctor = dynamic_cast<Doctor*>(npc)) {
                return *doctor;
            }
        }
        throw std::runtime_error("no doctor");
    }
    /// A patient seated in the lobby with a disease the practices cure, not observed yet.
    Patient* SeatedPatient() {
        Patient* patient = nullptr;
        RunUntil(40, [&] {
            for (NonPlayerCharacter::NPC* npc :
                 NonPlayerCharacter::NPCController::Instance().All()) {
                auto* candidate = dynamic_cast<Patient*>(npc);
                if (candidate != nullptr && candidate->State() == NPCStates::Sit) {
                    patient = candidate;
                    return true;
                }
            }
            return false;
        });
        if (patient != nullptr) {
            patient->Record().SetDisease(
                Prototype::Prototypes::Instance().Get<Prototype::Disease>("hiccup_storm"));
        }
        return patient;
    }
    /// Places the character as its starters do: assign mode for its record, then its start.
    static void StartPlacing(NonPlayerCharacter::NPC& npc) {
        Assign::Enable(npc.Data());
        NonPlayerCharacter::NPC::AssignStart.Raise(npc);
    }

    void ClickAtWorld(Engine::Vector3 world, const std::string& what) {
        const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(world);
        ASSERT_GT(s.z, 0.0f) << what;
        ASSERT_TRUE(s.x > 0 && s.y > 0 && s.x < static_cast<float>(Engine::Screen::Width()) &&
                    s.y < static_cast<float>(Engine::Screen::Height()))
            << what << " is off the screen at " << s.x << ", " << s.y;
        hand->Click(Engine::Vector2(s.x, s.y));
    }
    void ClickOn(HospitalRoom& room) {
        const auto* collider = room.GetComponent<Engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        ClickAtWorld(collider->Bounds().center, room.GetSceneObject().Name());
    }
    /// Frames past the double-click window, so that the last click counts as one tap.
    void AfterTap() {
        for (int i = 0; i < 18; ++i) {
            Step();
        }
    }

    static AssignModePanel* HudPanel(std::string_view name) {
        auto* hud = Engine::SceneObject::Find("UI");
        if (hud == nullptr) {
            return nullptr;
        }
        auto* found = ComponentExtensions::FirstBelow<Engine::Transform>(*hud, &name);
        return found != nullptr ? found->GetSceneObject().GetComponent<AssignModePanel>() : nullptr;
    }
    /// Whether the named child below the object is shown (active itself).
    static bool Shown(const Engine::SceneObject& root, std::string_view name) {
        auto* found = ComponentExtensions::FirstBelow<Engine::Transform>(root, &name);
        return found != nullptr && found->GetSceneObject().ActiveSelf();
    }
    static bool Shown(const Engine::Component& root, std::string_view name) {
        return Shown(root.GetSceneObject(), name);
    }
    static std::string TextOf(const Engine::SceneObject& root, std::string_view name) {
        return TextOf(root.GetTransform(), name);
    }
    static std::string TextOf(const Engine::Component& root, std::string_view name) {
        auto* text = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(&root, name);
        if (text != nullptr) {
            return text->GetText();
        }
        std::string missing = "<no ";
        missing += name;
        missing += ">";
        return missing;
    }
    /// The name of the picture a room icon shows.
    static std::string IconSprite(const Engine::SceneObject& item) {
        auto* image = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(
            &item.GetTransform(), "img_RoomIcon");
        return image != nullptr && image->GetSprite() ? image->GetSprite()->Name() : "<none>";
    }
    /// A disease whose treatment room the tower does not have.
    static std::shared_ptr<Prototype::Disease> MissingRoomsDisease() {
        for (const auto& disease : Prototype::Prototypes::Instance().Diseases()) {
            if (disease && !disease->Room().empty() && RoomOf(disease->Room()) == nullptr) {
                return disease;
            }
        }
        return nullptr;
    }
    static int Soft() {
        return QueloHospitalMobile::Game::Current()->Balances().Get(Currencies::SoftCurrency);
    }
    static void SetSoft(int value) {
        auto& wallet = QueloHospitalMobile::Game::Current()->Balances();
        wallet.Add(Currencies::SoftCurrency, value - wallet.Get(Currencies::SoftCurrency));
    }
    /// Clicks the middle of an interface object on the screen and waits past the double-click
    /// window.
    void TapUi(const Engine::SceneObject& object) {
        auto* rect = object.GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << object.Name();
        const auto c = Engine::UiGeometry::ScreenCorners(*rect, nullptr);
        hand->Click({(c[0].x + c[2].x) / 2.0f, (c[0].y + c[2].y) / 2.0f});
        AfterTap();
    }

    /// Saves, tears the game down and starts it again on the same data folder, with a fresh
    /// input simulator on the new game's input.
    void SaveAndStartAgain() {
        QueloHospitalMobile::StartUpModules::Store()->Save();
        QueloHospitalMobile::StartUpModules::Store()->WaitForWrites();
        EndHarness();
        StartHarness();
        hand.reset();
        hand.emplace(Engine::Input::State());
        StartAndPlay();
    }
    /// Taps the disease pin of a seated patient (every other patient's pin out of the way) and
    /// reports whether assign mode started.
    /// Taps the disease pin of a patient (by default the first seated one), every other
    /// patient's pin out of the way, and checks that the pin heard it and assign mode started.
    /// The tapped patient's identifier.
    int TapADiseasePin(int identifier = 0) {
        Patient* patient =
            identifier != 0 ? NonPlayerCharacter::NPCController::Instance().Get<Patient>(identifier)
                            : SeatedPatient();
        EXPECT_NE(patient, nullptr) << "no patient sat down";
        if (patient == nullptr) {
            return 0;
        }
        for (NonPlayerCharacter::NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
            if (npc != patient && dynamic_cast<Patient*>(npc) != nullptr) {
                npc->GetPinHandler<QueloHospitalMobile::Hospital::UI::PinHandler>()
                    ->DestroyCurrentPin();
            }
        }
        auto* pins = patient->GetPinHandler<QueloHospitalMobile::Hospital::UI::PinHandler>();
        const bool shown = pins != nullptr && RunUntil(5, [&] {
                               return pins->CurrentPin() != nullptr && pins->IsActive() &&
                                      pins->GetTransform().LocalScale() == pins->ScaleDestination();
                           });
        EXPECT_TRUE(shown) << "no disease pin";
        if (!shown) {
            return 0;
        }
        int clicked = 0;
        auto heard = QueloHospitalMobile::Hospital::UI::PinHandler::Clicked.Add(
            [&](auto&&...) { ++clicked; });
        ClickAtWorld(pins->CurrentPin()->GetTransform().Position(), "the disease pin");
        AfterTap();
        EXPECT_EQ(clicked, 1) << "the pin heard the tap";
        EXPECT_TRUE(Assign::Expected()) << "the disease pin starts assign mode";
        return patient->Data()->Identifier();
    }

    /// The practice placed last in the tower's order (the right side of floor 2).
    Data::HospitalDataRoom* lastPractice = nullptr;
    std::optional<Engine::InputSimulator> hand{std::in_place, Engine::Input::State()};
};

// The patient's road by taps: its disease pin starts assign mode and tints every room by fit
// (the doctor's practice and the chief doctor's room pulse green, the doctorless practices are
// amber, the waiting and observation rooms white, the break room dark, the lobby never tinted),
// the practices show what the treatment would pay and take; a tap on the doctor's practice
// ends the mode, clears every tint in that frame and sends the patient to its treatment.
TEST_F(AssignModeTest, ADiseasePinTintsTheRoomsByFitAndATapOnTheBestPracticeTreatsThePatient) {
    StartTheTower();
    ASSERT_FALSE(HasFatalFailure());
    HospitalRoom* practice = DoctorsPractice();
    ASSERT_NE(practice, nullptr);
    const auto others = PracticesWithoutDoctor();
    ASSERT_EQ(others.size(), 2U);
    Patient* patient = SeatedPatient();
    ASSERT_NE(patient, nullptr) << "no patient sat down";
    for (NonPlayerCharacter::NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
        if (npc != patient && dynamic_cast<Patient*>(npc) != nullptr) {
            npc->GetPinHandler<QueloHospitalMobile::Hospital::UI::PinHandler>()
                ->DestroyCurrentPin();  // out of the way of this one's pin
        }
    }
    auto* pins = patient->GetPinHandler<QueloHospitalMobile::Hospital::UI::PinHandler>();
    ASSERT_NE(pins, nullptr);
    ASSERT_TRUE(RunUntil(5, [&] {
        return pins->CurrentPin() != nullptr && pins->IsActive() &&
               pins->GetTransform().LocalScale() == pins->ScaleDestination();
    })) << "no disease pin";
    EXPECT_EQ(TintOf(RoomOf("lobby")), nullptr) << "the lobby's tint removed itself";

    ASSERT_FALSE(QueloHospitalMobile::UI::DialogContainer::Instance().IsDialogOpen());
    const std::uint64_t decodedBefore = Engine::Texture::DecodedPixels();
    ClickAtWorld(pins->CurrentPin()->GetTransform().Position(), "the disease pin");
    AfterTap();
    // past the double-click window: the tap on the room comes over 0.5 s later
    ASSERT_TRUE(Assign::Expected()) << "the disease pin starts assign mode";
    EXPECT_EQ(Engine::Texture::DecodedPixels(), decodedBefore)
        << "the first placing decoded a picture (the patient's avatar, the disease's quality "
           "background, ...): what assign mode shows is read while the game loads";
    Run(2.0);

    struct Row {
        const char* what;
        HospitalRoom* room;
        bool takes;
        Fit fit;
        Engine::Color colour;  // where a tint that does not pulse has come to
        bool panel;
    };
    const Row rows[] = {
        {"the doctor's practice", practice, true, Fit::best, {}, true},
        {"a practice without doctor", others[0], true, Fit::good, RoomNPCFit::goodColor, true},
        {"the other one", others[1], true, Fit::good, RoomNPCFit::goodColor, true},
        {"the chief doctor's room", RoomOf("investigation"), true, Fit::best, {}, true},
        {"the waiting room", RoomOf("waiting"), true, Fit::enabled, RoomNPCFit::enabledColor,
         false},
        {"the observation room", RoomOf("observation"), true, Fit::enabled,
         RoomNPCFit::enabledColor, false},
        {"the break room", RoomOf("break"), false, Fit::enabled, RoomNPCFit::disabledColor, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RoomNPCFit* tint = TintOf(row.room);
        ASSERT_NE(tint, nullptr);
        EXPECT_TRUE(tint->IsOpen());
        EXPECT_EQ(tint->CanBeReleasedOver(), row.takes);
        EXPECT_EQ(tint->Quality(), row.fit);
        if (row.fit != Fit::best) {
            EXPECT_TRUE(Near(tint->CurrentColor(), row.colour)) << Describe(tint->CurrentColor());
        }
        AssignPanel* panel = PanelOf(row.room);
        if (row.panel) {
            ASSERT_NE(panel, nullptr);
            EXPECT_TRUE(panel->GetSceneObject().ActiveSelf());
            EXPECT_EQ(TextOf(*panel, "txt_Bonus").rfind('+', 0), 0U) << TextOf(*panel, "txt_Bonus");
            EXPECT_NE(TextOf(*panel, "txt_Treatmenttime"), "");
        } else if (panel != nullptr) {
            EXPECT_FALSE(panel->GetSceneObject().ActiveSelf());
        }
    }
    // A best room pulses: it comes to its green, then to the light green, and back.
    RoomNPCFit* best = TintOf(practice);
    bool sawBest = false;
    bool sawBlink = false;
    for (int i = 0; i < 240 && !(sawBest && sawBlink); ++i) {
        Step();
        sawBest = sawBest || Near(best->CurrentColor(), RoomNPCFit::bestColor, 1e-4f);
        sawBlink = sawBlink || Near(best->CurrentColor(), RoomNPCFit::blinkColor, 1e-4f);
    }
    EXPECT_TRUE(sawBest && sawBlink)
        << "the pulse reached green " << sawBest << ", light green " << sawBlink;

    // Checked as the mode ends as valid, in the frame of the tap.
    int ends = 0;
    int stillTinted = 0;
    auto ended = Assign::Disabled.Add([&] {
        ++ends;
        for (RoomNPCFit* tint : RoomNPCFitter::Instance().Items()) {
            stillTinted += tint->IsOpen() || tint->CurrentColor().a != 0.0f ? 1 : 0;
        }
    });
    ClickOn(*practice);
    AfterTap();
    EXPECT_FALSE(Assign::Expected()) << "the tap on the practice ends assign mode";
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(stillTinted, 0) << "every tint clears at once, without a fade";
    for (RoomNPCFit* tint : RoomNPCFitter::Instance().Items()) {
        EXPECT_EQ(tint->CurrentColor().a, 0.0f);
    }
    for (const Row& row : rows) {
        if (AssignPanel* panel = PanelOf(row.room)) {
            EXPECT_FALSE(panel->GetSceneObject().ActiveSelf()) << row.what;
        }
    }
    ASSERT_TRUE(practice->Data()->Holder().Slots().Contains(*patient->Data()));
    EXPECT_TRUE(RunUntil(60, [&] {
        const auto treatment = patient->Record()
                                   .Processor()
                                   .FirstOrDefault<QueloHospitalMobile::Processes::Treatment>();
        return treatment != nullptr && treatment->IsRunning();
    })) << "no treatment in the practice";
}

// A room's name stands across the top of its front: a tap on it is a tap on the room, here the
// one that places the patient, and not a tap the name keeps for itself.
TEST_F(AssignModeTest, ATapOnARoomsNameIsATapOnTheRoom) {
    StartTheTower();
    ASSERT_FALSE(HasFatalFailure());
    HospitalRoom* practice = DoctorsPractice();
    ASSERT_NE(practice, nullptr);
    const int tapped = TapADiseasePin();
    ASSERT_FALSE(HasFatalFailure());
    Patient* patient = NonPlayerCharacter::NPCController::Instance().Get<Patient>(tapped);
    ASSERT_NE(patient, nullptr);
    Run(2.0);
    const Engine::SceneObject* name = practice->GetSceneObject().FindChild("canvas_RoomLabel");
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(name->ActiveInHierarchy()) << "the name shows at this framing";

    ClickAtWorld(name->GetTransform().Position(), "the practice's name");
    AfterTap();
    EXPECT_FALSE(Assign::Expected()) << "the tap on the practice's name ends assign mode";
    EXPECT_TRUE(practice->Data()->Holder().Slots().Contains(*patient->Data()));
}

// The tints take the fits the information panels asked for at the same start, once: a second
// start of the same patient without a new placing (its starters raise it again) asks the rooms
// as they are by then.
TEST_F(AssignModeTest, ASecondStartOfTheSamePlacingAsksTheRoomsAgain) {
    StartTheTower();
    ASSERT_FALSE(HasFatalFailure());
    HospitalRoom* practice = DoctorsPractice();
    ASSERT_NE(practice, nullptr);
    Patient* patient = SeatedPatient();
    ASSERT_NE(patient, nullptr);
    StartPlacing(*patient);
    EXPECT_TRUE(TintOf(practice)->CanBeReleasedOver());
    EXPECT_TRUE(PanelOf(practice)->GetSceneObject().ActiveSelf());
    practice->Data()->SetUnlocked(false);
    NonPlayerCharacter::NPC::AssignStart.Raise(*patient);
    EXPECT_FALSE(TintOf(practice)->CanBeReleasedOver()) << "a locked room takes no one";
    practice->Data()->SetUnlocked(true);
    NonPlayerCharacter::NPC::AssignStart.Raise(*patient);
    EXPECT_TRUE(TintOf(practice)->CanBeReleasedOver());
    Assign::Disable(false);
}

// The fit table beyond the road: a doctor without stamina makes his practice merely good; a
// doctor is best in the rooms of his top specialisation, good in those of a lower one and white
// elsewhere, and without a specialisation every room that takes him pulses as a best one; a
// patient whom only the waiting and observation rooms take sees them pulse.
TEST_F(AssignModeTest, EachCharacterSeesTheRoomsTintedByItsOwnFit) {
    StartTheTower();
    ASSERT_FALSE(HasFatalFailure());
    HospitalRoom* practice = DoctorsPractice();
    ASSERT_NE(practice, nullptr);
    const auto others = PracticesWithoutDoctor();
    ASSERT_EQ(others.size(), 2U);
    Patient* patient = SeatedPatient();
    ASSERT_NE(patient, nullptr);
    Doctor& doctor = TheDoctor();

    {
        SCOPED_TRACE("an exhausted doctor");
        const int stamina = doctor.Record().CurrentStamina();
        doctor.Record().SetCurrentStamina(0);
        StartPlacing(*patient);
        EXPECT_EQ(TintOf(practice)->Quality(), Fit::good);
        EXPECT_EQ(TintOf(RoomOf("investigation"))->Quality(), Fit::best);
        Assign::Disable(false);
        doctor.Record().SetCurrentStamina(stamina);
    }
    {
        SCOPED_TRACE("a patient whom no treatment room takes");
        patient->Record().SetDisease(
            Prototype::Prototypes::Instance().Get<Prototype::Disease>("hiccup_storm"));
        // No room cures a disease of a room kind the tower lacks; the chief doctor's room still
        // takes everyone, so it goes dark for this case.
        RoomOf("investigation")->Data()->SetUnlocked(false);
        const std::shared_ptr<Prototype::Disease> elsewhere = [] {
            for (const auto& disease : Prototype::Prototypes::Instance().Diseases()) {
                if (disease && !disease->Room().empty() && RoomOf(disease->Room()) == nullptr) {
                    return disease;
                }
            }
            return std::shared_ptr<Prototype::Disease>();
        }();
        ASSERT_NE(elsewhere, nullptr);
        patient->Record().SetDisease(elsewhere);
        StartPlacing(*patient);
        EXPECT_EQ(TintOf(RoomOf("waiting"))->Quality(), Fit::best);
        EXPECT_EQ(TintOf(RoomOf("observation"))->Quality(), Fit::best);
        EXPECT_FALSE(TintOf(practice)->CanBeReleasedOver());
        EXPECT_FALSE(TintOf(RoomOf("investigation"))->CanBeReleasedOver());
        Assign::Disable(false);
        RoomOf("investigation")->Data()->SetUnlocked(true);
    }

    // The doctor gets the test's own specialisations: level 3 for the practices (the two without
    // a doctor take him), level 1 for the psychotherapy room.
    auto& specifications = doctor.Record().Specifications();
    for (const auto& specification : specifications) {
        specification->SetLevel(0);
    }
    {
        SCOPED_TRACE("a doctor without a specialisation");
        StartPlacing(doctor);
        int accepting = 0;
        for (RoomNPCFit* tint : RoomNPCFitter::Instance().Items()) {
            if (tint->CanBeReleasedOver()) {
                ++accepting;
                EXPECT_EQ(tint->Quality(), Fit::best);
            }
        }
        EXPECT_GT(accepting, 0);
        EXPECT_EQ(TintOf(others[0])->Quality(), Fit::best);
        Assign::Disable(false);
    }
    {
        SCOPED_TRACE("a doctor of levels 3 and 1");
        const auto set = [&](const std::string& type, int level) {
            if (auto* known = specifications.Get(type)) {
                known->SetLevel(level);
            } else {
                specifications.Add(
                    std::make_shared<NonPlayerCharacter::Doctors::Specification>(type, level));
            }
        };
        set(kPractice, 3);
        set("psychotherapy", 1);
        StartPlacing(doctor);
        EXPECT_EQ(TintOf(others[0])->Quality(), Fit::best);
        EXPECT_EQ(TintOf(others[1])->Quality(), Fit::best);
        EXPECT_EQ(TintOf(RoomOf("psychotherapy"))->Quality(), Fit::good);
        Run(2.0);
        EXPECT_TRUE(Near(TintOf(RoomOf("psychotherapy"))->CurrentColor(), RoomNPCFit::goodColor));
        Assign::Disable(false);
    }
}

// The previews of the assign information panel (with the shipped constants: the chief doctor's
// share 0.25, 0.05 a level of skill and of speed): the rewards with and without a doctor, in the
// chief doctor's room, truncated and hidden at 0; the treatment times with and without a doctor,
// with a doctor who lacks the speed attribute (the whole time, logged once), never below 0.
TEST_F(AssignModeTest, TheAssignPanelPreviewsRewardAndTimeWithTheRoomsDoctor) {
    StartTheTower();
    ASSERT_FALSE(HasFatalFailure());
    const auto& constants = Prototype::Constants::Instance();
    ASSERT_FLOAT_EQ(constants.Get("ChiefDoctorBonusReward"), 0.25f);
    AssignPanel* practice = PanelOf(PracticesWithoutDoctor().at(0));
    AssignPanel* special = PanelOf(RoomOf("investigation"));
    ASSERT_NE(practice, nullptr);
    ASSERT_NE(special, nullptr);
    const auto doctorAt = [](int skill, int speed) {
        auto record = NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Male, "", false);
        for (const auto& attribute : record->Attributes()) {
            if (attribute && attribute->Type() == "Skill") {
                attribute->SetLevel(skill);
            } else if (attribute && attribute->Type() == "Speed") {
                attribute->SetLevel(speed);
            }
        }
        return record;
    };
    const auto rewards = [](float soft, float experience) {
        return std::vector<Price>{Price(Currencies::Experience, experience),
                                  Price(Currencies::SoftCurrency, soft)};
    };

    struct RewardRow {
        const char* what;
        AssignPanel* panel;
        float soft;
        int skill;  // -1: no doctor
        const char* bonus;
        bool shown;
    };
    const RewardRow rewardRows[] = {
        {"no doctor", practice, 100, -1, "+100", true},
        {"the chief doctor's share", special, 100, -1, "+125", true},
        {"skill value 1.2", practice, 100, 4, "+120", true},
        {"truncated, not rounded", practice, 59, 4, "+70", true},
        {"a fraction of a coin", practice, 0.6f, 4, "+0", false},
    };
    for (const RewardRow& row : rewardRows) {
        SCOPED_TRACE(row.what);
        const auto doctor = row.skill >= 0 ? doctorAt(row.skill, 0) : nullptr;
        row.panel->SetReward(rewards(row.soft, 12.5f), doctor.get());
        EXPECT_EQ(TextOf(*row.panel, "txt_Bonus"), row.bonus);
        EXPECT_EQ(TextOf(*row.panel, "txt_XPBonus"), "+12.5");
        auto* reward = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
            row.panel, "panel_Reward");
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->GetSceneObject().ActiveSelf(), row.shown);
    }

    Engine::LogCapture log;
    struct TimeRow {
        const char* what;
        int duration;
        int speed;  // -1: no doctor, -2: a doctor without the speed attribute
        std::string shown;
    };
    const TimeRow timeRows[] = {
        {"speed level 4 takes a fifth off", 3600, 4, "0.8 h"},
        {"no doctor", 3600, -1, NumberExtension::ToGameTimeShortened(std::int64_t{3600})},
        {"no speed attribute", 3600, -2, NumberExtension::ToGameTimeShortened(std::int64_t{3600})},
        {"no speed attribute again", 2880, -2, "0.8 h"},
        {"never below 0", -40, 4, NumberExtension::ToGameTimeShortened(std::int64_t{0})},
    };
    for (const TimeRow& row : timeRows) {
        SCOPED_TRACE(row.what);
        std::shared_ptr<NonPlayerCharacter::DoctorData> doctor;
        if (row.speed != -1) {
            doctor = doctorAt(0, std::max(0, row.speed));
        }
        if (row.speed == -2) {
            auto& attributes = doctor->Attributes();
            for (int i = 0; i < attributes.Count(); ++i) {
                if (attributes[i] && attributes[i]->Type() == "Speed") {
                    attributes.Set(i, nullptr);
                }
            }
        }
        practice->SetTreatmenttime(row.duration, doctor.get());
        EXPECT_EQ(TextOf(*practice, "txt_Treatmenttime"), row.shown);
    }
    int missing = 0;
    for (const auto& line : log.Lines()) {
        missing += line.text.find("unable to find attribute for type! Speed") != std::string::npos;
    }
    EXPECT_EQ(missing, 1) << "the missing speed attribute is logged once";
}

// The HUD's patient panel lists the room kinds that could take the patient: the practice first,
// then the waiting, observation and chief doctor's rooms the tower has (no intensive care room,
// no icon); without the first-payment item they are plain, with it the available ones are
// buttons, and the practice's places the patient at once in the last free practice of the
// tower's order. A disease whose room the tower lacks shows its icon not available and asks for
// the room to be built. The doctor's panel stays hidden.
TEST_F(AssignModeTest, TheHudListsThePatientsRoomKindsAndQuickAssignNeedsTheFirstPaymentItem) {
    StartTheTower();
    ASSERT_FALSE(HasFatalFailure());
    Patient* patient = SeatedPatient();
    ASSERT_NE(patient, nullptr);
    AssignModePanel* panel = HudPanel(AssignModePanel::kPatientPanel);
    AssignModePanel* doctorPanel = HudPanel(AssignModePanel::kDoctorPanel);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(doctorPanel, nullptr);
    auto* store = SaveHandler::Module();
    ASSERT_NE(store, nullptr);

    struct Row {
        const char* what;
        bool paid;
        bool buttons;  // the practice's, waiting and observation icons are buttons
    };
    for (const Row& row :
         {Row{"without the first-payment item", false, false}, Row{"with it", true, true}}) {
        SCOPED_TRACE(row.what);
        store->Set<bool>(AssignModePanel::kFirstPaymentKey, row.paid);
        StartPlacing(*patient);
        Step();
        EXPECT_TRUE(panel->GetSceneObject().ActiveSelf());
        EXPECT_FALSE(doctorPanel->GetSceneObject().ActiveSelf());
        EXPECT_EQ(TextOf(*panel, "txt_Header"), patient->Data()->Name());
        EXPECT_TRUE(Shown(*panel, "txt_ChooseRoom"));
        EXPECT_FALSE(Shown(*panel, "txt_BuildRoom"));
        const auto icons = panel->Items();
        ASSERT_EQ(icons.size(), 4U) << "practice, waiting, observation, chief doctor's room";
        const char* sprites[] = {"icon_general_medical_practice", "icon_waiting",
                                 "icon_observation", "icon_investigation"};
        for (std::size_t i = 0; i < icons.size(); ++i) {
            SCOPED_TRACE(sprites[i]);
            EXPECT_NE(IconSprite(*icons[i]).find(sprites[i]), std::string::npos)
                << IconSprite(*icons[i]);
            EXPECT_EQ(icons[i]->GetComponent<Engine::Button>() != nullptr, row.buttons);
            EXPECT_FALSE(Shown(*icons[i], "img_NotAvailable"));
        }
        Assign::Disable(false);
        EXPECT_FALSE(panel->GetSceneObject().ActiveSelf());
        EXPECT_TRUE(panel->Items().empty()) << "the icons go with the mode";
    }

    // With the item, a tap on the practice's button places the patient in the last free one.
    StartPlacing(*patient);
    Step();
    ASSERT_FALSE(panel->Items().empty());
    TapUi(*panel->Items().front());
    EXPECT_FALSE(Assign::Expected()) << "the quick assign ends assign mode";
    EXPECT_TRUE(lastPractice->Holder().Slots().Contains(*patient->Data()))
        << "the last practice of the tower's order (right rooms after left ones)";

    // A disease whose room the tower lacks.
    Patient* other = SeatedPatient();
    ASSERT_NE(other, nullptr);
    other->Record().SetDisease(MissingRoomsDisease());
    StartPlacing(*other);
    Step();
    ASSERT_FALSE(panel->Items().empty());
    Engine::SceneObject& treatment = *panel->Items().front();
    EXPECT_EQ(treatment.GetComponent<Engine::Button>(), nullptr);
    EXPECT_TRUE(Shown(treatment, "img_NotAvailable"));
    EXPECT_TRUE(Shown(*panel, "txt_BuildRoom"));
    EXPECT_FALSE(Shown(*panel, "txt_ChooseRoom"));
    Assign::Disable(false);
}

// The HUD's doctor panel: a specialisation icon each with its level, then the general room; the
// row's spacing follows the count (2 icons 35, 3 icons 15, otherwise 0), and a second placing
// shows only the second doctor's icons. The patient panel stays hidden.
TEST_F(AssignModeTest, TheHudShowsTheDoctorsSpecialisationsSpacedByTheirCount) {
    StartTheTower();
    ASSERT_FALSE(HasFatalFailure());
    AssignModePanel* panel = HudPanel(AssignModePanel::kDoctorPanel);
    AssignModePanel* patientPanel = HudPanel(AssignModePanel::kPatientPanel);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(patientPanel, nullptr);
    // A new doctor, without a specialisation yet.
    Doctor* made = NonPlayerCharacter::NPCController::Instance().CreateDoctor(
        NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Male, "", false));
    ASSERT_NE(made, nullptr);
    Doctor& doctor = *made;
    auto& specifications = doctor.Record().Specifications();
    const std::vector<std::pair<std::string, int>> gained = {
        {"cardiology", 2}, {"psychotherapy", 1}, {"dermatology", 4}};

    struct Row {
        std::size_t specialisations;
        std::size_t icons;
        float spacing;
    };
    const Row rows[] = {{0, 1, 0.0f}, {1, 2, 35.0f}, {2, 3, 15.0f}, {3, 4, 0.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.specialisations);
        while (static_cast<std::size_t>(specifications.Count()) < row.specialisations) {
            const auto& [type, level] = gained[static_cast<std::size_t>(specifications.Count())];
            specifications.Add(
                std::make_shared<NonPlayerCharacter::Doctors::Specification>(type, level));
        }
        ASSERT_EQ(static_cast<std::size_t>(specifications.Count()), row.specialisations);
        StartPlacing(doctor);
        Step();
        EXPECT_TRUE(panel->GetSceneObject().ActiveSelf());
        EXPECT_FALSE(patientPanel->GetSceneObject().ActiveSelf());
        const auto icons = panel->Items();
        ASSERT_EQ(icons.size(), row.icons);
        auto* layout =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::HorizontalLayoutGroup>(
                panel, "panel_RoomIcons");
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->spacing, row.spacing);
        for (std::size_t i = 0; i < row.specialisations; ++i) {
            EXPECT_NE(IconSprite(*icons[i]).find("icon_" + gained[i].first), std::string::npos);
            EXPECT_EQ(TextOf(*icons[i], "txt_SpecificationLevel"),
                      std::to_string(gained[i].second));
            EXPECT_TRUE(Shown(*icons[i], "panel_SpecificationLevel"));
            // Only the psychotherapy room of the tower has no doctor of that field yet.
            EXPECT_EQ(Shown(*icons[i], "img_NotAvailable"), gained[i].first != "psychotherapy")
                << gained[i].first;
        }
        EXPECT_NE(IconSprite(*icons.back()).find("icn_TabCuration"), std::string::npos);
        EXPECT_TRUE(Shown(*panel, "panel_Assign")) << "no bought doctor waits";
        EXPECT_FALSE(Shown(*panel, "panel_Price"));
        Assign::Disable(false);
        EXPECT_TRUE(panel->Items().empty());
    }
}

// A doctor's placing started while one is on (another doctor's, or the same one's again, as its
// starters may raise it twice) shows that doctor's icons once, none of the placing before.
TEST_F(AssignModeTest, ADoctorsPlacingStartedOverAnotherShowsOnlyItsOwnIcons) {
    StartTheTower();
    ASSERT_FALSE(HasFatalFailure());
    AssignModePanel* panel = HudPanel(AssignModePanel::kDoctorPanel);
    ASSERT_NE(panel, nullptr);
    auto& registry = NonPlayerCharacter::NPCController::Instance();
    Doctor* skilled = registry.CreateDoctor(
        NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Male, "", false));
    Doctor* fresh = registry.CreateDoctor(
        NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Male, "", false));
    ASSERT_NE(skilled, nullptr);
    ASSERT_NE(fresh, nullptr);
    for (const auto& [type, level] : {std::pair{"cardiology", 2}, std::pair{"dermatology", 4}}) {
        skilled->Record().Specifications().Add(
            std::make_shared<NonPlayerCharacter::Doctors::Specification>(type, level));
    }

    struct Row {
        const char* what;
        Doctor* doctor;
        std::vector<std::string> sprites;  // the icons, in order
    };
    const Row rows[] = {
        {"the skilled doctor", skilled, {"icon_cardiology", "icon_dermatology", "icn_TabCuration"}},
        {"then the new one, over it", fresh, {"icn_TabCuration"}},
        {"the new one again", fresh, {"icn_TabCuration"}},
        {"the skilled one again, over it",
         skilled,
         {"icon_cardiology", "icon_dermatology", "icn_TabCuration"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        StartPlacing(*row.doctor);
        Step();
        EXPECT_EQ(TextOf(*panel, "txt_Header"), row.doctor->Data()->Name());
        const auto icons = panel->Items();
        ASSERT_EQ(icons.size(), row.sprites.size());
        for (std::size_t i = 0; i < icons.size(); ++i) {
            EXPECT_NE(IconSprite(*icons[i]).find(row.sprites[i]), std::string::npos)
                << IconSprite(*icons[i]);
        }
        // What the row shows, whatever the panel keeps count of.
        auto* layout =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::HorizontalLayoutGroup>(
                panel, "panel_RoomIcons");
        ASSERT_NE(layout, nullptr);
        const Engine::SceneObject& iconRow = layout->GetSceneObject();
        std::size_t shown = 0;
        for (std::size_t i = 0; i < iconRow.ChildCount(); ++i) {
            shown += iconRow.GetChild(i).ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, row.sprites.size()) << "icons left on from the placing before";
    }
    Assign::Disable(false);
    EXPECT_TRUE(panel->Items().empty());
}

// The HUD's icons are kept from one placing for the next: an icon shown again looks as a new
// copy of its template would, whatever the placing before made of it (a specialisation's level
// and fill, a faded background, the not-available mark, a quick assign to another room).
TEST_F(AssignModeTest, IconsShownAgainAtALaterPlacingLookAsNewOnes) {
    StartTheTower();
    ASSERT_FALSE(HasFatalFailure());
    AssignModePanel* doctorPanel = HudPanel(AssignModePanel::kDoctorPanel);
    AssignModePanel* patientPanel = HudPanel(AssignModePanel::kPatientPanel);
    ASSERT_NE(doctorPanel, nullptr);
    ASSERT_NE(patientPanel, nullptr);
    const auto alpha = [](const Engine::SceneObject& item, std::string_view name) {
        auto* group = ComponentExtensions::GetComponentInAnchestorsByName<Engine::CanvasGroup>(
            &item.GetTransform(), name);
        return group != nullptr ? group->Alpha() : -1.0f;
    };
    const auto fill = [](const Engine::SceneObject& item) {
        auto* image = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(
            &item.GetTransform(), "img_FillIcon");
        return image != nullptr ? image->FillAmount() : -1.0f;
    };
    const auto shownBefore = [](const std::vector<Engine::SceneObject*>& before,
                                const Engine::SceneObject* item) {
        return std::find(before.begin(), before.end(), item) != before.end();
    };

    // A doctor with two fields the tower has no free room for (faded, marked, level shown),
    // then one without any: his only icon, the general room's, is one of the icons before.
    Doctor* skilled = NonPlayerCharacter::NPCController::Instance().CreateDoctor(
        NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Male, "", false));
    Doctor* fresh = NonPlayerCharacter::NPCController::Instance().CreateDoctor(
        NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Male, "", false));
    ASSERT_NE(skilled, nullptr);
    ASSERT_NE(fresh, nullptr);
    for (const auto& [type, level] : {std::pair{"cardiology", 2}, std::pair{"dermatology", 4}}) {
        skilled->Record().Specifications().Add(
            std::make_shared<NonPlayerCharacter::Doctors::Specification>(type, level));
    }
    StartPlacing(*skilled);
    Step();
    const auto before = doctorPanel->Items();
    ASSERT_EQ(before.size(), 3U);
    EXPECT_FLOAT_EQ(alpha(*before[0], "img_Background"), 0.5f);
    EXPECT_FLOAT_EQ(alpha(*before[0], "panel_SpecificationLevel"), 0.5f);
    EXPECT_GT(fill(*before[1]), 0.0f);
    Assign::Disable(false);
    EXPECT_TRUE(doctorPanel->Items().empty());
    for (const int round : {1, 2}) {
        SCOPED_TRACE(round);
        StartPlacing(*fresh);
        Step();
        const auto icons = doctorPanel->Items();
        ASSERT_EQ(icons.size(), 1U);
        const Engine::SceneObject& general = *icons.front();
        EXPECT_TRUE(shownBefore(before, &general)) << "kept, not made again";
        EXPECT_NE(IconSprite(general).find("icn_TabCuration"), std::string::npos);
        EXPECT_FLOAT_EQ(alpha(general, "img_Background"), 1.0f);
        EXPECT_FALSE(Shown(general, "panel_SpecificationLevel"));
        EXPECT_FLOAT_EQ(alpha(general, "panel_SpecificationLevel"), 1.0f);
        EXPECT_FLOAT_EQ(fill(general), 0.0f);
        EXPECT_FALSE(Shown(general, "img_NotAvailable"));
        Assign::Disable(false);
    }

    // A patient whose disease's room the tower lacks (its icon faded and marked), then with a
    // disease the practices cure: with the first-payment item the practice's icon is a button
    // again, which places the patient.
    Patient* treated = SeatedPatient();
    ASSERT_NE(treated, nullptr);
    const auto curable = treated->Record().Disease();
    treated->Record().SetDisease(MissingRoomsDisease());
    StartPlacing(*treated);
    Step();
    const auto missing = patientPanel->Items();
    ASSERT_FALSE(missing.empty());
    EXPECT_FLOAT_EQ(alpha(*missing.front(), "img_Background"), 0.5f);
    EXPECT_TRUE(Shown(*missing.front(), "img_NotAvailable"));
    Assign::Disable(false);
    treated->Record().SetDisease(curable);
    StartPlacing(*treated);
    Step();
    const auto plain = patientPanel->Items();
    ASSERT_FALSE(plain.empty());
    EXPECT_TRUE(shownBefore(missing, plain.front()));
    EXPECT_FLOAT_EQ(alpha(*plain.front(), "img_Background"), 1.0f);
    EXPECT_FALSE(Shown(*plain.front(), "img_NotAvailable"));
    Assign::Disable(false);

    SaveHandler::Module()->Set<bool>(AssignModePanel::kFirstPaymentKey, true);
    for (const int round : {1, 2}) {
        SCOPED_TRACE(round);
        StartPlacing(*treated);
        Step();
        const auto icons = patientPanel->Items();
        ASSERT_FALSE(icons.empty());
        auto* button = icons.front()->GetComponent<Engine::Button>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->onClick.ListenerCount(), 1U) << "one quick assign, this placing's";
        if (round == 2) {
            TapUi(*icons.front());
            EXPECT_FALSE(Assign::Expected());
            EXPECT_TRUE(lastPractice->Holder().Slots().Contains(*treated->Data()));
        } else {
            Assign::Disable(false);
        }
    }
}

// A doctor bought from an offer waits for its room with the offer's price on the HUD. Placed
// while the balance is too low, it is not placed but removed, nothing is charged and the
// not-enough prompt shows; the end button removes it without a charge; placed with enough,
// it is charged once.
TEST_F(AssignModeTest, ABoughtDoctorIsChargedOnlyWhenPlacedAndRemovedOnEveryOtherEnd) {
    StartTheTower();
    ASSERT_FALSE(HasFatalFailure());
    AssignModePanel* panel = HudPanel(AssignModePanel::kDoctorPanel);
    ASSERT_NE(panel, nullptr);
    auto& registry = NonPlayerCharacter::NPCController::Instance();
    constexpr int kPrice = 700;
    std::vector<std::shared_ptr<NonPlayerCharacter::NPCData>> offered;
    auto& offers = NonPlayerCharacter::NPCController::Offers::PricesFor;
    const auto kept = offers;
    // These offers are the test's own: the store's purchase is not asked.
    auto& storeBuy = NonPlayerCharacter::NPCController::Offers::Buy;
    const auto keptBuy = storeBuy;
    storeBuy = nullptr;
    offers = [&offered](const NonPlayerCharacter::NPCData& record) {
        for (const auto& offer : offered) {
            if (offer.get() == &record) {
                return std::vector<Price>{Price(Currencies::SoftCurrency, kPrice)};
            }
        }
        return std::vector<Price>{};
    };
    HospitalRoom* practice = PracticesWithoutDoctor().at(0);
    const auto buy = [&]() -> Doctor* {
        auto record = NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Male, "", false);
        offered.push_back(record);
        Doctor* doctor = registry.CreateDoctor(record);
        if (doctor == nullptr) {
            return nullptr;
        }
        registry.SetBuffer(doctor);
        StartPlacing(*doctor);
        Step();
        return doctor;
    };
    const auto gone = [&](const std::shared_ptr<NonPlayerCharacter::NPCData>& record) {
        return registry.Get<Doctor>(record->Identifier()) == nullptr &&
               registry.Buffer() == nullptr;
    };
    auto& information = *QueloHospitalMobile::UI::DialogContainer::Instance()
                             .Get<QueloHospitalMobile::UI::InformationDialog>();

    {
        SCOPED_TRACE("too little to pay");
        SetSoft(kPrice - 1);
        Doctor* doctor = buy();
        ASSERT_NE(doctor, nullptr);
        EXPECT_TRUE(Shown(*panel, "panel_Price"));
        EXPECT_FALSE(Shown(*panel, "panel_Assign"));
        EXPECT_EQ(TextOf(*panel, "txt_Price"), std::to_string(kPrice));
        ClickOn(*practice);
        AfterTap();
        EXPECT_FALSE(Assign::Expected());
        EXPECT_TRUE(gone(offered.back())) << "the unpaid doctor is removed";
        EXPECT_FALSE(practice->Data()->Holder().Slots().Contains(*offered.back()));
        EXPECT_EQ(Soft(), kPrice - 1) << "nothing charged";
        EXPECT_TRUE(information.IsOpen()) << "the not-enough prompt";
        QueloHospitalMobile::UI::DialogContainer::Instance().CloseAll();
        Run(1.0);
    }
    // Every other end of the placing lets the bought doctor go without a charge.
    struct Abort {
        const char* what;
        std::function<void()> end;
    };
    const Abort aborts[] = {
        {"the end button",
         [&] {
             auto* end = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
                 panel, "btn_AssignDoctorEnd");
             ASSERT_NE(end, nullptr);
             TapUi(end->GetSceneObject());
         }},
        {"a dialog opening", [&] { information.ShowMessage("message_doctorIsRested"); }},
        {"a tap on no room", [] { HospitalRoom::HitNothing(); }},
    };
    for (const Abort& abort : aborts) {
        SCOPED_TRACE(abort.what);
        SetSoft(kPrice);
        ASSERT_NE(buy(), nullptr);
        abort.end();
        Step();
        EXPECT_FALSE(Assign::Expected());
        EXPECT_TRUE(gone(offered.back()));
        EXPECT_FALSE(panel->GetSceneObject().ActiveSelf());
        EXPECT_EQ(Soft(), kPrice) << "nothing charged";
        QueloHospitalMobile::UI::DialogContainer::Instance().CloseAll();
        Run(1.0);
    }
    {
        SCOPED_TRACE("placed");
        SetSoft(kPrice + 50);
        Doctor* doctor = buy();
        ASSERT_NE(doctor, nullptr);
        ClickOn(*practice);
        AfterTap();
        EXPECT_FALSE(Assign::Expected());
        EXPECT_TRUE(practice->Data()->Holder().Slots().Contains(*offered.back()));
        EXPECT_NE(registry.Get<Doctor>(offered.back()->Identifier()), nullptr);
        EXPECT_EQ(Soft(), 50) << "charged once";
        Run(1.0);
        EXPECT_EQ(Soft(), 50);
    }
    offers = kept;
    storeBuy = keptBuy;
}

// Every template the assign widgets are made from carries the children they look for.
TEST_F(AssignModeTest, EveryAssignTemplateCarriesTheChildrenItsWidgetsFind) {
    StartAndPlay();
    ASSERT_FALSE(HasFatalFailure());
    struct Row {
        const char* path;
        std::vector<const char*> children;
    };
    const Row rows[] = {
        {"Prefabs/IngameUI/Room/panel_AssignInformation",
         {"img_QualityIcon", "img_DiseaseIcon", "panel_Reward", "txt_Bonus", "txt_XPBonus",
          "txt_Treatmenttime"}},
        {"Prefabs/IngameUI/Room/panel_AssignInformationFlipped",
         {"img_QualityIcon", "img_DiseaseIcon", "panel_Reward", "txt_Bonus", "txt_XPBonus",
          "txt_Treatmenttime"}},
        {"Prefabs/IngameUI/Room/canvas_RoomUI", {"img_NPCFit"}},
        {"Prefabs/IngameUI/Room/canvas_PharmaUI", {"img_NPCFit"}},
        {AssignModePanel::kItemTemplate,
         {"img_RoomIcon", "img_NotAvailable", "img_Background", "panel_SpecificationLevel",
          "txt_SpecificationLevel", "img_FillIcon"}},
        {AssignModePanel::kButtonTemplate, {"img_RoomIcon", "img_NotAvailable", "img_Background"}},
        {"Prefabs/UI/HUD/AssignMode/panel_AssignPatient",
         {"txt_Header", "img_NPCAvatar", "txt_ChooseRoom", "txt_BuildRoom", "panel_RoomIcons",
          "panel_Rewards", "txt_RewardXP", "txt_RewardGold", "img_RewardGold",
          "btn_AssignPatientEnd"}},
        {"Prefabs/UI/HUD/AssignMode/panel_AssignDoctor",
         {"txt_Header", "img_NPCAvatar", "panel_RoomIcons", "panel_Assign", "panel_Price",
          "txt_Price", "img_CurrencyIcon", "panel_Rewards", "btn_AssignDoctorEnd"}},
    };
    auto* holder = Engine::SceneObject::Find("UI");
    ASSERT_NE(holder, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const Engine::Template prefab = PrefabResources::Instance().Get(row.path);
        ASSERT_TRUE(prefab.Valid());
        Engine::SceneObject& made = Engine::Instantiate(prefab, holder);
        for (const char* child : row.children) {
            EXPECT_NE(ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
                          &made.GetTransform(), child),
                      nullptr)
                << child;
        }
        Engine::Destroy(&made);
    }
    // The button icon's root is the button; the plain icon has none.
    const auto button = PrefabResources::Instance().Get(AssignModePanel::kButtonTemplate);
    const auto plain = PrefabResources::Instance().Get(AssignModePanel::kItemTemplate);
    Engine::SceneObject& a = Engine::Instantiate(button, holder);
    Engine::SceneObject& b = Engine::Instantiate(plain, holder);
    EXPECT_NE(a.GetComponent<Engine::Button>(), nullptr);
    EXPECT_EQ(b.GetComponent<Engine::Button>(), nullptr);
    Engine::Destroy(&a);
    Engine::Destroy(&b);
}

}  // namespace

// A disease pin still takes taps once the game has been saved and started again, both as a new
// run on the same data folder (the patient tapped before, restored from the save) and as the
// scene loaded again in the same run: registries, raycasts and pin canvases of the first game
// must not linger.
TEST_F(AssignModeTest, ADiseasePinTakesTapsAfterTheGameStartsAgainFromItsSave) {
    StartTheTower();
    ASSERT_FALSE(HasFatalFailure());
    const int tapped = TapADiseasePin();
    ASSERT_FALSE(HasFatalFailure());
    Assign::Disable(false);
    Run(1.0);
    {
        SCOPED_TRACE("a new run");
        SaveAndStartAgain();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(NonPlayerCharacter::NPCController::Instance().Get<Patient>(tapped), nullptr)
            << "the patient is restored from the save";
        TapADiseasePin(tapped);
        ASSERT_FALSE(HasFatalFailure());
        Assign::Disable(false);
    }
    {
        SCOPED_TRACE("the scene loaded again");
        QueloHospitalMobile::StartUpModules::Store()->Save();
        QueloHospitalMobile::StartUpModules::Store()->WaitForWrites();
        StartAndPlay();
        ASSERT_FALSE(HasFatalFailure());
        TapADiseasePin();
    }
}
