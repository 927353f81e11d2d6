#pragma once

#include "core/price/Price.h"

#include <memory>
#include <vector>

namespace NonPlayerCharacter {
class DoctorData;
}

namespace QueloHospitalMobile::Medicine {
class MedicineData;
}

namespace QueloHospitalMobile::Prototype {
class MedicineQuality;
}

/// Crediting a package of rewards (a purchase, a coupon, a gift) to the running game.
namespace QueloHospitalMobile::Rewards {

using Doctors = std::vector<std::shared_ptr<NonPlayerCharacter::DoctorData>>;
using Medicines = std::vector<std::shared_ptr<Medicine::MedicineData>>;

/// The medicine quality a reward's medicine comes in: the static data's grade 3, or none when
/// it has none.
[[nodiscard]] std::shared_ptr<Prototype::MedicineQuality> BestMedicineQuality();

/// Each doctor made in the scene and placed in the active tower's lobby (when there is one).
void CreditDoctors(const Doctors& doctors);

/// Each medicine stack added to the stock as a reward.
void CreditMedicines(const Medicines& medicines);

/// The doctors and medicines as above, and each price's whole units paid into the player's
/// balances (nothing while no game runs).
void Credit(const Doctors& doctors, const std::vector<Price>& prices, const Medicines& medicines);

}  // namespace QueloHospitalMobile::Rewards
