// The pharmacy's dialogs against what may be wrong: their templates, a dialog that lacks a
// medicine panel, stacks of a pharmacy that is gone and set-ups with bad arguments.
#include "PharmacyFixture.h"

#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "core/resources/PrefabResources.h"
#include "dialogs/pharmacy/MedShelf.h"
#include "dialogs/pharmacy/MedicineItem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/pharmacy/slots/ProductionSlot.h"
#include "ui/TabBar.h"
#include "ui/VerticalList.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace UI = QueloHospitalMobile::UI;
namespace Prototype = QueloHospitalMobile::Prototype;
using QueloHospitalMobile::Medicine::MedicineData;
using QueloHospitalMobile::Medicine::Medicines;

// Starts the game with a finished pharmacy and then gives its dialogs something broken or out of
// range. One test instantiates the dialogs' templates and looks up the components and children by
// name; the others go through the open dialog, after a panel was removed, after stacks with an
// unknown room identifier entered the stock, or with arguments that must throw. Each test calls
// StartWithPharmacy first, because Dialog() and PharmacyView() are used without null checks. The
// stock, the dialog container and the templates are reached through shared instances, so the order
// of set-up, tap and check matters.
class PharmacyBadInput : public QueloTest::PharmacyScene {};

// Runs one row per template: a copy is instantiated, its component predicate is called, each
// listed child is searched by name, and the copy is destroyed. A renamed or dropped child in a
// template fails here by name instead of surfacing later as a failed lookup in a dialog.
TEST_F(PharmacyBadInput, EveryTemplateCarriesItsComponentAndTheChildrenItsCodeLooksFor_Table) {
    StartWithPharmacy();
    struct Case {
        const char* path;
        // A predicate rather than a type, since rows ask for different component classes and some
        // ask for two at once.
        std::function<bool(const Engine::SceneObject&)> hasComponent;
        std::vector<const char*> children;
    };
    const std::vector<Case> cases{
        {"Prefabs/UI/Dialogs/Pharmacy/dialog_Pharmacy",
         [](const auto& o) { return o.template GetComponent<PharmacyDialog>() != nullptr; },
         {"panel_MedSlotShelf1", "panel_MedSlotShelf2", "panel_Locked", "txt_UnlockAt",
          "panel_MedSlot0", "panel_MedSlot1", "panel_MedSlot2", "panel_MedSlot3",
          "panel_MedItemContainer", "panel_Stars", "btn_PharmaUpgrade", "btn_InfoButton",
          "panel_TreatmentTimeInfo", "txt_TimeBonus_1", "txt_TimeBonus_2", "txt_TimeBonus_3",
          "txt_Header", "btn_Close"}},
        {"Prefabs/UI/Dialogs/Pharmacy/panel_MedItem",
         [](const auto& o) { return o.template GetComponent<UI::MedicineItem>() != nullptr; },
         {"img_IconMedicine", "img_IconLevel", "img_Counter", "txt_MedicineAmount", "txt_MedPrice",
          "txt_Locked", "panel_Locked", "panel_MedPrice"}},
        {"Prefabs/UI/Dialogs/Pharmacy/panel_MedProdSlot",
         [](const auto& o) { return o.template GetComponent<UI::ProdSlot>() != nullptr; },
         {"panel_Medicine", "img_MedIcon", "img_MedLevel", "panel_ProdStatus", "panel_UpgradeState",
          "txt_UpgradeState", "effect_Sparkle", "panel_SlotRentTime", "txt_SlotRentTime",
          "panel_SlotRentPrice"}},
        {"Prefabs/UI/Dialogs/Pharmacy/Machine/PharmaMachine",
         [](const auto& o) {
             // Both components must sit on the root itself; the row lists no children because the
             // machine's animations are checked after the loop.
             return o.template GetComponent<UI::Pharmachine>() != nullptr &&
                    o.template GetComponent<Engine::SkeletonAnimation>() != nullptr;
         },
         {}},
        {"Prefabs/UI/Dialogs/Inventory/dialog_Inventory",
         [](const auto& o) {
             // The dialog component is expected on the root, while the list may sit on an object
             // below it.
             return o.template GetComponent<UI::InventoryDialog>() != nullptr &&
                    o.template GetComponentInChildren<UI::VerticalList>(true) != nullptr;
         },
         {"btn_InventoryExpand", "txt_InventoryAmount", "btn_Close"}},
        {"Prefabs/UI/Dialogs/Inventory/panel_ListItem",
         [](const auto& o) { return o.template GetComponent<UI::InventoryItem>() != nullptr; },
         {"img_RoomIcon", "txt_ItemAmount", "panel_ItemContainer", "img_Locked"}},
        {"Prefabs/UI/Dialogs/Inventory/item_InventoryMedicine",
         [](const auto& o) { return o.template GetComponent<UI::MedicineItem>() != nullptr; },
         {"img_IconMedicine", "img_IconLevel", "img_Counter", "txt_MedicineAmount"}},
        {"Prefabs/UI/HUD/tooltip_MedInfo",
         [](const auto& o) { return o.template GetComponent<UI::MedTooltip>() != nullptr; },
         {"txt_MedName", "txt_MedEffect", "txt_Locked", "panel_Infos", "panel_Locked",
          "btn_MedShopButton", "btn_MedRemove", "img_Pointer"}},
        {"Prefabs/UI/Dialogs/Inventory/dialog_ItemDescription",
         [](const auto& o) {
             return o.template GetComponent<UI::ItemDescriptionDialog>() != nullptr;
         },
         {"txt_ItemTitle", "txt_ItemTime"}},
        {"Prefabs/UI/Dialogs/MedShop/dialog_MedShop",
         [](const auto& o) { return o.template GetComponent<UI::MedShopDialog>() != nullptr; },
         {"btn_TabNavBack", "btn_TabNavForward", "panel_Tabs", "panel_RegularOffers",
          "panel_BestPriceOffer", "txt_BestPriceDiscount", "img_IconMedicine", "txt_PriceValue",
          "txt_PackageSize", "btn_Buy"}},
        {"Prefabs/UI/Dialogs/MedShop/btn_MedTab",
         [](const auto& o) { return o.template GetComponent<UI::Tab>() != nullptr; },
         {"img_IconMedicine"}},
        {"Prefabs/UI/Dialogs/MedShop/panel_Offer",
         [](const auto& o) { return o.template GetComponent<UI::RegularOffer>() != nullptr; },
         {"txt_PriceValue", "txt_PackageSize", "btn_Buy"}},
    };
    // The copies go under the parent of the real dialog, so they are built in the same
    // surroundings in which dialogs live.
    auto* canvas = &Dialog()->GetSceneObject().Parent()->GetTransform();
    for (const auto& c : cases) {
        // Adds the template's path to each failure of this row; without it a failed predicate
        // would not tell which template was meant.
        SCOPED_TRACE(c.path);
        const Engine::Template source = PrefabResources::Instance().Get(c.path);
        // An invalid template ends the whole test, as it cannot be instantiated; the expectations
        // below only record a failure and go on, so one run reports all missing children.
        ASSERT_TRUE(source.Valid());
        Engine::SceneObject& root = Engine::Instantiate(source, &canvas->GetSceneObject());
        EXPECT_TRUE(c.hasComponent(root));
        for (const char* name : c.children) {
            EXPECT_NE(ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
                          &root.GetTransform(), name),
                      nullptr)
                << name;
        }
        // Destroyed at once, so that the next row starts without this copy under the canvas.
        Engine::DestroyImmediate(&root);
    }
    // The machine's skeleton has every animation the machine plays.
    const Engine::Template machine =
        PrefabResources::Instance().Get("Prefabs/UI/Dialogs/Pharmacy/Machine/PharmaMachine");
    Engine::SceneObject& made = Engine::Instantiate(machine, &canvas->GetSceneObject());
    auto* skeleton = made.GetComponent<Engine::SkeletonAnimation>();
    // No frame runs between the instantiation and the queries, so the skeleton is initialized by
    // hand before it is asked for its animations.
    skeleton->Initialize(false);
    for (const char* name : {"appear", "on", "work", "off", "vanish"}) {
        EXPECT_TRUE(skeleton->HasAnimation(name)) << name;
    }
    Engine::DestroyImmediate(&made);
}

TEST_F(PharmacyBadInput, ADialogWithoutItsFourthMedicinePanelLogsItAndWorksWithTheOthers) {
    StartWithPharmacy();
    SetBalance(Currencies::SoftCurrency, 5000);
    // Looked up and destroyed before the first tap on the room, because the dialog's widgets and
    // the log line are checked only after that tap has opened it.
    auto* missing = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
        Dialog(), "panel_MedSlot3");
    ASSERT_NE(missing, nullptr);
    Engine::DestroyImmediate(&missing->GetSceneObject());
    // Starts capturing after the removal and before the tap, so the line found below comes from
    // opening the dialog.
    Engine::LogCapture log;
    TapRoom(*PharmacyView());
    ASSERT_TRUE(Dialog()->IsOpen());
    EXPECT_TRUE(log.Contains("No medicine slot found!"));
    EXPECT_TRUE(Dialog()->IsSetup());
    // Four panels less the destroyed one leave three widgets, while the six production slots are
    // unaffected.
    EXPECT_EQ(Dialog()->Items().size(), 3U);
    EXPECT_EQ(Dialog()->Slots().size(), 6U);
    // With nothing queued before it, the first widget's production must start in slot 0 right
    // away, not wait as stacked.
    TapWidget(*Dialog()->Items()[0]);
    EXPECT_EQ(Dialog()->Slots()[0]->State(), UI::ProdSlot::States::Current);
}

TEST_F(PharmacyBadInput, StacksOfAVanishedPharmacyStayInTheStockAndOtherPharmaciesIgnoreThem) {
    StartWithPharmacy();
    // Enough money for a production, so that the refusal at the end cannot come from an empty
    // purse.
    SetBalance(Currencies::SoftCurrency, 5000);
    auto& stock = Medicines::Instance();
    const auto& prototypes = Prototype::Prototypes::Instance();
    // A production of a pharmacy that is no longer in the tower, and edge amounts.
    auto orphan = std::make_shared<MedicineData>(
        987654, prototypes.Get<Prototype::Medicine>("med_general_medical_practice"),
        prototypes.Get<Prototype::MedicineQuality>("0"), 0);
    // The stock accepts the stack although no room has the identifier 987654; the rest of the test
    // depends on it being there.
    ASSERT_TRUE(stock.Stack(orphan));
    stock.AddMedicineAsReward(
        std::make_shared<MedicineData>(0, prototypes.Get<Prototype::Medicine>("med_orthopedics"),
                                       prototypes.Get<Prototype::MedicineQuality>("1"), 0));
    // Counted after both additions, so the comparison below covers the orphan and the stack with
    // amount 0 alike.
    const auto before = stock.Data().size();
    Engine::LogCapture log;
    TapRoom(*PharmacyView());
    ASSERT_TRUE(Dialog()->IsOpen());
    // Compares the pointers, so it asks whether a slot shows this very stack, not one with equal
    // contents.
    for (auto* slot : Dialog()->Slots()) {
        EXPECT_NE(slot->Medicine(), orphan);
    }
    EXPECT_EQ(Dialog()->Slots()[0]->State(), UI::ProdSlot::States::Empty);
    // Two seconds are 60 frames whose clock steps of 33, 33 and 34 ms add up to exactly 2000 ms,
    // time enough for the open dialog to update with the orphan in the stock.
    Run(2);
    EXPECT_EQ(stock.Data().size(), before) << "nothing lost";
    // A widget of the vanished pharmacy refuses to queue, with a line in the log.
    auto* item = Dialog()->Items()[0];
    // Points a live widget at the missing pharmacy by hand, as the open dialog has set it up for
    // the existing one.
    item->SetupForPharmacy(987654, "general_medical_practice", 0, 2);
    const int soft = Soft();
    // Calls the handler directly, so the result does not hang on where the widget is drawn or
    // whether a tap reaches it.
    item->OnClick();
    EXPECT_EQ(Soft(), soft);
    EXPECT_TRUE(log.Contains("no pharmacy with the identifier 987654"));
}

// Checks the exception type for each bad argument and afterwards that slot and dialog still hold
// what they held before, so the arguments must be rejected before anything is assigned.
TEST_F(PharmacyBadInput, SetUpsWithBadArgumentsThrowAndChangeNothing) {
    StartWithPharmacy();
    TapRoom(*PharmacyView());
    ASSERT_TRUE(Dialog()->IsOpen());
    EXPECT_THROW(Dialog()->Setup(nullptr), std::invalid_argument);
    auto& slot = *Dialog()->Slots()[0];
    // The slot's own valid record is passed along with the bad indices, so only the index can be
    // the reason for the throw.
    const auto record = slot.Slot();
    // Six slots have the indices 0 to 5; 6 and -1 are the nearest values outside on either side.
    EXPECT_THROW(slot.Setup(6, record, nullptr), std::out_of_range);
    EXPECT_THROW(slot.Setup(-1, record, nullptr), std::out_of_range);
    // Here the index is valid and the record is null, hence the other exception type.
    EXPECT_THROW(slot.Setup(0, nullptr, nullptr), std::invalid_argument);
    EXPECT_EQ(slot.Slot(), record);
    EXPECT_EQ(slot.Index(), 0);
    // A room that is no pharmacy.
    for (auto* room :
         QueloHospitalMobile::Hospital::HospitalController::Instance()->Active()->Rooms()) {
        // Entries without a room or without data are skipped, and the first room of another kind
        // is enough.
        if (room != nullptr && room->Data() != nullptr && !room->Data()->IsPharmacy()) {
            EXPECT_THROW(Dialog()->Setup(room), std::invalid_argument);
            break;
        }
    }
    // Covers both rejected dialog set-ups, the null room and the wrong kind of room.
    EXPECT_EQ(Dialog()->CurrentRoom(), PharmacyView());
}

}  // namespace
