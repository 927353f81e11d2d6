#include "commerce/BoosterController.h"
#include "commerce/PaymentManager.h"
#include "commerce/SaleController.h"
#include "commerce/TrackingHandler.h"
#include "commerce/payment/IPaymentModule.h"
#include "core/resources/PrefabResources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "ui/HUD.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace QueloHospitalMobile {

Payment::PaymentManager& Payment::PaymentManager::Instance() {
    static Engine::Single<PaymentManager> instance;
    return instance.Get();
}

void Payment::PaymentManager::Initialize(std::int64_t id) {
    playerId = id;
    initialized = true;
}

void Payment::PaymentManager::RequestPurchase() {
    isPurchasing = true;
    announced = true;
    PurchaseRequested.Raise();
}

void Payment::PaymentManager::EndPurchase(bool succeeded) {
    if (!announced && !isPurchasing) {
        return;
    }
    isPurchasing = false;
    announced = false;
    (succeeded ? PurchasedSuccessfully : PurchasedCancelled).Raise();
}

void Payment::PaymentManager::CheckRefused() {
    if (announced && !isPurchasing) {
        announced = false;
        PurchasedCancelled.Raise();
    }
}

void Payment::PaymentManager::RestorePurchases() {
    isRestoring = true;
    if (auto* module = Orvane::Modules::Core::ModuleManager::GetModule<
            Orvane::Modules::Payment::IPaymentModule>()) {
        module->RestorePurchases();
    }
    isPurchasing = false;
    announced = false;
    PurchasedCancelled.Raise();
}

Boosters::BoosterController& Boosters::BoosterController::Instance() {
    static Engine::Single<BoosterController> instance;
    return instance.Get();
}

void Boosters::BoosterController::Add(const BoosterData& booster) {
    const auto same = std::find_if(data.begin(), data.end(),
                                   [&](const BoosterData& b) { return b.type == booster.type; });
    if (same == data.end()) {
        data.push_back(booster);
    } else if (same->charges != BoosterData::kUncounted) {
        same->charges = booster.charges == BoosterData::kUncounted
                            ? BoosterData::kUncounted
                            : same->charges + booster.charges;
    }
    Added.Raise();
    HasChanged.Raise();
}

bool Boosters::BoosterController::Reduce(Boosts type, int amount) {
    const auto found = std::find_if(data.begin(), data.end(),
                                    [type](const BoosterData& b) { return b.type == type; });
    if (found == data.end() || amount < 0) {
        return false;
    }
    if (found->charges == BoosterData::kUncounted) {
        return true;
    }
    if (found->charges < amount) {
        return false;
    }
    found->charges -= amount;
    if (found->charges == 0) {
        data.erase(found);
        HasChanged.Raise();
    }
    return true;
}

namespace {

constexpr std::pair<Boosters::Boosts, std::string_view> kBoosterNames[] = {
    {Boosters::Boosts::Time, "Time"},
    {Boosters::Boosts::AutoPin, "AutoPin"},
    {Boosters::Boosts::PowerPin, "PowerPin"},
    {Boosters::Boosts::Money, "Money"}};

}  // namespace

void Boosters::BoosterController::RefreshUI() {
    auto* hud = UI::HUD::Instance();
    auto* panel = hud != nullptr ? hud->BoosterPanel() : nullptr;
    if (panel == nullptr) {
        return;
    }
    auto& icons = panel->GetSceneObject();
    for (const auto& [type, name] : kBoosterNames) {
        const std::string icon = "item_" + std::string(name);
        Engine::SceneObject* shown = icons.FindChild(icon);
        if (!HasActive(type)) {
            if (shown != nullptr) {
                Engine::Destroy(shown);
            }
            continue;
        }
        if (shown != nullptr) {
            continue;
        }
        const auto prefab = PrefabResources::Instance().Get("Prefabs/UI/HUD/Boosters/" + icon);
        if (!prefab.Valid()) {
            Engine::Log::Warning("No booster icon " + icon);
            continue;
        }
        Engine::Instantiate(prefab, &icons).SetName(icon);
    }
}

bool Boosters::BoosterController::HasActive(Boosts type) const {
    return std::any_of(data.begin(), data.end(),
                       [type](const BoosterData& b) { return b.type == type; });
}

Offers::SaleController& Offers::SaleController::Instance() {
    static Engine::Single<SaleController> instance;
    return instance.Get();
}

Core::TrackingHandler& Core::TrackingHandler::Instance() {
    static Engine::Single<TrackingHandler> instance;
    return instance.Get();
}

}  // namespace QueloHospitalMobile
