#pragma once

#include "commerce/offers/IOffer.h"
#include "commerce/offers/Offer.h"
#include "core/init/ILoadable.h"
#include "core/init/ISaveable.h"
#include "core/prototypes/Offer.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
template <class T>
class Single;
}
namespace NonPlayerCharacter {
class NPCData;
}

namespace QueloHospitalMobile::Offers {

/// The store of the doctors on offer: three general offers ("doctor_0" for soft currency, a
/// doctor with one specialisation for soft currency as "doctor_1", a special doctor for hard
/// currency as "doctor_2") and one offer per treatment room ("doctor_" and the room id in camel
/// case). An offer stays until its doctor is hired or the general ones are renewed.
///
/// Saved under "storedOffers": read when the game has initialised, written into the save store
/// at every change, and the store saved with the other changes of that frame, so a hire's
/// charge, its placed doctor and its removed offer reach the disk together. Hiring asks the store
/// for a doctor's offers through the characters' offer hooks, which the store sets when made.
class OfferController final : public Core::ILoadable, public Core::ISaveable {
public:
    static constexpr const char* kKey = "storedOffers";
    static constexpr const char* kUnreadableKey = "storedOffers.unreadable";

    static OfferController& Instance();

    /// Makes each of the three general offers that is missing and returns every stored general
    /// offer, in the store's order.
    std::vector<OfferPtr> GetCurrentDoctorOffers(int playerLevel);
    /// The offer of a doctor specialised in the room, made when missing. With a static offer
    /// "doctor" in the data no offer is made: std::invalid_argument then for a room without one.
    OfferPtr GetCurrentDoctorOffer(const std::string& room);
    /// Drops the three general offers; room offers stay.
    void RefreshDoctorOffers(int playerLevel);
    /// The stored offers holding that doctor (records with the same identifier match).
    [[nodiscard]] std::vector<OfferPtr> GetOfferForReward(
        const NonPlayerCharacter::NPCData& value) const;
    /// Drops every stored offer holding that doctor.
    void Remove(const NonPlayerCharacter::NPCData& value);
    /// Buys every stored offer holding that doctor; false when one could not be charged.
    bool BuyFor(const NonPlayerCharacter::NPCData& value);
    [[nodiscard]] const OfferContainer& Container() const { return offers; }

    /// Makes an offer of the doctor for that currency at the computed price and stores it;
    /// nothing when the static data holds an offer "doctor".
    void CreateDoctorOffer(const std::string& name, Currencies currency,
                           std::shared_ptr<NonPlayerCharacter::DoctorData> doctor);
    /// The price of a doctor: the base price of the currency plus its modifier per attribute and
    /// specialisation level; for soft currency it also rises with the square of the number of
    /// doctors in the hospital that were not bought for hard currency. Whole units, held within
    /// the range of an int.
    [[nodiscard]] static int CalculateDoctorOfferPrice(Currencies currency,
                                                       const NonPlayerCharacter::DoctorData& data);

    /// The stored offers of the static data's offers of that shop, in the data's order; each
    /// one not stored yet is made (`Create`) and stored. A record whose type names no shop fails
    /// with Offer::OfferException, one with a dynamic reward as `Create` does.
    std::vector<OfferPtr> GetOffers(Prototype::Offer::Types shop);
    /// The stored offer of the record's id, or else a new one, not stored: one reward per reward
    /// record found (its currency's number as the object; a dynamic reward has no currency and
    /// fails with OfferReward::OfferRewardException), the record's type, currency and price, and
    /// for a dynamic record its start and, its duration later, its end.
    std::shared_ptr<Offer> Create(const Prototype::Offer& record);
    /// Drops every stored offer that runs for no time: its end at or before its start.
    void CheckEndDates();

    [[nodiscard]] bool IsLoaded() const override { return isLoaded; }
    /// Reads "storedOffers" once (nothing when it is missing or empty). A text that is no offer
    /// list is logged and kept under "storedOffers.unreadable", the store starting empty.
    void Load() override;
    [[nodiscard]] bool IsSaved() const override { return isSaved; }
    /// Writes the offers under "storedOffers" when loaded and changed since the last write.
    void Save() override;

    /// Reads a saved list in place of the stored offers, offer by offer: an offer that cannot be
    /// read, whose reward is unknown, or whose identifier came before, is left out (a warning
    /// each). False, with the store empty, for a text that is no offer list.
    bool LoadText(const std::string& text);
    /// The saved form: {"offers": [...]}.
    [[nodiscard]] std::string ToText() const;
    /// Forgets the offers and the loaded state (tests).
    void Clear();

private:
    friend class Engine::Single<OfferController>;
    OfferController();

    [[nodiscard]] OfferPtr Find(const std::string& identifier) const;
    /// An offer was added or removed: written now and saved at the end of the frame.
    void Changed();

    OfferContainer offers;
    bool isLoaded = false;
    bool isSaved = false;
};

}  // namespace QueloHospitalMobile::Offers
