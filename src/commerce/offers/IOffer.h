#pragma once

#include "core/price/Price.h"
#include "foundation/Currencies.h"

#include <memory>
#include <string>

namespace NonPlayerCharacter {
class DoctorData;
}

namespace QueloHospitalMobile::Offers {

/// Something the player can buy whose content is not currency: so far a doctor to hire.
class IOffer {
public:
    virtual ~IOffer() = default;
    [[nodiscard]] virtual const std::string& Identifier() const = 0;
    [[nodiscard]] virtual const ::Price& Price() const = 0;
    [[nodiscard]] virtual Currencies Currency() const = 0;
    /// The doctor the offer holds, or none.
    [[nodiscard]] virtual const std::shared_ptr<NonPlayerCharacter::DoctorData>& Doctor() const = 0;
};

using OfferPtr = std::shared_ptr<IOffer>;

}  // namespace QueloHospitalMobile::Offers
