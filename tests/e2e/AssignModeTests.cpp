// Placing patients and doctors on the real scene "Game", headless, with the fake clock moving with
// the frames: the rooms' tints by fit, the assign information panels over the treatment rooms
// with their previews, and the road from a patient's disease pin to its treatment by taps.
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
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/price/Price.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Prototypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/processes/Treatment.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "ui/StartScreen.h"
#include "world_view/Pin.h"
#include "world_view/PinHandler.h"
#include "world_view/overlays/AssignPanel.h"
#include "world_view/overlays/Room.h"
#include "world_view/overlays/RoomDetails.h"
#include "world_view/overlays/RoomNPCFit.h"

#include <gtest/gtest.h>

#include <chrono>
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

    void Step() {
        clock.Advance(std::chrono::milliseconds{frame % 3 == 2 ? 34 : 33});
        Frames(1);
    }
    void Run(double seconds) {
        for (int i = static_cast<int>(seconds * 30.0); i > 0; --i) {
            Step();
        }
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
        auto& model = *Tower().Data();
        while (model.Levels().size() <= floor) {
            model.GenerateLevel();
        }
        Data::HospitalDataLevel& level = *model.Levels()[floor];
        if (left) {
            level.SetLeft(id);
        } else {
            level.SetRight(id);
        }
        Data::HospitalDataRoom& record = left ? *level.Left() : *level.Right();
        record.BuildEnd();
        record.SetBuildFinished();
        return record;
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
        Run(1.0);
        Place(1, true, kPractice);
        Place(2, false, kPractice);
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
    static std::string TextOf(const AssignPanel& panel, std::string_view name) {
        auto* text =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(&panel, name);
        return text != nullptr ? text->GetText() : "<no " + std::string(name) + ">";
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
    ClickAtWorld(pins->CurrentPin()->GetTransform().Position(), "the disease pin");
    AfterTap();
    // past the double-click window: the tap on the room comes over 0.5 s later
    ASSERT_TRUE(Assign::Expected()) << "the disease pin starts assign mode";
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

}  // namespace
