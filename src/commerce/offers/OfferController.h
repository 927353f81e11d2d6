#pragma once

#include "commerce/offers/IOffer.h"

#include <string>
#include <vector>

namespace NonPlayerCharacter {
class NPCData;
}

namespace QueloHospitalMobile::Offers {

/// The store of the doctors on offer: three general offers ("doctor_0" for soft currency, a
/// doctor with one specialisation for soft currency as "doctor_1", a special doctor for hard
/// currency as "doctor_2") and one offer per treatment room ("doctor_" and the room id in camel
/// case). An offer stays until its doctor is hired or the general ones are renewed. Hiring asks
/// the store for the prices of a doctor's offers through the characters' offer hooks, which the
/// store sets when it is made.
class OfferController {
public:
    static OfferController& Instance();
    OfferController();

    /// Makes each of the three general offers that is missing and returns every stored general
    /// offer, in the store's order.
    std::vector<OfferPtr> GetCurrentDoctorOffers(int playerLevel);
    /// The offer of a doctor specialised in the room, made when missing.
    OfferPtr GetCurrentDoctorOffer(const std::string& room);
    /// Drops the three general offers; room offers stay.
    void RefreshDoctorOffers(int playerLevel);
    /// The stored offers holding that doctor (records with the same identifier match).
    [[nodiscard]] std::vector<OfferPtr> GetOfferForReward(
        const NonPlayerCharacter::NPCData& value) const;
    /// Drops every stored offer holding that doctor.
    void Remove(const NonPlayerCharacter::NPCData& value);
    [[nodiscard]] const std::vector<OfferPtr>& All() const { return offers; }

    /// The price of a doctor: the base price of the currency plus its modifier per attribute and
    /// specialisation level; for soft currency it also rises with the square of the number of
    /// doctors in the hospital that were not bought for hard currency.
    [[nodiscard]] static int CalculateDoctorOfferPrice(Currencies currency,
                                                       const NonPlayerCharacter::DoctorData& data);

private:
    void CreateDoctorOffer(const std::string& name, Currencies currency,
                           std::shared_ptr<NonPlayerCharacter::DoctorData> doctor);
    [[nodiscard]] OfferPtr Find(const std::string& identifier) const;

    std::vector<OfferPtr> offers;
};

}  // namespace QueloHospitalMobile::Offers
