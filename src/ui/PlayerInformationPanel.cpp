/*
 * Shows the player's level, experience and currencies on the HUD and eases the displayed values
 * towards the real ones. The panel collects its bars on start, fills them once and then passes the
 * player's change events to them through Reset. A bar keeps a shown value and a goal: Setup sets
 * both together, Reset moves just the goal, and OnUpdate closes the gap frame by frame. Clicking a
 * bar leads to the shop or the experience dialog.
 */
#include "ui/PlayerInformationPanel.h"

#include "core/game/Game.h"
#include "core/player/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "ui/DialogContainer.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace QueloHospitalMobile::UI {

namespace {

Core::Player* CurrentPlayer() {
    auto* game = Game::Current();
    return game != nullptr ? &game->Player() : nullptr;
}

}  // namespace

void PlayerInformationFillBar::OnCreate() {
    UIItem::OnCreate();
    // The type decides here which image serves as the fill, so it has to be set before the bar is
    // created; a later change would keep the old image.
    fill =
        type == Types::Experience
            ? ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(this, "img_Fill")
            : GetSceneObject().GetComponent<Engine::Image>();
    value = ComponentExtensions::GetComponentInAnchestor<Engine::Text>(this);
    // A text component is required: without one, creation stops here with an exception, before the
    // click is bound.
    if (!value) {
        throw std::invalid_argument("");
    }
    if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
        button->onClick.AddListener(*this, [this] { OnClick(); });
    }
    Setup();
}

void PlayerInformationFillBar::Setup() {
    auto* player = CurrentPlayer();
    auto* text = value.Get();
    if (player == nullptr || text == nullptr) {
        return;
    }
    switch (type) {
        case Types::Experience:
            text->SetText(std::to_string(player->Level()));
            // Goal and shown value are set as a pair, so OnUpdate finds no gap and nothing
            // animates.
            normalizedGoal = normalizedCurrent = player->Progress();
            if (auto* image = fill.Get()) {
                image->SetFillAmount(normalizedCurrent);
            }
            break;
        case Types::SoftCurrency:
        case Types::HardCurrency:
            goalAmount = currentAmount = player->Get(
                type == Types::SoftCurrency ? Currencies::SoftCurrency : Currencies::HardCurrency);
            text->SetText(std::to_string(currentAmount));
            break;
        case Types::Books:
            break;
    }
}

void PlayerInformationFillBar::Reset(Core::Player& player) {
    auto* text = value.Get();
    if (text == nullptr || !fill) {
        return;
    }
    switch (type) {
        case Types::Experience:
            // The level is written here directly, while the fill only gets a new goal for OnUpdate
            // to approach.
            text->SetText(std::to_string(player.Level()));
            normalizedGoal = player.Progress();
            break;
        case Types::SoftCurrency:
            goalAmount = player.Get(Currencies::SoftCurrency);
            break;
        case Types::HardCurrency:
            goalAmount = player.Get(Currencies::HardCurrency);
            break;
        case Types::Books:
            break;
    }
}

void PlayerInformationFillBar::OnUpdate() {
    if (currentAmount != goalAmount) {
        // Each step covers 5 % of the gap, rounded up: from 100 towards 150, 102.5 becomes 103.
        // Near the end, rounding can stop the count: from 110 down to 100, 109.5 rounds back to
        // 110. The check below therefore jumps to the goal once the step is 0 or 1.
        int next = static_cast<int>(std::ceil(Engine::Mathf::Lerp(
            static_cast<float>(currentAmount), static_cast<float>(goalAmount), 0.05f)));
        if (std::abs(next - currentAmount) <= 1) {
            next = goalAmount;
        }
        currentAmount = next;
        if (auto* text = value.Get()) {
            text->SetText(std::to_string(currentAmount));
        }
    }
    // Only a rising fill snaps: 0.57 with a goal of 0.6 becomes 0.6 at once, and the block below
    // then finds nothing to do. A larger gap eases, so 0.2 towards 0.6 gives 0.22.
    if (normalizedGoal > normalizedCurrent && normalizedGoal - normalizedCurrent < 0.05f) {
        normalizedCurrent = normalizedGoal;
        if (auto* image = fill.Get()) {
            image->SetFillAmount(normalizedCurrent);
        }
    }
    if (normalizedCurrent != normalizedGoal) {
        normalizedCurrent = Engine::Mathf::Lerp(normalizedCurrent, normalizedGoal, 0.05f);
        if (auto* image = fill.Get()) {
            image->SetFillAmount(normalizedCurrent);
        }
    }
}

void PlayerInformationFillBar::OnClick() {
    auto& dialogs = DialogContainer::Instance();
    switch (type) {
        case Types::SoftCurrency:
        case Types::HardCurrency: {
            // A handler installed in OpenShop takes over completely; the dialog lookup below is
            // the fallback when none is set.
            if (OpenShop) {
                OpenShop(type == Types::SoftCurrency ? Currencies::SoftCurrency
                                                     : Currencies::HardCurrency);
                break;
            }
            auto* shop = dialogs.Get("dialog_Shop");
            if (shop == nullptr) {
                (void)dialogs.OpenNamed("dialog_Shop");  // logs the missing shop once
                return;
            }
            // Another open dialog is closed first, but the shop itself is left alone, so tapping a
            // currency while the shop is open changes nothing.
            if (dialogs.IsDialogOpen() && !shop->IsOpen()) {
                dialogs.CloseOpenedDialog();
            }
            if (!shop->IsOpen()) {
                shop->Open();
            }
            break;
        }
        case Types::Experience: {
            auto* info = dialogs.Get("dialog_XpInfo");
            if (info == nullptr) {
                (void)dialogs.OpenNamed("dialog_XpInfo");
            } else if (info->IsOpen()) {
                info->Close();
            } else {
                info->Open();
            }
            break;
        }
        case Types::Books:
            break;
    }
}

void PlayerInformationPanel::OnStart() {
    fillbars.clear();
    for (auto* bar :
         ComponentExtensions::GetComponentsInAnchestors<PlayerInformationFillBar>(this)) {
        fillbars.emplace_back(bar);
        bar->Setup();
    }
    // The bars were set up just before, so this first Reset gives them goals equal to what they
    // show. Without a player at start, nothing is subscribed.
    if (auto* player = CurrentPlayer()) {
        Listen(player->Changed, [this](Core::Player& changed) { Reset(changed); });
        Reset(*player);
    }
}

void PlayerInformationPanel::Reset(Core::Player& player) {
    for (const auto& ref : fillbars) {
        if (auto* bar = ref.Get()) {
            bar->Reset(player);
        }
    }
}

Engine::RectTransform* PlayerInformationPanel::Anchor(Engine::Ref<Engine::RectTransform>& kept,
                                                      const char* name) const {
    // A kept reference that has died reads as null and leads to a new search, whose result may be
    // null too; callers must check for that.
    if (auto* found = kept.Get()) {
        return found;
    }
    kept = ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(this, name);
    return kept.Get();
}

Engine::RectTransform* PlayerInformationPanel::Expirience() const {
    return Anchor(xpIcon, "img_XpIcon");
}

Engine::RectTransform* PlayerInformationPanel::SoftCurrency() const {
    return Anchor(coinsIcon, "img_CoinsIcon");
}

Engine::RectTransform* PlayerInformationPanel::HardCurrency() const {
    return Anchor(premIcon, "img_PremIcon");
}

Engine::RectTransform* PlayerInformationPanel::Books() const {
    return Anchor(typeIcon, "img_TypeIcon");
}

}  // namespace QueloHospitalMobile::UI
