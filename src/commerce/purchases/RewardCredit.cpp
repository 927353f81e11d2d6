/*
 * Pays rewards into the running game: doctors become characters, prices go to the player's
 * balances and medicines to the stock. Credit runs these steps in that order, and only the price
 * step depends on a current game. No record is kept here of what was credited, so paying a reward
 * once is up to the caller.
 */
#include "commerce/purchases/RewardCredit.h"

#include "characters/Doctor.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLobby.h"

#include <exception>

namespace QueloHospitalMobile::Rewards {

std::shared_ptr<Prototype::MedicineQuality> BestMedicineQuality() {
    for (const auto& record : Prototype::Prototypes::Instance().All()) {
        if (record->Kind() != Prototype::RecordKind::MedicineQuality) {
            continue;
        }
        // The Kind check above is what makes this unchecked cast valid. The first record of grade
        // 3 wins.
        auto quality = std::static_pointer_cast<Prototype::MedicineQuality>(record);
        try {
            if (quality->Value() == 3) {
                return quality;
            }
        } catch (const std::exception&) {
            // An id that is no number is no grade 3.
        }
    }
    return nullptr;
}

void CreditDoctors(const Doctors& doctors) {
    auto* controller = Hospital::HospitalController::Instance();
    auto* tower = controller != nullptr ? controller->Active() : nullptr;
    // Doctors are created even without an active tower or lobby; they are then simply not attached
    // to a room.
    for (const auto& doctor : doctors) {
        auto* made = NonPlayerCharacter::NPCController::Instance().CreateDoctor(doctor);
        if (made != nullptr && tower != nullptr && tower->Lobby() != nullptr) {
            made->AttachToRoom(tower->Lobby());
        }
    }
}

void CreditMedicines(const Medicines& medicines) {
    for (const auto& medicine : medicines) {
        Medicine::Medicines::Instance().AddMedicineAsReward(medicine);
    }
}

void Credit(const Doctors& doctors, const std::vector<Price>& prices, const Medicines& medicines) {
    CreditDoctors(doctors);
    if (auto* game = Game::Current()) {
        for (const auto& price : prices) {
            // The cast drops the fraction, so a price of 12.9 pays 12.
            game->Player().Add(price.Currency(), static_cast<int>(price.Value()));
        }
    }
    CreditMedicines(medicines);
}

}  // namespace QueloHospitalMobile::Rewards
