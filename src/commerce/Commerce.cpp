#include "commerce/BoosterController.h"
#include "commerce/PaymentManager.h"
#include "commerce/SaleController.h"
#include "commerce/TrackingHandler.h"

#include <algorithm>

namespace QueloHospitalMobile {

Payment::PaymentManager& Payment::PaymentManager::Instance() {
    static PaymentManager instance;
    return instance;
}

void Payment::PaymentManager::Initialize(std::int64_t id) {
    playerId = id;
    initialized = true;
}

Boosters::BoosterController& Boosters::BoosterController::Instance() {
    static BoosterController instance;
    return instance;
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
    static SaleController instance;
    return instance;
}

Core::TrackingHandler& Core::TrackingHandler::Instance() {
    static TrackingHandler instance;
    return instance;
}

}  // namespace QueloHospitalMobile
