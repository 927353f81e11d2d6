/*
 * Leads the player from the HUD and from the sale announcement to the shop tab of the running
 * sale. The button polls the sale controller at each update and also checks on its events, hiding
 * itself once no time is left. Its tap and the announcement's shop button end in the same helper,
 * which opens the shop first and then picks the tab.
 */
#include "commerce/sales/SaleButton.h"

#include "commerce/ShopDialog.h"
#include "commerce/sales/SaleController.h"
#include "commerce/sales/SalesDialog.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "ui/DialogContainer.h"

namespace QueloHospitalMobile::UI {

namespace {

void OpenShopOnSaleTab() {
    if (auto* shop = DialogContainer::Instance().Get<ShopDialog>()) {
        shop->Open();
        shop->SetTab(Offers::SaleController::Instance().ShopTabType());
    }
}

}  // namespace

void SaleButton::OnCreate() {
    UIItem::OnCreate();
    if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
        button->onClick.AddListener(*this, [this] { OnClick(); });
    }
    timer = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(this, "panel_Timer");
    auto& sales = Offers::SaleController::Instance();
    // HasChanged covers a sale that starts during play, Restored one that was already running when
    // the save was read.
    Listen(sales.HasChanged, [this] { Check(); });
    Listen(sales.Restored, [this] { Check(); });
    Check();
}

void SaleButton::Check() {
    const bool active = Offers::SaleController::Instance().IsActive();
    if (GetSceneObject().ActiveSelf() != active) {
        GetSceneObject().SetActive(active);
    }
}

void SaleButton::OnUpdate() {
    // The controller raises no event when a sale runs out, so this poll is what hides the button
    // then.
    Check();
    if (!GetSceneObject().ActiveSelf()) {
        return;
    }
    // The text is made only when the second shown changes.
    const std::int64_t left = Offers::SaleController::Instance().Remaining();
    // The field starts at -2, which Remaining cannot return (it gives -1 or more), so the first
    // update that finds the text writes it.
    if (auto* text = timer.Get(); text != nullptr && left != shown) {
        shown = left;
        text->SetText(NumberExtension::ToGameTimeShortest(left));
    }
}

void SaleButton::OnClick() {
    if (DialogContainer::Instance().IsDialogOpen()) {
        return;
    }
    OpenShopOnSaleTab();
}

void SalesDialog::InitializeCustom() {
    if (auto* shop =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(this, "btn_Shop")) {
        shop->onClick.AddListener(*this, [this] { OnClicked(); });
    }
    Listen(Dialog::Opened, [this](Dialog& dialog) {
        // The handler gets whichever dialog was opened, so others are filtered out here.
        if (&dialog != this) {
            return;
        }
        if (auto* bubble = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Animator>(
                this, "panel_SpeechBubble");
            bubble != nullptr && bubble->HasState("Open")) {
            bubble->Play("Open");
        }
    });
}

void SalesDialog::OnClicked() {
    Close();
    OpenShopOnSaleTab();
}

}  // namespace QueloHospitalMobile::UI
