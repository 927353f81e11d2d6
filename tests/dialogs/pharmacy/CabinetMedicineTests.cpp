// A treatment room's cabinet widget in the scene "Game": the premium quality bought when the
// stock has none goes, as one unit, to the first patient whose treatment can take it.
#include "PharmacyFixture.h"
#include "support/TowerRooms.h"

#include "characters/NPCRecords.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Prototypes.h"
#include "core/resources/PrefabResources.h"
#include "dialogs/pharmacy/MedicineItem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/data/SlotList.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/processes/Process.h"
#include "hospital/processes/Treatment.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using QueloHospitalMobile::Game;
using QueloHospitalMobile::Medicine::Medicines;
using QueloHospitalMobile::Processes::Treatment;
using QueloHospitalMobile::UI::MedicineItem;
namespace Prototype = QueloHospitalMobile::Prototype;

// Builds a room with two treated patients and an empty premium stock, then checks who gains when
// the cabinet widget sells one premium unit. Prepare() must run first in a test, as it fills the
// pointers and lists the checks read. A purchase takes two steps, the widget's click and the
// confirmed prompt, and its effects are read from the hard currency balance, the spending reports
// in tracked, the Bought count and the time left on each treatment.
class CabinetMedicine : public QueloTest::PharmacyScene {
protected:
    /// A practice with two patients in treatment, the premium quality's stock empty, and a
    /// cabinet widget for the premium quality in the room.
    void Prepare() {
        StartWithPharmacy();
        // The hook is copied before it is replaced, so the recording lambda can still pass each
        // report on to the earlier one.
        auto forward = Game::ReportHardCurrencySpent;
        Game::ReportHardCurrencySpent = [this, forward](const std::string& action, float value) {
            tracked.emplace_back(action, value);
            if (forward) {
                forward(action, value);
            }
        };
        auto& tower = *QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
        auto& data =
            QueloTest::TowerRooms::PlaceOnNewFloor(tower, true, "general_medical_practice");
        Frames(2);
        room = QueloTest::TowerRooms::FindView(tower, data);
        ASSERT_NE(room, nullptr);
        ASSERT_NE(room->Holder(), nullptr);
        std::shared_ptr<Prototype::Disease> disease;
        for (const auto& candidate : Prototype::Prototypes::Instance().Diseases()) {
            if (candidate->Room() == "general_medical_practice") {
                disease = candidate;
                break;
            }
        }
        ASSERT_NE(disease, nullptr);
        // Patients and treatments are pushed in the same pass, so index 0 in both lists is the
        // patient who entered the slots first. Each treatment starts with its full duration, which
        // leaves a clear drop to see when a unit is used.
        for (int i = 0; i < 2; ++i) {
            auto patient = std::make_shared<NonPlayerCharacter::PatientData>(
                NPCGenders::Female, NPCAge::Adult, disease);
            duration = patient->InitialTreatmentDuration();
            auto treatment = Orvane::Modules::Processes::Process::Make<Treatment>(duration, true);
            patient->Processor().AddProcess(treatment);
            (void)room->Holder()->Slots().Keep(patient);
            patients.push_back(patient);
            treatments.push_back(treatment);
        }
        // The whole premium count is removed, because a stored unit would leave the widget
        // something to use without a purchase. GetStored gives null when there is none, and then
        // nothing needs removing.
        auto& stock = Medicines::Instance();
        if (auto premium = stock.GetStored("general_medical_practice", 3)) {
            (void)stock.RemoveWithoutUsage(premium,
                                           stock.CountStored("general_medical_practice", 3));
        }
        ASSERT_EQ(stock.CountStored("general_medical_practice", 3), 0);
        const auto prefab =
            PrefabResources::Instance().Get("Prefabs/UI/Dialogs/Pharmacy/panel_MedItem");
        auto& made = Engine::Instantiate(prefab, &room->GetSceneObject());
        widget = made.GetComponent<MedicineItem>();
        ASSERT_NE(widget, nullptr);
        widget->SetupForCabinetMedicines(0, "general_medical_practice", 3);
        boughtConnection = MedicineItem::Bought.Add([this](MedicineItem&) { ++bought; });
    }
    void TearDown() override {
        // The handler captures this fixture, so it is disconnected before the fixture is taken
        // down.
        boughtConnection.Disconnect();
        PharmacyScene::TearDown();
    }
    // Takes 0 or 1, the order in which Prepare() added the patients.
    float Remaining(int patient) const {
        return treatments[static_cast<std::size_t>(patient)]->Remaining();
    }

    QueloHospitalMobile::Hospital::HospitalRoom* room = nullptr;
    MedicineItem* widget = nullptr;
    std::vector<std::shared_ptr<NonPlayerCharacter::PatientData>> patients;
    // Shared ownership keeps a treatment readable through Remaining() even after it has ended.
    std::vector<std::shared_ptr<Treatment>> treatments;
    std::vector<std::pair<std::string, float>> tracked;
    Engine::Connection boughtConnection;
    int bought = 0;
    int duration = 0;
};

TEST_F(CabinetMedicine, OnePremiumPurchaseGivesOneUnitToTheFirstPatientAndChargesOnce) {
    Prepare();
    EXPECT_EQ(widget->GetSceneObject().Name(), "MedicineItem-GeneralMedicalPractice(3)");
    SetBalance(Currencies::HardCurrency, 500);
    widget->OnClick();
    ASSERT_TRUE(Information()->IsOpen()) << "the premium prompt";
    ASSERT_NE(MedicineItem::Buffer(), nullptr);
    EXPECT_EQ(Hard(), 500) << "the prompt charges nothing";
    Confirm();
    EXPECT_EQ(bought, 1);
    ASSERT_EQ(tracked.size(), 1U);
    EXPECT_EQ(tracked[0].first, "BoughtMedicineItem(MedicineItem-GeneralMedicalPractice(3))");
    // The price is taken from the report, not written here: a reported 40 would require a balance
    // of 460.
    EXPECT_EQ(Hard(), 500 - static_cast<int>(tracked[0].second));
    EXPECT_LT(Remaining(0), 1.0f) << "the premium unit ends the first treatment";
    // Less than 1 may run off while the test plays; a used premium unit would take far more.
    EXPECT_GT(Remaining(1), static_cast<float>(duration) - 1.0f)
        << "the second patient gets nothing from it";
    EXPECT_EQ(MedicineItem::Buffer(), nullptr);
    EXPECT_EQ(Medicines::Instance().CountStored("general_medical_practice", 3), 0)
        << "nothing taken from the stock";
}

TEST_F(CabinetMedicine, APremiumUnitUnaffordableAtTheConfirmIsNotGiven) {
    Prepare();
    SetBalance(Currencies::HardCurrency, 500);
    widget->OnClick();
    ASSERT_TRUE(Information()->IsOpen());
    // The balance falls after the prompt has opened, so only a check made at the confirm can stop
    // the purchase.
    SetBalance(Currencies::HardCurrency, 0);
    Confirm();
    EXPECT_EQ(bought, 0);
    EXPECT_TRUE(tracked.empty());
    EXPECT_EQ(Hard(), 0);
    // Both treatments must still be almost whole, which shows that the refused unit reached
    // neither patient.
    EXPECT_GT(Remaining(0), static_cast<float>(duration) - 1.0f);
    EXPECT_GT(Remaining(1), static_cast<float>(duration) - 1.0f);
}

}  // namespace
