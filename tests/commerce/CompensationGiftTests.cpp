// The compensation gift on the scene "Game": the doctors the statistics count as hired but who
// are missing come back at level 7 with 10 books each, the treatment rooms get medicines, and
// collecting grants it once.
#include "support/TowerRooms.h"

#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/Attribute.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "commerce/CommerceFixture.h"
#include "commerce/daily/CompensationGiftDialog.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/statistics/GameLogger.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/scene/HospitalController.h"
#include "ui/DialogContainer.h"
#include "ui/VerticalList.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace QueloTest {
namespace {

using QueloHospitalMobile::UI::CompensationGiftDialog;

// Fixture for the gift tests: it holds the dialog under test and the active hospital. Its helpers
// steer the one number the gift depends on, hires in the statistics against doctors present, and
// read back what the dialog offers. The missing doctors come to hired + 1 - present.
class CompensationGiftTest : public PlayedGameTest {
protected:
    CompensationGiftTest() : PlayedGameTest(2) {}
    void SetUp() override {
        // The base set-up runs first because the dialog container and the hospital controller are
        // asked for their objects right after it.
        PlayedGameTest::SetUp();
        dialog = QueloHospitalMobile::UI::DialogContainer::Instance().Get<CompensationGiftDialog>();
        ASSERT_NE(dialog, nullptr);
        tower = QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
        ASSERT_NE(tower, nullptr);
    }
    static int Doctors() {
        int count = 0;
        for (auto* npc : NonPlayerCharacter::NPCController::Instance().All()) {
            // HasData is asked first, so Data is not followed for a character without any.
            count += npc->HasData() && npc->Data()->IsDoctor() ? 1 : 0;
        }
        return count;
    }
    /// Counts hires in the statistics until they read `hired`.
    static void Hired(int hired) {
        using QueloHospitalMobile::Core::GameLogger;
        // Hires are logged one by one, so the count can only be raised: from 1 to 3 takes two
        // logs. The guard stops after 100 logs, so a count that does not move fails the test
        // instead of hanging it.
        for (int guard = 0; static_cast<int>(GameLogger::Get("DoctorsHire")) < hired; ++guard) {
            ASSERT_LT(guard, 100);
            GameLogger::Log("DoctorsHire");
        }
        // Catches a count that already stood above the wanted number, in which case the loop
        // logged nothing.
        ASSERT_EQ(static_cast<int>(GameLogger::Get("DoctorsHire")), hired);
    }
    /// The medicine units of the gift by medicine id, all in quality 3.
    std::map<std::string, int> Medicines() const {
        std::map<std::string, int> units;
        for (const auto& stack : dialog->MedicineRewards()) {
            EXPECT_EQ(stack->Quality()->Value(), 3);
            // Stacks with the same id are added up, so the result does not depend on how the
            // dialog splits or orders them.
            units[stack->Prototype()->Id()] += stack->Amount();
        }
        return units;
    }
    std::size_t Rows() const {
        auto* list = ComponentExtensions::GetComponentInAnchestorsByName<
            QueloHospitalMobile::UI::VerticalList>(dialog, "panel_ListContainer");
        // A missing panel reads as 0 rows, which fails the callers' comparison without following a
        // null pointer.
        return list != nullptr ? list->GetSceneObject().ChildCount() : 0;
    }

    CompensationGiftDialog* dialog = nullptr;
    QueloHospitalMobile::Hospital::Hospital* tower = nullptr;
};

TEST_F(CompensationGiftTest, MissingDoctorsComeBackAtLevelSevenWithBooks) {
    // Taken once, before any hire is logged; setting up the gift is not expected to add doctors,
    // so it holds for both cases.
    const int present = Doctors();
    struct Case {
        int hired;
        int doctors;
    };
    // hired + 1 - present doctors are missing.
    for (const Case c : {Case{present, 1}, Case{present + 1, 2}}) {
        SCOPED_TRACE(c.hired);
        // The cases must stay in rising order because Hired cannot lower the count. With 3 doctors
        // present, 3 hires give 3 + 1 - 3 = 1 missing and 4 hires give 2.
        Hired(c.hired);
        dialog->Setup();
        ASSERT_EQ(static_cast<int>(dialog->DoctorRewards().size()), c.doctors);
        for (const auto& doctor : dialog->DoctorRewards()) {
            EXPECT_EQ(doctor->Level(), 7);
            for (const auto& attribute : doctor->Attributes()) {
                EXPECT_EQ(attribute->Level(), 2) << attribute->Type();
            }
        }
        // The second case is the one that matters here: a list appended to would then hold two
        // prices.
        ASSERT_EQ(dialog->PriceRewards().size(), 1u) << "set up afresh, not appended";
        EXPECT_EQ(dialog->PriceRewards().front().Currency(), Currencies::Books);
        // The books are one price for the whole gift: 10 for one doctor, 20 for two.
        EXPECT_EQ(static_cast<int>(dialog->PriceRewards().front().Value()), 10 * c.doctors);
    }
}

TEST_F(CompensationGiftTest, NoDoctorMissingGivesOnlyMedicinesPerTreatmentRoom) {
    // As many doctors as hired and the one the game starts with: no doctor and no books.
    ASSERT_GE(Doctors(), 1);
    // With D doctors present this gives (D - 1) + 1 - D = 0 missing. D must be at least 1, or the
    // target would be negative and could not be reached.
    Hired(Doctors() - 1);
    dialog->Setup();
    EXPECT_TRUE(dialog->DoctorRewards().empty());
    EXPECT_TRUE(dialog->PriceRewards().empty());
    const auto start = Medicines();
    ASSERT_FALSE(start.empty()) << "the starting tower has a treatment room";
    // Neither id may be in the starting gift, so the amounts expected below come wholly from the
    // rooms placed here.
    ASSERT_EQ(start.count("med_orthopedics") + start.count("med_dermatology"), 0u);
    // Two orthopaedics rooms and a dermatology room beside the tower's own; the chief doctor's
    // room gives nothing.
    TowerRooms::PlaceOnNewFloor(*tower, true, "orthopedics");
    TowerRooms::PlaceOnNewFloor(*tower, true, "orthopedics");
    TowerRooms::PlaceOnNewFloor(*tower, false, "dermatology");
    TowerRooms::PlaceOnNewFloor(*tower, false, "investigation");
    Frames(3);
    dialog->Setup();
    // The tower's own medicines must stay unchanged, so the first listing is the base. A room adds
    // 2 units: two orthopedics rooms give 4, one dermatology room gives 2. The investigation room
    // has no entry, so anything given for it breaks the comparison.
    auto expected = start;
    expected["med_orthopedics"] = 4;
    expected["med_dermatology"] = 2;
    EXPECT_EQ(Medicines(), expected);
    Frames(1);  // the rows of the first listing go at the end of the frame
    EXPECT_EQ(Rows(), expected.size()) << "one row per medicine";
}

TEST_F(CompensationGiftTest, CollectingGrantsTheGiftOnceAndRemembersIt) {
    Hired(Doctors());  // one doctor missing
    dialog->Setup();
    dialog->Open();
    Frames(20);
    ASSERT_TRUE(dialog->IsOpen());
    // The 2 is one row for the single missing doctor and one for the books.
    EXPECT_EQ(Rows(), 2u + dialog->MedicineRewards().size()) << "doctors, books, medicines";
    auto& player = QueloHospitalMobile::Game::Current()->Player();
    // Both balances are read after opening and before the press, so the differences below are due
    // to collecting alone.
    const int books = player.Get(Currencies::Books);
    const int doctors = Doctors();
    auto* collect =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(dialog, "btn_Collect");
    ASSERT_NE(collect, nullptr);
    // Two presses with no frame between them: the second comes before the dialog has had frames to
    // close. Granting twice would show as 20 books and 2 doctors.
    collect->onClick.Invoke();
    collect->onClick.Invoke();
    EXPECT_EQ(player.Get(Currencies::Books), books + 10);
    EXPECT_EQ(Doctors(), doctors + 1);
    EXPECT_TRUE(SaveHandler::Module()->Get<bool>(CompensationGiftDialog::kReceivedKey, false));
    Frames(20);
    EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(CompensationGiftTest, EntitlementIsDerivedOnceFromTheTrainingTutorial) {
    auto* store = SaveHandler::Module();
    ASSERT_TRUE(store->ContainsKey(CompensationGiftDialog::kEntitledKey))
        << "derived when the game loaded";
    EXPECT_FALSE(CompensationGiftDialog::CheckForCompensation()) << "training not played";
    // The tutorial is still not played, so deriving the value again would give false; only reading
    // the saved one gives true.
    store->Set<bool>(CompensationGiftDialog::kEntitledKey, true);
    EXPECT_TRUE(CompensationGiftDialog::CheckForCompensation()) << "a saved value is kept";
}

}  // namespace
}  // namespace QueloTest
