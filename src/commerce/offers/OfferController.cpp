#include "commerce/offers/OfferController.h"

#include "characters/doctors/DoctorData.h"
#include "characters/doctors/DoctorOfferFactory.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/NPCControllerExtension.h"
#include "core/prototypes/Constants.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "foundation/StringExtension.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace QueloHospitalMobile::Offers {

namespace {

/// A stored offer of one doctor.
class DoctorOffer final : public IOffer {
public:
    DoctorOffer(std::string identifier, ::Price price,
                std::shared_ptr<NonPlayerCharacter::DoctorData> doctor)
        : identifier(std::move(identifier)), price(price), doctor(std::move(doctor)) {}

    [[nodiscard]] const std::string& Identifier() const override { return identifier; }
    [[nodiscard]] const ::Price& Price() const override { return price; }
    [[nodiscard]] Currencies Currency() const override { return price.Currency(); }
    [[nodiscard]] const std::shared_ptr<NonPlayerCharacter::DoctorData>& Doctor() const override {
        return doctor;
    }

private:
    std::string identifier;
    ::Price price;
    std::shared_ptr<NonPlayerCharacter::DoctorData> doctor;
};

bool Holds(const IOffer& offer, const NonPlayerCharacter::NPCData& value) {
    return offer.Doctor() != nullptr && offer.Doctor()->Identifier() == value.Identifier();
}

bool IsGeneral(const std::string& identifier) {
    return identifier.size() == 8 && identifier.compare(0, 7, "doctor_") == 0 &&
           identifier[7] >= '0' && identifier[7] <= '2';
}

}  // namespace

OfferController& OfferController::Instance() {
    static Engine::Single<OfferController> instance;
    return instance.Get();
}

OfferController::OfferController() {
    using Hooks = NonPlayerCharacter::NPCController::Offers;
    Hooks::PricesFor = [](const NonPlayerCharacter::NPCData& record) {
        std::vector<::Price> prices;
        for (const auto& offer : Instance().GetOfferForReward(record)) {
            prices.push_back(offer->Price());
        }
        return prices;
    };
    Hooks::Remove = [](const NonPlayerCharacter::NPCData& record) { Instance().Remove(record); };
}

std::vector<OfferPtr> OfferController::GetCurrentDoctorOffers(int playerLevel) {
    using Factory = NonPlayerCharacter::Doctors::DoctorOfferFactory;
    if (!Find("doctor_0")) {
        CreateDoctorOffer("doctor_0", Currencies::SoftCurrency, Factory::CreateBase());
    }
    if (!Find("doctor_1")) {
        CreateDoctorOffer("doctor_1", Currencies::SoftCurrency,
                          Factory::CreateIntermediate(playerLevel));
    }
    if (!Find("doctor_2")) {
        CreateDoctorOffer("doctor_2", Currencies::HardCurrency,
                          Factory::CreateSpecialOffer(playerLevel));
    }
    std::vector<OfferPtr> general;
    for (const auto& offer : offers) {
        if (IsGeneral(offer->Identifier())) {
            general.push_back(offer);
        }
    }
    return general;
}

OfferPtr OfferController::GetCurrentDoctorOffer(const std::string& room) {
    std::string identifier = "doctor_";
    identifier += StringExtension::FromUnderscoreToCamelCase(room);
    if (auto held = Find(identifier)) {
        return held;
    }
    CreateDoctorOffer(identifier, Currencies::SoftCurrency,
                      NonPlayerCharacter::Doctors::DoctorOfferFactory::CreateForRoom(room));
    return Find(identifier);
}

void OfferController::RefreshDoctorOffers(int playerLevel) {
    (void)playerLevel;
    std::erase_if(offers, [](const OfferPtr& offer) { return IsGeneral(offer->Identifier()); });
}

std::vector<OfferPtr> OfferController::GetOfferForReward(
    const NonPlayerCharacter::NPCData& value) const {
    std::vector<OfferPtr> found;
    for (const auto& offer : offers) {
        if (Holds(*offer, value)) {
            found.push_back(offer);
        }
    }
    return found;
}

void OfferController::Remove(const NonPlayerCharacter::NPCData& value) {
    std::erase_if(offers, [&value](const OfferPtr& offer) { return Holds(*offer, value); });
}

int OfferController::CalculateDoctorOfferPrice(Currencies currency,
                                               const NonPlayerCharacter::DoctorData& data) {
    const bool hard = currency == Currencies::HardCurrency;
    const auto& constants = Prototype::Constants::Instance();
    std::string baseName = "DoctorOfferBasePrice";
    baseName += hard ? "HC" : "SC";
    std::string modifierName = "DoctorOfferPriceModifier";
    modifierName += hard ? "HC" : "SC";
    const float base = constants.Get(baseName);
    const float modifier = constants.Get(modifierName);
    int levels = 0;
    for (const auto& attribute : data.Attributes()) {
        levels += attribute != nullptr ? attribute->Level() : 0;
    }
    for (const auto& specification : data.Specifications()) {
        levels += specification != nullptr ? specification->Level() : 0;
    }
    float price = base + modifier * static_cast<float>(levels);
    if (!hard) {
        const float rise = constants.Get("DoctorPriceRise");
        const auto r =
            static_cast<float>(NonPlayerCharacter::NPCControllerExtension::CountDoctorsByCurrency(
                NonPlayerCharacter::NPCController::Instance(), false));
        price += r * ((rise + 1.0f) * (base * rise * r));
    }
    return static_cast<int>(std::trunc(price));
}

void OfferController::CreateDoctorOffer(const std::string& name, Currencies currency,
                                        std::shared_ptr<NonPlayerCharacter::DoctorData> doctor) {
    if (doctor == nullptr) {
        Engine::Log::Warning("[OfferController] no doctor for the offer " + name);
        return;
    }
    const ::Price price(currency, static_cast<float>(CalculateDoctorOfferPrice(currency, *doctor)));
    offers.push_back(std::make_shared<DoctorOffer>(name, price, std::move(doctor)));
}

OfferPtr OfferController::Find(const std::string& identifier) const {
    const auto found = std::find_if(
        offers.begin(), offers.end(),
        [&identifier](const OfferPtr& offer) { return offer->Identifier() == identifier; });
    return found != offers.end() ? *found : nullptr;
}

}  // namespace QueloHospitalMobile::Offers
