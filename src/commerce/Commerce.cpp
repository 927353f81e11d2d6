#include "commerce/BoosterController.h"
#include "commerce/PaymentManager.h"
#include "commerce/SaleController.h"
#include "commerce/TrackingHandler.h"
#include "engine/reset/ResetList.h"

#include <algorithm>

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

Boosters::BoosterController& Boosters::BoosterController::Instance() {
    static Engine::Single<BoosterController> instance;
    return instance.Get();
}

void Boosters::BoosterController::Add(const BoosterData& booster) {
    if (!HasActive(booster.type)) {
        data.push_back(booster);
    }
    Added.Raise();
    HasChanged.Raise();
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
