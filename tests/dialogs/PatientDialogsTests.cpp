// The assign-patient dialog with its rows, the rows' previews, the medical record and the head of
// department's information in the played game.
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/controller/GameSceneFixture.h"
#include "core/prototypes/Disease.h"
#include "core/resources/PrefabResources.h"
#include "dialogs/AssignPatientDialog.h"
#include "dialogs/MedicalRecordDialog.h"
#include "dialogs/PatientItem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace UI = QueloHospitalMobile::UI;
using QueloHospitalMobile::Hospital::HospitalRoom;
using UI::PatientItem;
using Assign = HospitalRoom::Assign;

// Loads and starts the game for each test, then drives the patient dialogs through their setup
// calls, buttons and handlers and compares what they show with the records behind them. Texts in
// the played game are checked against the same formatters and preview function applied to the live
// data, while the preview table holds literal numbers. Patients arrive as time passes, so tests
// that need one first call Run, which moves the clock together with the frames. Assign mode is
// static state reached through HospitalRoom, so TearDown switches it off before the base fixture
// goes down.
class PatientDialogsInTheGame : public QueloTest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        Frames(1);
    }
    void TearDown() override {
        // Google Test calls TearDown even when SetUp failed fatally, and the scene may then be
        // only partly set up, so assign mode is left alone in that case. Otherwise a mode left on
        // would carry over into the next test.
        if (!HasFatalFailure() && Assign::Expected()) {
            Assign::Disable(false);
        }
        GameSceneTest::TearDown();
    }
    void Run(double seconds) {
        // Seconds become frames at 30 a second, with the fraction cut off: Run(6.0) makes 180
        // passes.
        for (int i = static_cast<int>(seconds * 30.0); i > 0; --i) {
            // A thirtieth of a second is no whole number of milliseconds, so every third pass
            // takes 34: 33 + 33 + 34 = 100 ms, and 30 passes add exactly 1000 ms. The clock moves
            // before the frame so that the frame already sees the new time.
            clock.Advance(std::chrono::milliseconds{i % 3 == 0 ? 34 : 33});
            Frames(1);
        }
    }
    static HospitalRoom& Practice() {
        // The pointers along this chain are followed unchecked, so it can be used only once SetUp
        // has started the game.
        return *QueloHospitalMobile::Hospital::HospitalController::Instance()
                    ->Active()
                    ->Levels()
                    .at(0)
                    ->Right();
    }
    static UI::AssignPatientDialog& Dialog() {
        return *UI::DialogContainer::Instance().Get<UI::AssignPatientDialog>();
    }
    static std::string TextOf(const Engine::Component& root, std::string_view name) {
        auto* text = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(&root, name);
        // A missing text gives "?", so the comparison fails with a readable value instead of
        // ending the run.
        return text != nullptr ? text->GetText() : std::string("?");
    }
    static bool Shown(const Engine::Component& root, std::string_view name) {
        auto* t =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(&root, name);
        // A missing child counts as hidden, so a false result alone does not prove that the child
        // exists. The template test at the end checks that txt_Empty is there.
        return t != nullptr && t->GetSceneObject().ActiveSelf();
    }
};

// The reward grows by the chief doctor's share and the doctor's skill, each truncated; the time
// shrinks by the speed level's bonus and never goes below 0; without a doctor, or a doctor
// without a speed attribute, the time stays whole.
TEST_F(PatientDialogsInTheGame, ThePreviewOfRewardAndTime_Table) {
    struct Case {
        const char* what;
        PatientItem::PreviewInputs in;
        int soft;
        // Speed level times bonus is the share of the time saved. Level 2 at 0.1 leaves 3600 * 0.8
        // = 2880 s, shown as "0.8 h". Level 30 would save three times the whole, so the result is
        // held at 0 and shown as "< 0.1 h".
        int seconds;
        const char* time;
    };
    auto with = [](float soft, int seconds, float special, bool doctor, float skill,
                   std::optional<int> speed, float bonus) {
        PatientItem::PreviewInputs in;
        in.softCredit = soft;
        // The same 12 goes into each case and is expected back unchanged, so neither skill nor the
        // chief's share may touch the experience.
        in.experience = 12.0f;
        in.seconds = seconds;
        in.specialBonus = special;
        // When false, skill and speed must be ignored: the "no doctor" case passes skill 2.0 and
        // level 5 and still expects 100 coins and 3600 s.
        in.doctor = doctor;
        in.skill = skill;
        // Empty is not the same as level 0. Both leave the time whole, but a doctor with an empty
        // level is also reported as a warning.
        in.speedLevel = speed;
        in.speedBonus = bonus;
        return in;
    };
    // The 57.9 makes the truncation visible. Multiplied straight through, skill 1.25 would give
    // 72.375 and so 72, and the chief's half 86.85 and so 86. The expected 71 and 85 come out when
    // fractions are dropped on the way, as in 57 * 1.25 = 71.25.
    const std::vector<Case> cases{
        {"skill 1.25", with(57.9f, 3600, 0.0f, true, 1.25f, 0, 0.1f), 71, 3600, "1 h"},
        {"chief's share, no doctor", with(57.9f, 3600, 0.5f, false, 1.0f, std::nullopt, 0.0f), 85,
         3600, "1 h"},
        {"speed level 2", with(100.0f, 3600, 0.0f, true, 1.0f, 2, 0.1f), 100, 2880, "0.8 h"},
        {"no doctor", with(100.0f, 3600, 0.0f, false, 2.0f, 5, 0.1f), 100, 3600, "1 h"},
        {"no speed attribute", with(100.0f, 3600, 0.0f, true, 1.5f, std::nullopt, 0.1f), 150, 3600,
         "1 h"},
        {"speed beyond the time", with(100.0f, 3600, 0.0f, true, 1.0f, 30, 0.1f), 100, 0,
         "< 0.1 h"},
    };
    Engine::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto preview = PatientItem::Compute(c.in);
        EXPECT_EQ(preview.softCurrency, c.soft);
        EXPECT_EQ(preview.seconds, c.seconds);
        EXPECT_FLOAT_EQ(preview.experience, 12.0f);
        EXPECT_EQ(NumberExtension::ToGameTimeShortened(static_cast<std::int64_t>(preview.seconds)),
                  c.time);
    }
    // Two cases have no speed level, but the one without a doctor must stay silent, which leaves a
    // single warning.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u) << "the missing speed is logged once";
}

// Nobody waiting: no rows and the empty note. Then the lobby's patients of the practice's
// diseases, best paying first, each with its preview; a row's button sends its patient into the
// room once and closes the dialog.
TEST_F(PatientDialogsInTheGame, TheListIsBestPayingFirstOrEmptyAndARowAssignsItsPatientOnce) {
    HospitalRoom& room = Practice();
    auto& registry = NonPlayerCharacter::NPCController::Instance();
    // The empty list can be seen only before the first patient comes in, so an early arrival skips
    // the test instead of failing it.
    if (!registry.GetPatientsForRoom(room).empty()) {
        GTEST_SKIP() << "a patient was waiting already";
    }
    Dialog().Open();
    Dialog().Setup(&room);
    EXPECT_TRUE(Dialog().Rows().empty());
    EXPECT_TRUE(Shown(Dialog(), "txt_Empty"));
    Dialog().Close();
    Frames(12);

    Run(20.0);
    // No frame runs between taking this list and comparing it with the rows, so no new arrival can
    // make the two differ.
    const auto expected = registry.GetPatientsForRoom(room);
    ASSERT_GE(expected.size(), 2u) << "patients arrive every 5 s";
    Dialog().Open();
    Dialog().Setup(&room);
    EXPECT_FALSE(Shown(Dialog(), "txt_Empty"));
    const auto rows = Dialog().Rows();
    ASSERT_EQ(rows.size(), expected.size());
    // Starts above the rewards in play so that the first row passes. Each later row is compared
    // with the one before it, and equal rewards are allowed.
    int last = 1 << 30;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->Patient(), expected[i]);
        // The order goes by the disease's base reward, which can differ from the amount on the
        // row, since that includes the doctor's skill.
        const int reward = expected[i]->Record().Disease()->BaseReward();
        EXPECT_LE(reward, last) << "best paying first";
        last = reward;
        std::string shown = "+";
        shown += std::to_string(rows[i]->Shown().softCurrency);
        EXPECT_EQ(TextOf(*rows[i], "txt_HC"), shown);
        EXPECT_EQ(TextOf(*rows[i], "txt_Name"), expected[i]->Record().Name());
    }
    // The practice has its doctor: the shown reward is the doctor's, the time its speed's.
    const auto* doctor =
        dynamic_cast<const NonPlayerCharacter::DoctorData*>(room.Holder()->AllNPCs().at(0).get());
    // The cast gives null if the room's first NPC is no doctor. Stopping here keeps the rows from
    // being compared with a preview that has no doctor in it.
    ASSERT_NE(doctor, nullptr);
    const auto withDoctor = PatientItem::Compute(rows[0]->Patient()->Record(), doctor, false);
    EXPECT_EQ(rows[0]->Shown().softCurrency, withDoctor.softCurrency);
    EXPECT_EQ(TextOf(*rows[0], "txt_TreatmentTime"),
              NumberExtension::ToGameTimeShortened(static_cast<std::int64_t>(withDoctor.seconds)));

    auto* first = rows[0];
    auto* patient = first->Patient();
    auto* button =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(first, "btn_Assign");
    ASSERT_NE(button, nullptr);
    button->Press();
    // No frame runs after the press, so the locked button, the closed dialog and the move into the
    // room must all come from the press itself.
    EXPECT_FALSE(button->Interactable()) << "a second press is not possible";
    EXPECT_FALSE(Dialog().IsOpen());
    EXPECT_TRUE(room.Holder()->Contains(*patient->Data())) << "the patient goes into the room";
    // A row sends its patient straight into the room, whereas the medical record's button turns
    // assign mode on and leaves the room to be chosen.
    EXPECT_FALSE(Assign::Expected());
}

// The medical record shows the patient and starts assign mode for it; the head of department's
// button opens and closes the skills' explanation only when the game has one.
TEST_F(PatientDialogsInTheGame, TheMedicalRecordStartsAssignModeForItsPatient) {
    // Long enough for one arrival, at one every 5 s.
    Run(6.0);
    auto& registry = NonPlayerCharacter::NPCController::Instance();
    const auto waiting = registry.GetPatientsInLobby();
    ASSERT_FALSE(waiting.empty());
    auto* record = UI::DialogContainer::Instance().Get<UI::MedicalRecordDialog>();
    ASSERT_NE(record, nullptr);
    auto patient = std::static_pointer_cast<NonPlayerCharacter::PatientData>(waiting[0]->Data());
    record->Setup(patient);
    record->Open();
    Frames(12);
    EXPECT_EQ(TextOf(*record, "txt_Header"), patient->Name());
    // Only the soft currency credit is compared. A patient without one leaves this loop with
    // nothing to check.
    for (const auto& credit : patient->TreatmentRewards()) {
        if (credit.Currency() == Currencies::SoftCurrency) {
            EXPECT_EQ(TextOf(*record, "txt_RewardGold"),
                      NumberExtension::ToCurrency(credit.Value()));
        }
    }
    EXPECT_TRUE(ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(
                    record, "btn_AssignPatient")
                    ->Interactable())
        << "waiting in the lobby";
    int starts = 0;
    // The handler counts starts for this patient alone. It holds references to locals declared
    // before the connection, which therefore outlive the connection object.
    auto connection = NonPlayerCharacter::NPC::AssignStart.Add(
        [&](NonPlayerCharacter::NPC& npc) { starts += npc.Data() == patient ? 1 : 0; });
    record->OnPatientAssign();
    EXPECT_FALSE(record->IsOpen());
    EXPECT_TRUE(Assign::Expected());
    EXPECT_EQ(Assign::Selected(), patient);
    EXPECT_EQ(starts, 1);
    // Assign mode is off again before the second call, so the unchanged count cannot be put down
    // to a mode still running.
    Assign::Disable(false);
    record->OnPatientAssign();
    EXPECT_EQ(starts, 1) << "only from the open dialog";

    auto* info = UI::DialogContainer::Instance().Get<UI::HeadOfDepartmentInfoDialog>();
    ASSERT_NE(info, nullptr);
    info->Open();
    Frames(12);
    info->OnOpenInfo();  // the game has no skills' explanation yet: nothing happens
    EXPECT_TRUE(info->IsOpen());
}

// Every template carries its component and the children its code looks for.
TEST_F(PatientDialogsInTheGame, EveryTemplateCarriesItsComponentAndChildren_Table) {
    struct Case {
        const char* path;
        // The component type is a template argument and cannot be stored as data, so each case
        // wraps its own lookup in a function of one common type.
        std::function<bool(const Engine::SceneObject&)> hasComponent;
        std::vector<const char*> children;
    };
    const std::vector<Case> cases{
        {"Prefabs/UI/Dialogs/dialog_AssignPatient",
         [](const auto& o) {
             // The word template is needed because the type of o is deduced; without it the
             // following angle bracket would be read as less-than.
             return o.template GetComponent<UI::AssignPatientDialog>() != nullptr;
         },
         {"panel_ListContainer", "txt_Empty", "btn_Close"}},
        {"Prefabs/UI/Dialogs/Items/panel_PatientItem",
         [](const auto& o) { return o.template GetComponent<PatientItem>() != nullptr; },
         {"txt_Name", "img_Portrait", "img_DiseaseQuality", "img_Disease", "txt_HC", "txt_XP",
          "txt_TreatmentTime", "btn_Assign"}},
        {"Prefabs/UI/Dialogs/dialog_MedicalRecord",
         [](const auto& o) {
             return o.template GetComponent<UI::MedicalRecordDialog>() != nullptr;
         },
         {"txt_Header", "img_DiseaseIcon", "img_DiseaseBg", "panel_Rewards", "txt_RewardXP",
          "txt_RewardGold", "img_RewardGold", "img_RoomIcon", "btn_AssignPatient"}},
        {"Prefabs/UI/Dialogs/dialog_HeadOfDepartmentInfo",
         [](const auto& o) {
             return o.template GetComponent<UI::HeadOfDepartmentInfoDialog>() != nullptr;
         },
         {"btn_Info", "btn_Close"}},
    };
    auto& parent = Engine::SceneObject::Create("templates");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto prefab = PrefabResources::Instance().Get(c.path);
        // Instantiate needs a valid prefab, so a missing one ends the test here. The checks below
        // go on after a failure and so name every missing child of a template in one run.
        ASSERT_TRUE(prefab.Valid());
        auto& made = Engine::Instantiate(prefab, &parent);
        EXPECT_TRUE(c.hasComponent(made));
        for (const char* child : c.children) {
            EXPECT_NE(ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
                          &made.GetTransform(), child),
                      nullptr)
                << child;
        }
    }
}

}  // namespace
