// The tutorials after the first one, each brought about as the game brings it (its start rule)
// and played to its end with taps where the pointer hand points.
#include "characters/Doctor.h"
#include "characters/NPC.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "commerce/ShopDialog.h"
#include "core/input/CameraControl.h"
#include "dialogs/TransferPatientsDialog.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/TutorialPlayFixture.h"
#include "tutorial/scene/Listener.h"
#include "tutorial/scene/TutorialOverlay.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"
#include "ui/LevelUpDialog.h"
#include "ui/TabBar.h"
#include "world_view/handlers/PatientPinHandler.h"
#include "world_view/types/PinTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

using QueloTest::TutorialPlayTest;
using Tutorial::Tutorials;

constexpr const char* kTower = "HospitalController > Hospital - 0 > ";
constexpr const char* kCatalogue =
    "UI > dialog_BuildRooms > panel_Window > panel_Scroll > panel_ListContainer > ";

class GuidedTutorialTest : public TutorialPlayTest {
protected:
    /// A new game past its first tutorial.
    void StartPastTheFirstTutorial() {
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        ASSERT_TRUE(RunUntil([] { return StepName() == "FirstPatient"; }, 2));
        EndRunningTutorial();
    }
    /// The player reaches `level` and closes its level-up dialog.
    void LevelUpTo(int level) {
        ThePlayer().ForceLevelUpTo(level);
        Run(1);
        auto* dialog = QueloHospitalMobile::UI::DialogContainer::Instance()
                           .Get<QueloHospitalMobile::UI::LevelUpDialog>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->IsOpen());
        dialog->Close();
        Run(1);
    }
    /// The player zooms out to the whole tower: its facade shows.
    static void ShowTheFacade() { Tower().ShowFaccade(true); }
    /// The break-room tutorial after the building one: the break room on a new floor's right.
    static std::vector<Expected> BreakRoomSteps() {
        const std::string floor2 = std::string(kTower) + "HospitalLevel-2 > ";
        return {
            {"DoctorsAreTired", std::string(kTower) + "HospitalLevel - Edit > Placeholder(right)"},
            {"ChooseBreakRoom", std::string(kCatalogue) + "item_BuildRoom(break)"},
            {"CollectBreakRoom",
             floor2 + "Break(right) > canvas_RoomUI > panel_Pins > panel_PinHandler > "
                      "panel_BuildFinPin",
             90},
            {"SendDoctorToBreakRoom",
             "StaffController > DoctorToRest > canvas_DoctorUI > panel_PinHandler > "
             "panel_BreakPin"},
            {"AddNewDoctor", std::string(kTower) +
                                 "HospitalLevel-1 > GeneralMedicalPractice(right) > "
                                 "canvas_RoomUI > panel_RoomDoctor"},
        };
    }
    static std::vector<Expected> PharmacySteps() {
        const std::string pharmacy = std::string(kTower) + "HospitalLevel-2 > Pharmacy04(left)";
        const std::string dialog = "UI > dialog_Pharmacy > panel_Window > ";
        return {
            {"YouNeedMedicine", std::string(kTower) + "HospitalLevel-2 > Placeholder(left)"},
            {"ChoosePharmacy", std::string(kCatalogue) + "item_BuildRoom(pharmacy_04)"},
            {"CollectPharmacy",
             pharmacy + " > canvas_PharmaUI > panel_Pins > panel_PinHandler > panel_BuildFinPin",
             100},
            {"OpenPharmacy", pharmacy},
            {"StartProduction", dialog + "panel_Medicines > panel_MedSlot0 > "
                                         "panel_MedItemContainer > "
                                         "MedicineItem-GeneralMedicalPractice(0)"},
            {"WaitForProduction", ""},
            {"CollectProduction", dialog + "panel_MedSlotShelf1 > panel_ProductionSlot_0", 300},
        };
    }
    static std::vector<Expected> TrainingSteps() {
        return {
            {"IntroduceTraining",
             std::string(kTower) + "HospitalRoof > canvas_RoofUI > btn_DoctorTrainingMenu"},
            {"TrainDoctor",
             "UI > dialog_Doctors > panel_Window > panel_Scroll > panel_ListContainer > "
             "panel_DoctorItem(Focused) > panel_TopContent > panel_DoctorAction > "
             "btn_DoctorAction"},
            {"ReopenDoctorsDialog", "TutorialLayer > panel_Guide"},
        };
    }
    /// A new game played through the building and the break-room tutorials at level 3.
    void PlayTheFirstRooms() {
        StartPastTheFirstTutorial();
        // What the cures up to level 5 would have paid, for the practice, the break room and
        // the pharmacy.
        ThePlayer().Add(Currencies::SoftCurrency, 3000);
        LevelUpTo(3);
        PlayThrough(Tutorials::BuildRooms, BuildRoomsSteps());
        ShowTheFacade();
        Run(1);
        PlayThrough(Tutorials::BreakRoom, BreakRoomSteps());
    }
    /// Ends each tutorial that starts before `tutorial` unplayed, as if played, and lets the
    /// facade's change run the start check again, until `tutorial` runs.
    void SkipTutorialsBefore(Tutorials tutorial) {
        Runner& runner = Runner::Instance();
        for (int i = 0; i < 9 && !(runner.IsRunning() && runner.Current() == tutorial); ++i) {
            if (runner.IsRunning()) {
                EndRunningTutorial();
            }
            // The player closes what the level-up brought (a sale's announcement, say).
            QueloHospitalMobile::UI::DialogContainer::Instance().CloseAll();
            Run(1);
            Tower().ShowFaccade(!Tower().IsFaccedeVisible());
            Run(1);
        }
        ASSERT_TRUE(runner.IsRunning());
        ASSERT_EQ(runner.Current(), tutorial);
    }
    static NonPlayerCharacter::DoctorData* FirstDoctor() {
        for (auto* npc : NonPlayerCharacter::NPCController::Instance().All()) {
            if (auto* doctor = dynamic_cast<NonPlayerCharacter::Doctor*>(npc)) {
                return &doctor->Record();
            }
        }
        return nullptr;
    }
};

// The level of the break room sends the only doctor to rest (his break pin shows); the building
// tutorial runs first, and once the player looks at the whole tower again the break-room
// tutorial starts: the break room is built on a new floor and opened, the tired doctor sent there
// by his pin, and the hand ends on his empty practice's doctor place.
TEST_F(GuidedTutorialTest, TheBreakRoomTutorialBuildsTheRoomAndSendsTheTiredDoctorThere) {
    StartPastTheFirstTutorial();
    LevelUpTo(3);
    NonPlayerCharacter::DoctorData* doctor = FirstDoctor();
    ASSERT_NE(doctor, nullptr);
    EXPECT_TRUE(doctor->NeedsRecovery());
    EXPECT_EQ(Runner::Instance().Current(), Tutorials::BuildRooms) << "it comes first";
    PlayThrough(Tutorials::BuildRooms, BuildRoomsSteps());
    ASSERT_FALSE(Runner::Instance().IsActive());

    ShowTheFacade();
    Run(1);
    ASSERT_TRUE(Runner::Instance().IsRunning());
    const std::string floor2 = std::string(kTower) + "HospitalLevel-2 > ";
    PlayThrough(Tutorials::BreakRoom, BreakRoomSteps());
    EXPECT_FALSE(doctor->NeedsRecovery()) << "he is on his way to rest";
    EXPECT_EQ(SaveHandler::Module()->Get<std::string>("PlayedTutorials", std::string()),
              "MainTutorial|BuildRoomsTutorial|BreakRoomTutorial");
}

// A doctor sent to rest shows his break pin, and the start check runs then: with the break room
// unlocked (level 2) and nothing else due, the break-room tutorial starts at once.
TEST_F(GuidedTutorialTest, ADoctorSentToRestShowsHisBreakPinAndStartsTheBreakRoomTutorial) {
    StartPastTheFirstTutorial();
    LevelUpTo(2);
    ASSERT_FALSE(Runner::Instance().IsActive()) << "nothing is due at level 2 yet";
    NonPlayerCharacter::NPCController::Instance().SetADoctorToRest();
    EXPECT_TRUE(Runner::Instance().IsRunning());
    EXPECT_EQ(Runner::Instance().Current(), Tutorials::BreakRoom);
    Run(0.5);
    NonPlayerCharacter::DoctorData* doctor = FirstDoctor();
    ASSERT_NE(doctor, nullptr);
    EXPECT_TRUE(doctor->NeedsRecovery());
    auto* npc = NonPlayerCharacter::NPCController::Instance().All().front();
    for (auto* each : NonPlayerCharacter::NPCController::Instance().All()) {
        if (each->HasData() && each->Data().get() == doctor) {
            npc = each;
        }
    }
    EXPECT_NE(Orvane::Extensions::Hierarchy::Find(
                  Orvane::Extensions::Hierarchy::Create(npc->GetSceneObject()) +
                  " > canvas_DoctorUI > panel_PinHandler > panel_BreakPin"),
              nullptr)
        << "the break pin over him";
}

// The first power pin over a patient (an activity of a treatment brings it) names the patient and
// starts the power-pin tutorial; the hand shows the pin, and a tap on the guide ends it.
TEST_F(GuidedTutorialTest, TheFirstPowerPinStartsItsTutorialAndIsTappedWhereTheHandPoints) {
    StartPastTheFirstTutorial();
    NonPlayerCharacter::Patient* patient = nullptr;
    for (auto* npc : NonPlayerCharacter::NPCController::Instance().All()) {
        if (auto* p = dynamic_cast<NonPlayerCharacter::Patient*>(npc);
            p != nullptr && !p->IsLeaving()) {
            patient = p;
            break;
        }
    }
    ASSERT_NE(patient, nullptr);
    auto* pins = ComponentExtensions::GetComponentInAnchestor<
        QueloHospitalMobile::Hospital::UI::PatientPinHandler>(patient);
    ASSERT_NE(pins, nullptr);
    pins->SpawnPin(QueloHospitalMobile::Hospital::UI::PinTypes::Power);
    EXPECT_EQ(patient->GetSceneObject().Name(), "PowerPinPatient");
    PlayThrough(Tutorials::PowerPin,
                {
                    {"DescribeFirstPowerPin",
                     "PatientController > PowerPinPatient > canvas_PatientUI > panel_PinHandler > "
                     "panel_PowerPin"},
                    {"PowerPinCollected", "TutorialLayer > panel_Guide"},
                });
}

// From level 5 the lobby's transfer button starts its tutorial (after the tutorials that come
// before it): the hand shows the button, then the transfer list's close button.
TEST_F(GuidedTutorialTest, TheTransferTutorialOpensTheWaitingListAndClosesIt) {
    constexpr const char* kTransferClose =
        "UI > dialog_TransferPatients > panel_BackgroundDialog > btn_Close";
    StartPastTheFirstTutorial();
    LevelUpTo(5);
    SkipTutorialsBefore(Tutorials::TransferPatients);
    PlayThrough(Tutorials::TransferPatients,
                {
                    {"OpenTransferDialog",
                     std::string(kTower) + "Lobby(center) > canvas_RoomUI > btn_Transfer"},
                    {"DescribeTransferDialog", kTransferClose},
                });
    // The list's close button stands where the hands' table looks for it, so the hand points
    // from its own place beside the button rather than the default one.
    EXPECT_FLOAT_EQ(Tutorial::Hands::Offsets::Get(kTransferClose).x, -60.0f);
    auto* dialog = QueloHospitalMobile::UI::DialogContainer::Instance()
                       .Get<QueloHospitalMobile::UI::TransferPatientsDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->IsOpen());
}

// At level 5, after the first rooms, the pharmacy tutorial builds a pharmacy on the new floor's
// empty side, opens it, starts a medicine and, once the production's end jumps there, has the
// finished medicine collected from its slot.
TEST_F(GuidedTutorialTest, ThePharmacyTutorialBuildsAPharmacyAndCollectsItsFirstMedicine) {
    PlayTheFirstRooms();
    LevelUpTo(5);
    ASSERT_TRUE(Runner::Instance().IsRunning());
    PlayThrough(Tutorials::Pharmacy, PharmacySteps());
}

// From level 10 the booster tutorial opens the shop from the diamonds, goes to the boosters tab
// (the tab's press moves it on) and has the free booster taken.
TEST_F(GuidedTutorialTest, TheBoosterTutorialTakesTheFreeBoosterInTheShop) {
    StartPastTheFirstTutorial();
    LevelUpTo(10);
    SkipTutorialsBefore(Tutorials::Booster);
    const std::string shop = "UI > dialog_Shop > panel_Window > ";
    PlayThrough(Tutorials::Booster,
                {
                    {"OpenShop", "UI > HUD > panel_Information > bar_Premium"},
                    {"OpenBoosterTab", shop + "panel_TabBar > btn_TabBoosters"},
                    {"ViewShop", shop + "panel_RegularOffers > BoosterToBuy > btn_ToBuy"},
                });
    EXPECT_FALSE(
        SaveHandler::Module()->Get<std::string>("DailyBoostUnlockTime", std::string()).empty());
    // The shop closes with the free booster taken: no dialog is left open to hold the world's
    // taps off.
    auto* shopDialog = QueloHospitalMobile::UI::DialogContainer::Instance()
                           .Get<QueloHospitalMobile::UI::ShopDialog>();
    ASSERT_NE(shopDialog, nullptr);
    EXPECT_FALSE(shopDialog->IsOpen());
    EXPECT_FALSE(QueloHospitalMobile::UI::DialogContainer::Instance().IsDialogOpen());
}

// From level 7, with books and a doctor idle in his practice, the training tutorial opens the
// doctors' training list from the roof and sends the doctor to train.
TEST_F(GuidedTutorialTest, TheTrainingTutorialSendsTheIdleDoctorToTrainFromTheRoof) {
    StartPastTheFirstTutorial();
    LevelUpTo(7);
    SkipTutorialsBefore(Tutorials::Training);
    NonPlayerCharacter::DoctorData* doctor = FirstDoctor();
    ASSERT_NE(doctor, nullptr);
    const std::vector<Expected> steps = TrainingSteps();
    std::vector<std::string> presses;
    const auto heard = Tutorial::Listener::Instance().Interaction.Add(
        [&presses](const void*, const Tutorial::ListenerEventArgs& report) {
            if (report.Interaction == Tutorial::Interactions::Button) {
                presses.push_back(report.Path);
            }
        });
    PlaySteps({steps[0], steps[1]});
    // The press starts the training and closes the list, whose row goes with it; the step
    // still hears the press, and goes on at once, while the doctor is on his way to the roof.
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses.back(), steps[1].target);
    EXPECT_NE(StepName(), "TrainDoctor");
    EXPECT_FALSE(doctor->IsInTraining()) << "he trains once he is on the roof";
    PlayThrough(Tutorials::Training, {steps[2]});
    EXPECT_TRUE(RunUntil([&] { return doctor->IsInTraining(); }, 10));
}

// The start check never chooses the swap tutorial; started as the check starts the others, it
// explains the swap and shows the main menu's button.
TEST_F(GuidedTutorialTest, TheSwapTutorialIsNeverDueAndShowsTheMainMenuWhenStarted) {
    StartPastTheFirstTutorial();
    EXPECT_FALSE(Tutorial::TutorialChecker::CanPlayTutorial(Tutorials::SwapRooms));
    Runner& runner = Runner::Instance();
    runner.LoadTutorial(
        Tutorial::TutorialRequests::Instance().GetTutorialConfig(Tutorials::SwapRooms));
    runner.SetToStart();
    const std::string menu = "UI > HUD > panel_MainButtons > panel_MainMenu > ";
    PlayThrough(Tutorials::SwapRooms, {
                                          {"InvokeSwapRooms", "TutorialLayer > panel_Guide"},
                                          {"OpenMainMenu", menu + "btn_MainMenu"},
                                      });
}

// The shop's boosters tab moves a running tutorial on by one step at the next tick, whatever the
// step waits for; on the last step it only switches the tab.
TEST_F(GuidedTutorialTest, TheBoostersTabMovesARunningTutorialOnAtTheNextTick) {
    StartPastTheFirstTutorial();
    Runner& runner = Runner::Instance();
    runner.LoadTutorial(
        Tutorial::TutorialRequests::Instance().GetTutorialConfig(Tutorials::Booster));
    runner.SetToStart();
    ASSERT_EQ(StepName(), "OpenShop");
    auto* object = Orvane::Extensions::Hierarchy::Find(
        "UI > dialog_Shop > panel_Window > panel_TabBar > btn_TabBoosters");
    ASSERT_NE(object, nullptr);
    auto* tab = object->GetComponent<QueloHospitalMobile::UI::Tab>();
    ASSERT_NE(tab, nullptr);
    tab->Activate();
    EXPECT_EQ(StepName(), "") << "the step has ended, the next waits";
    Step();
    EXPECT_EQ(StepName(), "OpenBoosterTab");

    runner.SetToEnd();
    tab->Deactivate();
    EXPECT_NO_THROW(tab->Activate());
    EXPECT_EQ(StepName(), "ViewShop") << "the last step stays";
}

// A player who cannot pay where a tutorial asks him to (the catalogue's room, the first medicine,
// the training's books) is not left stuck: the press does not count, the hand shows the notice's
// way to the shop, where the tutorial's offers are free, and once the shop is closed the tutorial
// is back at the step that opens the dialog again. Played on from there, it ends, and the price
// was charged once.
struct ShortCase {
    const char* name;
    Tutorials tutorial;
    std::string pay;  // the step whose press costs
    Currencies currency;
    int price;
    friend void PrintTo(const ShortCase& c, std::ostream* out) { *out << c.name; }
};

class ShortOfMoneyTest : public GuidedTutorialTest,
                         public ::testing::WithParamInterface<ShortCase> {
protected:
    /// Brings the case's tutorial about as the game does; its steps.
    std::vector<Expected> Reach(Tutorials tutorial) {
        switch (tutorial) {
            case Tutorials::BuildRooms:
                StartPastTheFirstTutorial();
                LevelUpTo(3);
                return BuildRoomsSteps();
            case Tutorials::BreakRoom:
                StartPastTheFirstTutorial();
                LevelUpTo(3);
                PlayThrough(Tutorials::BuildRooms, BuildRoomsSteps());
                ShowTheFacade();
                Run(1);
                return BreakRoomSteps();
            case Tutorials::Pharmacy:
                PlayTheFirstRooms();
                LevelUpTo(5);
                return PharmacySteps();
            case Tutorials::Training:
                StartPastTheFirstTutorial();
                LevelUpTo(7);
                SkipTutorialsBefore(Tutorials::Training);
                return TrainingSteps();
            default:
                ADD_FAILURE() << "no way to this tutorial";
                return {};
        }
    }
    static int Has(Currencies currency) { return ThePlayer().Get(currency); }
};

TEST_P(ShortOfMoneyTest, ThePlayerGoesToTheShopAndBackAndPaysOnce) {
    const ShortCase& c = GetParam();
    const std::vector<Expected> steps = Reach(c.tutorial);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Runner::Instance().IsRunning());
    ASSERT_EQ(Runner::Instance().Current(), c.tutorial);
    const auto pay = std::find_if(steps.begin(), steps.end(),
                                  [&](const Expected& e) { return e.step == c.pay; });
    ASSERT_TRUE(pay != steps.end() && pay != steps.begin());
    const std::vector<Expected> before(steps.begin(), pay);
    PlaySteps(before);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil(
        [&] {
            return StepName() == c.pay && Runner::Instance().MayPerformCheck() &&
                   HandTarget() == pay->target;
        },
        5))
        << StepName() << " / " << HandTarget();
    Run(0.5);
    ThePlayer().Add(c.currency, c.price - 1 - Has(c.currency));
    Tap(pay->target);
    EXPECT_EQ(Has(c.currency), c.price - 1) << "nothing is charged";
    EXPECT_EQ(StepName(), c.pay) << "the press that could not pay does not count";
    const std::string shop = "UI > dialog_Information > panel_Window > btn_Action";
    ASSERT_EQ(HandTarget(), shop) << "the hand shows the notice's shop";
    Tap(shop);
    auto* shopDialog = QueloHospitalMobile::UI::DialogContainer::Instance()
                           .Get<QueloHospitalMobile::UI::ShopDialog>();
    ASSERT_NE(shopDialog, nullptr);
    ASSERT_TRUE(shopDialog->IsOpen());
    EXPECT_EQ(StepName(), c.pay) << "the tutorial waits while the player is in the shop";
    Tap("UI > dialog_Shop > panel_Window > panel_BestPriceOffer > btn_Buy");
    ASSERT_GE(Has(c.currency), c.price) << "the shop's offer is free during a tutorial";
    Tap("UI > dialog_Shop > panel_Window > btn_Close");
    EXPECT_FALSE(shopDialog->IsOpen());

    // Back at the step that opens the dialog; from there the tutorial plays on to its end.
    const Expected& again = *std::prev(pay);
    ASSERT_TRUE(RunUntil([&] { return StepName() == again.step; }, 2)) << StepName();
    PlaySteps({again});
    const int had = Has(c.currency);
    PlaySteps({*pay});
    EXPECT_EQ(had - Has(c.currency), c.price) << "charged once";
    PlayThrough(c.tutorial, std::vector<Expected>(std::next(pay), steps.end()));
}

// Closing the notice instead of going to the shop also leads back: the dialog under it closes
// too (a doctors row stays pressed in after a press that changed nothing), and the step that
// opens it runs again; with the money there, the tutorial plays on to its end.
TEST_P(ShortOfMoneyTest, ClosingTheNoticeGoesBackToTheStepThatOpensTheDialog) {
    const ShortCase& c = GetParam();
    const std::vector<Expected> steps = Reach(c.tutorial);
    ASSERT_FALSE(HasFatalFailure());
    const auto pay = std::find_if(steps.begin(), steps.end(),
                                  [&](const Expected& e) { return e.step == c.pay; });
    ASSERT_TRUE(pay != steps.end() && pay != steps.begin());
    PlaySteps(std::vector<Expected>(steps.begin(), pay));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil(
        [&] { return Runner::Instance().MayPerformCheck() && HandTarget() == pay->target; }, 5));
    Run(0.5);
    ThePlayer().Add(c.currency, c.price - 1 - Has(c.currency));
    Tap(pay->target);
    ASSERT_EQ(StepName(), c.pay);
    Tap("UI > dialog_Information > panel_Window > btn_Close");
    ASSERT_TRUE(RunUntil([&] { return StepName() == std::prev(pay)->step; }, 2)) << StepName();
    EXPECT_FALSE(QueloHospitalMobile::UI::DialogContainer::Instance().IsDialogOpen());
    ThePlayer().Add(c.currency, c.price);
    PlayThrough(c.tutorial, std::vector<Expected>(std::prev(pay), steps.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Tutorials, ShortOfMoneyTest,
    ::testing::Values(ShortCase{"ThePractice", Tutorials::BuildRooms, "ChooseRoom",
                                Currencies::SoftCurrency, 750},
                      ShortCase{"TheBreakRoom", Tutorials::BreakRoom, "ChooseBreakRoom",
                                Currencies::SoftCurrency, 400},
                      ShortCase{"ThePharmacy", Tutorials::Pharmacy, "ChoosePharmacy",
                                Currencies::SoftCurrency, 1300},
                      ShortCase{"TheFirstMedicine", Tutorials::Pharmacy, "StartProduction",
                                Currencies::SoftCurrency, 20},
                      ShortCase{"TheTraining", Tutorials::Training, "TrainDoctor",
                                Currencies::Books, 2}),
    [](const ::testing::TestParamInfo<ShortCase>& info) { return std::string(info.param.name); });

}  // namespace
