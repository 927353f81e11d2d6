// The pharmacy's dialog in the scene "Game": a tap on the room opens it, taps on its medicine
// widgets queue productions, its slots show them and collect them into the inventory.
#include "PharmacyFixture.h"

#include "core/language/LanguageRefresher.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Upgrade.h"
#include "core/sound/SoundManager.h"
#include "dialogs/pharmacy/MedShelf.h"
#include "dialogs/pharmacy/MedicineItem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/processes/Production.h"

namespace {

using QueloHospitalMobile::Medicine::Medicines;
using QueloHospitalMobile::UI::ProdSlot;
using States = ProdSlot::States;

class PharmacyDialogScene : public QueloTest::PharmacyScene {};

TEST_F(PharmacyDialogScene, ATapOnThePharmacyOpensItsDialog) {
    StartWithPharmacy();
    auto* room = PharmacyView();
    ASSERT_NE(room, nullptr);
    TapRoom(*room);
    auto* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_TRUE(dialog->IsSetup());
    EXPECT_EQ(dialog->CurrentRoom(), room);
    ASSERT_EQ(dialog->Slots().size(), 6U);
    ASSERT_EQ(dialog->Items().size(), 4U);
    const std::vector<States> expected{States::Empty,  States::Empty,  States::Locked,
                                       States::Locked, States::Locked, States::Locked};
    std::vector<States> states;
    for (auto* slot : dialog->Slots()) {
        states.push_back(slot->State());
    }
    EXPECT_EQ(states, expected);
}

}  // namespace

namespace {

using QueloHospitalMobile::Medicine::MedicineData;
namespace Prototype = QueloHospitalMobile::Prototype;

class PharmacyRoad : public QueloTest::PharmacyScene {
protected:
    void OpenByTap() {
        StartWithPharmacy();
        SetBalance(Currencies::SoftCurrency, 5000);
        SetBalance(Currencies::HardCurrency, 500);
        room = PharmacyView();
        ASSERT_NE(room, nullptr);
        TapRoom(*room);
        ASSERT_TRUE(Dialog()->IsOpen());
    }
    static ProdSlot& Slot(int index) { return *Dialog()->Slots()[static_cast<std::size_t>(index)]; }
    static QueloHospitalMobile::UI::MedicineItem& Item(int position) {
        return *Dialog()->Items()[static_cast<std::size_t>(position)];
    }
    static std::vector<States> SlotStates() {
        std::vector<States> states;
        for (auto* slot : Dialog()->Slots()) {
            states.push_back(slot->State());
        }
        return states;
    }
    /// Fills the inventory up to its capacity with shop-quality units.
    static void FillInventory(int capacity) {
        auto& stock = Medicines::Instance();
        const int missing = capacity - stock.CollectedCount();
        if (missing > 0) {
            const auto& prototypes = Prototype::Prototypes::Instance();
            stock.AddMedicineAsReward(std::make_shared<MedicineData>(
                0, prototypes.Get<Prototype::Medicine>("med_general_medical_practice"),
                prototypes.Get<Prototype::MedicineQuality>("2"), missing));
        }
    }
    /// The clock jumps ahead; the open dialog advances its productions in the next frames.
    void SkipAhead(double seconds) {
        clock.Advance(std::chrono::milliseconds{static_cast<long long>(seconds * 1000.0)});
        Frames(3);
    }
    HospitalRoom* room = nullptr;
};

TEST_F(PharmacyRoad, ProductionsAreQueuedShownCollectedAndTheFullInventoryIsExpanded) {
    OpenByTap();
    auto& stock = Medicines::Instance();
    const int identifier = pharmacyData->Identifier();

    // The quality-0 widget: one production, charged once, in slot 0 under the working machine.
    const int soft = Soft();
    const int price = static_cast<int>(Item(0).MedicineData()->Price().Value());
    ASSERT_GT(price, 0);
    TapWidget(Item(0));
    ASSERT_EQ(stock.GetInProductionByRoom(identifier).size(), 1U);
    EXPECT_EQ(Soft(), soft - price);
    EXPECT_EQ(Slot(0).State(), States::Current);
    Frames(30);  // appear, on, then work
    auto* shelf = Dialog()->Shelves()[0];
    ASSERT_NE(shelf->Machine(), nullptr);
    EXPECT_TRUE(shelf->Machine()->ActiveInHierarchy());
    EXPECT_EQ(shelf->Machine()->Parent(), &Slot(0).GetSceneObject());
    auto* skeleton = shelf->Machine()->GetComponent<Engine::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->CurrentAnimationName(), "work");
    EXPECT_TRUE(SoundManager::Instance().IsPlaying(SoundManager::Sounds::PharmacyProducing));

    // A second one waits in slot 1; with both free slots busy a third is refused.
    TapWidget(Item(1));
    EXPECT_EQ(Slot(1).State(), States::Stacked);
    const int beforeRefused = Soft();
    TapWidget(Item(0));
    EXPECT_EQ(stock.GetInProductionByRoom(identifier).size(), 2U);
    EXPECT_EQ(Soft(), beforeRefused);
    ASSERT_TRUE(Information()->IsOpen());
    Information()->Close();
    Frames(12);

    // Past the first one's end: slot 0 can be collected, slot 1 runs.
    const float first = stock.GetInProductionByRoom(identifier)[0]->Current()->Remaining();
    SkipAhead(first + 0.5);
    EXPECT_EQ(Slot(0).State(), States::CanBeCollected);
    EXPECT_EQ(Slot(1).State(), States::Current);

    // Collected: the stock grows by the production amount, the experience by its constant.
    const int collected = stock.CollectedCount();
    const int xp = ThePlayer().Get(Currencies::Experience);
    const int amount = pharmacyData->ProductionAmount();
    TapWidget(Slot(0));
    EXPECT_EQ(stock.CollectedCount(), collected + amount);
    EXPECT_EQ(ThePlayer().Get(Currencies::Experience),
              xp + static_cast<int>(Prototype::Constants::Instance().Get("CollectedMedicine")));
    // The running one moved up into slot 0.
    EXPECT_EQ(Slot(0).State(), States::Current);
    EXPECT_EQ(Slot(1).State(), States::Empty);

    // A full inventory: the finished slot's tap shows the message, its button the expand
    // prompt once the inventory has opened, and the confirm raises the level once.
    const int level = ThePlayer().InventoryLevel();
    const auto upgrade = Prototype::PrototypesExtension::GetInventoryUpgradeForLevel(
        Prototype::Prototypes::Instance(), level);
    const auto next = Prototype::PrototypesExtension::GetInventoryUpgradeForLevel(
        Prototype::Prototypes::Instance(), level + 1);
    ASSERT_NE(upgrade, nullptr);
    ASSERT_NE(next, nullptr);
    FillInventory(upgrade->Capacity());
    SkipAhead(stock.GetInProductionByRoom(identifier)[0]->Current()->Remaining() + 0.5);
    ASSERT_EQ(Slot(0).State(), States::CanBeCollected);
    const int full = stock.CollectedCount();
    TapWidget(Slot(0));
    EXPECT_EQ(stock.CollectedCount(), full) << "nothing is collected into a full inventory";
    ASSERT_TRUE(Information()->IsOpen());
    EXPECT_EQ(Information()->CurrentCommand(), "btn_InventoryFullExpand");
    const int softBefore = Soft();
    Confirm();  // to the inventory
    Frames(20);
    EXPECT_FALSE(Dialog()->IsOpen());
    ASSERT_TRUE(Inventory()->IsOpen());
    ASSERT_TRUE(Information()->IsOpen()) << "the expand prompt";
    Confirm();
    EXPECT_EQ(ThePlayer().InventoryLevel(), level + 1);
    EXPECT_EQ(Soft(), softBefore - static_cast<int>(next->Price().Value()));
    // The space counts up to the new capacity within about half a second.
    auto* space = ComponentExtensions::GetComponentInAnchestorsByName<
        QueloHospitalMobile::Language::LanguageRefresher>(Inventory(), "txt_InventoryAmount");
    ASSERT_NE(space, nullptr);
    Frames(30);
    EXPECT_EQ(space->Values(),
              (std::vector<std::string>{std::to_string(full), std::to_string(next->Capacity())}));
    // The prompt came once: reopening the inventory does not ask again.
    Inventory()->Close();
    Frames(20);
    Inventory()->Open();
    Frames(20);
    EXPECT_FALSE(Information()->IsOpen());
}

}  // namespace
