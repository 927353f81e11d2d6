/*
 * Connects purchase code to the rest of the program: one function registers component classes
 * under the names that templates use, the other fills two static hooks through which the HUD and
 * the sparkles call into purchase code.
 */
#include "commerce/purchases/PurchasesWiring.h"

#include "commerce/purchases/FirstPayment.h"
#include "commerce/purchases/RecievedItemsDialog.h"
#include "engine/core/ComponentRegistry.h"
#include "ui/EffectFactory.h"
#include "ui/HUD.h"

namespace QueloHospitalMobile {

void RegisterPurchaseComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<UI::RecievedItemsDialog>("RecievedItemsDialog");
    registry.Register<UI::RecievedItem>("RecievedItem");
    registry.Register<UI::FirstGoButton>("FirstGoButton");
    registry.Register<UI::FirstPaymentButton>("FirstPaymentButton");
    registry.Register<UI::FirstGoPackageDialog>("FirstGoPackageDialog");
    registry.Register<UI::FirstGoSwitch>("FirstGoSwitch");
    registry.Register<UI::FirstPaymentDialog>("FirstPaymentDialog");
}

void RegisterPurchases(GameWiring&) {
    // Both hooks are captureless lambdas calling static functions, so neither holds a pointer to a
    // button or dialog.
    UI::HUD::CheckPaymentButtons = [] { UI::PurchaseButton::CheckAll(); };
    UI::SparkleItem::IsFrozen = [] { return UI::FirstPaymentDialog::IsInDetailedView(); };
}

}  // namespace QueloHospitalMobile
