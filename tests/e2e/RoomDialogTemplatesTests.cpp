// The templates of the cabinet popup, the head-of-department badge, the patient transfer, the
// remove-from-inventory and career dialogs and the shop's package row on the shipped resources:
// each made as the game makes it, with its component and every child its code looks up by name.
#include "core/controller/GameSceneFixture.h"
#include "core/resources/PrefabResources.h"
#include "dialogs/TransferPatientsDialog.h"
#include "dialogs/career/CareerDialog.h"
#include "dialogs/pharmacy/MedShopDialog.h"
#include "dialogs/pharmacy/MedicineItem.h"
#include "dialogs/pharmacy/RemoveFromInventoryDialog.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/ComponentExtensions.h"
#include "ui/TabBar.h"
#include "ui/VerticalList.h"
#include "world_view/overlays/CabinetMedicines.h"
#include "world_view/overlays/RoomHeadOfDepartment.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace UI = QueloHospitalMobile::UI;
using QueloHospitalMobile::Hospital::UI::CabinetMedicines;

// Runs a table of templates through one check inside a started game. Each row pairs a resource
// path with a predicate over the instantiated root and a list of names to find under it. The loop
// fetches the template, instantiates it under the scene's "UI" object, applies both checks and
// destroys the instance before the next row. The game has to be loaded and Play pressed first,
// since the parent is looked up in the running scene.
class RoomDialogTemplates : public QueloTest::GameSceneTest {};

TEST_F(RoomDialogTemplates, EveryTemplateCarriesItsComponentsAndTheChildrenItsCodeLooksFor_Table) {
    LoadGame();
    // A result of zero or less ends the test here, before a template is touched.
    ASSERT_GT(PressPlay(), 0);
    struct Case {
        const char* path;
        // The signature fixes the argument type, so the rows may pass generic lambdas. Inside
        // those the type of o is dependent, which is why they must write o.template before
        // GetComponent; lambdas naming Engine::SceneObject need not.
        std::function<bool(const Engine::SceneObject&)> hasComponents;
        // An empty list is allowed: the name loop then runs zero times and the predicate is the
        // row's whole check.
        std::vector<const char*> children;
    };
    // The popup's clips are played in the popup's own tests.
    const auto popup = [](const Engine::SceneObject& canvas) {
        auto* found = canvas.GetComponentInChildren<CabinetMedicines>(true);
        // The null test comes first, so a canvas without the popup gives false instead of a null
        // dereference. The animator must sit on the popup's own object; one elsewhere in the
        // canvas does not count.
        return found != nullptr && found->GetComponent<Engine::Animator>() != nullptr;
    };
    // Rows that take their path from a class constant, such as kRowTemplate, follow a change of
    // it; the literal paths have to be updated here by hand.
    const std::vector<Case> cases{
        {"Prefabs/IngameUI/Room/canvas_RoomUI",
         popup,
         {"panel_MedPrem", "panel_MedNormal", "img_CabinetPointer"}},
        {"Prefabs/IngameUI/Room/canvas_PharmaUI",
         popup,
         {"panel_MedPrem", "panel_MedNormal", "img_CabinetPointer"}},
        {CabinetMedicines::kRowTemplate,
         [](const auto& o) { return o.template GetComponent<UI::MedicineItem>() != nullptr; },
         {"img_IconMedicine", "img_IconLevel", "img_Counter", "txt_MedicineAmount",
          "txt_MedicineEffect", "panel_MedPrice", "txt_MedPrice"}},
        {"Prefabs/IngameUI/Room/panel_HeadOfDepartment",
         [](const auto& o) {
             // The three components must share the root object.
             return o.template GetComponent<UI::RoomHeadOfDepartment>() != nullptr &&
                    o.template GetComponent<Engine::Button>() != nullptr &&
                    o.template GetComponent<Engine::CanvasGroup>() != nullptr;
         },
         {}},
        {"Prefabs/IngameUI/Building/btn_Transfer",
         [](const auto& o) {
             return o.template GetComponent<UI::TransferButton>() != nullptr &&
                    o.template GetComponent<Engine::Button>() != nullptr;
         },
         {}},
        {"Prefabs/UI/Dialogs/dialog_TransferPatients",
         [](const auto& o) {
             // The dialog component must be on the root, while the list is searched for through
             // the hierarchy.
             return o.template GetComponent<UI::TransferPatientsDialog>() != nullptr &&
                    o.template GetComponentInChildren<UI::VerticalList>(true) != nullptr;
         },
         {"panel_ListContainer", "txt_RefreshTime", "txt_Empty", "btn_Close"}},
        {UI::TransferPatientsDialog::kRowTemplate,
         [](const auto& o) { return o.template GetComponent<UI::TransferItem>() != nullptr; },
         {"txt_Name", "img_Portrait", "img_DiseaseQuality", "img_Disease", "txt_HC", "txt_XP",
          "txt_TreatmentTime", "btn_Transfer", "img_Transfer", "panel_Price", "txt_Price"}},
        {"Prefabs/UI/Dialogs/Inventory/dialog_RemoveFromInventory",
         [](const auto& o) {
             return o.template GetComponent<UI::RemoveFromInventoryDialog>() != nullptr;
         },
         {"btn_RemoveFromInventory", "btn_More", "btn_Less", "txt_Amount", "txt_ExchangeReward",
          "btn_Close"}},
        {"Prefabs/UI/Dialogs/Career/dialog_Career",
         [](const auto& o) {
             return o.template GetComponent<UI::CareerDialog>() != nullptr &&
                    o.template GetComponentInChildren<UI::TabBar>(true) != nullptr &&
                    o.template GetComponentInChildren<UI::VerticalList>(true) != nullptr;
         },
         {"btn_Tab1", "btn_Tab2", "btn_Close"}},
        {UI::StatisticItem::kTemplate,
         [](const auto& o) { return o.template GetComponent<UI::StatisticItem>() != nullptr; },
         {"img_Icon", "txt_Description", "txt_Progress"}},
        {UI::RegularOffer::kTemplate,
         [](const Engine::SceneObject& o) {
             auto* package = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
                 &o.GetTransform(), "img_Package");
             // The fitter is required on img_Package, not on the root. If that child is absent,
             // the row fails twice: here, through the null test, and again in the name loop, which
             // lists img_Package too.
             return o.GetComponent<UI::RegularOffer>() != nullptr && package != nullptr &&
                    package->GetSceneObject().GetComponent<Engine::AspectRatioFitter>() != nullptr;
         },
         {"img_Package", "txt_PackageSize", "img_DiscountSale", "txt_Discount", "btn_Buy",
          "txt_PriceValue"}},
    };
    auto* parent = Engine::SceneObject::Find("UI");
    ASSERT_NE(parent, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Engine::Template source = PrefabResources::Instance().Get(c.path);
        // An invalid template ends the whole test and leaves the later rows unchecked, whereas the
        // EXPECT checks below carry on, so one run reports each missing name of a template.
        ASSERT_TRUE(source.Valid());
        Engine::SceneObject& root = Engine::Instantiate(source, parent);
        // A false result does not say which component is missing; the trace gives just the path.
        EXPECT_TRUE(c.hasComponents(root));
        for (const char* name : c.children) {
            EXPECT_NE(ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
                          &root.GetTransform(), name),
                      nullptr)
                << name;
        }
        // The rows share one parent, so removing each instance keeps them from piling up under it.
        // The root reference is dangling from here on.
        Engine::DestroyImmediate(&root);
        Frames(1);
    }
}

}  // namespace
