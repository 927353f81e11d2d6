/*
 * Keeps doctor offers and shop offers in one container, makes missing ones on request and writes
 * them to the save store as JSON. Lookups go by identifier first, so an offer keeps its doctor and
 * price until it is removed. Requests that add or drop an offer end in Changed, which marks the
 * container unsaved, writes it through Save and asks for the store to be saved. Load has to run
 * first, because both steps wait for isLoaded. Hiring code enters through the hooks set in the
 * constructor, which lead to GetOfferForReward, BuyFor and Remove.
 */
#include "commerce/offers/OfferController.h"

#include "characters/doctors/DoctorData.h"
#include "characters/doctors/DoctorOfferFactory.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/NPCControllerExtension.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Offer.h"
#include "core/prototypes/OfferReward.h"
#include "core/prototypes/Prototypes.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "foundation/StringExtension.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "hospital/processes/SaveTrigger.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

namespace QueloHospitalMobile::Offers {

namespace {

// Compares the doctor record by value, not by pointer, so a record read separately from a save
// still finds its offer. Null rewards and rewards whose object is not a doctor record are passed
// over.
bool Holds(const IOffer& offer, const NonPlayerCharacter::NPCData& value) {
    for (const auto& reward : offer.Contents()) {
        if (reward == nullptr) {
            continue;
        }
        if (auto record = reward->Value().As<NonPlayerCharacter::NPCData>();
            record != nullptr && *record == value) {
            return true;
        }
    }
    return false;
}

/// "doctor_0", "doctor_1" and "doctor_2" are the general offers (anything containing them).
bool IsGeneral(const std::string& identifier) {
    // Searching again from at + 1 lets a later occurrence count when an earlier one has no fitting
    // digit: "doctor_xdoctor_2" is found on the second pass.
    for (std::size_t at = identifier.find("doctor_"); at != std::string::npos;
         at = identifier.find("doctor_", at + 1)) {
        // The prefix has 7 characters, so this is the position just after it. Only that one
        // character is tested, so "doctor_12" counts as general too; a name ending right after the
        // prefix does not.
        const std::size_t digit = at + 7;
        if (digit < identifier.size() && identifier[digit] >= '0' && identifier[digit] <= '2') {
            return true;
        }
    }
    return false;
}

/// `seconds` after `start`. The table's duration is a float: one that is no number counts as
/// none, and one beyond a thousand years is held there, so the sum stays a date.
Engine::UtcTime After(Engine::UtcTime start, float seconds) {
    constexpr double kLongest = 1000.0 * 366 * 24 * 3600;
    // Infinity fails isfinite as well and so counts as 0 instead of being held at the limit. The
    // limit is 31,622,400,000 seconds, whose milliseconds still fit the 64-bit result of llround.
    const double held =
        std::isfinite(seconds) ? std::clamp<double>(seconds, -kLongest, kLongest) : 0.0;
    // Rounding to milliseconds keeps fractions of a second: 1.5 becomes 1500 ms.
    return start + std::chrono::milliseconds(std::llround(held * 1000.0));
}

}  // namespace

OfferController& OfferController::Instance() {
    static Engine::Single<OfferController> instance;
    return instance.Get();
}

OfferController::OfferController() {
    using Hooks = NonPlayerCharacter::NPCController::Offers;
    // The hooks exist only once the controller has been constructed, so Instance must be called
    // before they are used. They capture nothing and look the controller up at each call. A doctor
    // without an offer gives an empty price list.
    Hooks::PricesFor = [](const NonPlayerCharacter::NPCData& record) {
        std::vector<::Price> prices;
        for (const auto& offer : Instance().GetOfferForReward(record)) {
            prices.push_back(offer->Price());
        }
        return prices;
    };
    Hooks::Buy = [](const NonPlayerCharacter::NPCData& record) {
        return Instance().BuyFor(record);
    };
    Hooks::Remove = [](const NonPlayerCharacter::NPCData& record) { Instance().Remove(record); };
}

// The factories run only for a missing offer, so a changed playerLevel has no effect on offers
// already stored; RefreshDoctorOffers has to drop them first. When CreateDoctorOffer declines to
// make one, the result is simply shorter, possibly empty.
std::vector<OfferPtr> OfferController::GetCurrentDoctorOffers(int playerLevel) {
    using Factory = NonPlayerCharacter::Doctors::DoctorOfferFactory;
    if (!offers.Contains("doctor_0")) {
        CreateDoctorOffer("doctor_0", Currencies::SoftCurrency, Factory::CreateBase());
    }
    if (!offers.Contains("doctor_1")) {
        CreateDoctorOffer("doctor_1", Currencies::SoftCurrency,
                          Factory::CreateIntermediate(playerLevel));
    }
    if (!offers.Contains("doctor_2")) {
        CreateDoctorOffer("doctor_2", Currencies::HardCurrency,
                          Factory::CreateSpecialOffer(playerLevel));
    }
    std::vector<OfferPtr> general;
    for (const auto& offer : offers.All()) {
        if (IsGeneral(offer->Identifier())) {
            general.push_back(offer);
        }
    }
    return general;
}

OfferPtr OfferController::GetCurrentDoctorOffer(const std::string& room) {
    std::string identifier = "doctor_";
    identifier += StringExtension::FromUnderscoreToCamelCase(room);
    if (!offers.Contains(identifier)) {
        CreateDoctorOffer(identifier, Currencies::SoftCurrency,
                          NonPlayerCharacter::Doctors::DoctorOfferFactory::CreateForRoom(room));
    }
    return offers.Get(identifier);
}

void OfferController::RefreshDoctorOffers(int playerLevel) {
    (void)playerLevel;
    bool removed = false;
    for (const char* name : {"doctor_0", "doctor_1", "doctor_2"}) {
        if (offers.Contains(name)) {
            // Remove stands left of ||, so it runs even when removed is already true; the other
            // order would stop after the first removal. BuyFor relies on the same order with &&.
            removed = offers.Remove(*offers.Get(name)) || removed;
        }
    }
    if (removed) {
        Changed();
    }
}

std::vector<OfferPtr> OfferController::GetOfferForReward(
    const NonPlayerCharacter::NPCData& value) const {
    std::vector<OfferPtr> found;
    for (const auto& offer : offers.All()) {
        if (Holds(*offer, value)) {
            found.push_back(offer);
        }
    }
    return found;
}

void OfferController::Remove(const NonPlayerCharacter::NPCData& value) {
    bool removed = false;
    // GetOfferForReward returns its own list of shared pointers, so erasing from the container
    // does not disturb this loop and each offer lives until the loop ends. The cast holds because
    // the container stores nothing but Offer objects.
    for (const auto& offer : GetOfferForReward(value)) {
        removed = offers.Remove(static_cast<const Offer&>(*offer)) || removed;
    }
    if (removed) {
        Changed();
    }
}

bool OfferController::BuyFor(const NonPlayerCharacter::NPCData& value) {
    bool all = true;
    for (const auto& offer : GetOfferForReward(value)) {
        // A failed purchase does not stop the loop or undo earlier ones. With no matching offer
        // the result stays true.
        all = offer->Buy() && all;
    }
    return all;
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
        // A null attribute or specialisation adds no levels instead of failing.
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
        // The rise works out as base * rise * (rise + 1) * r squared. With base 100, modifier 10,
        // 3 levels, rise 0.5 and r 2, the price is 130 + 2 * (1.5 * 100) = 430; with r 0 it stays
        // 130.
        price += r * ((rise + 1.0f) * (base * rise * r));
    }
    // A truncation outside the range of an int would be undefined: the price stops at its ends.
    if (std::isnan(price)) {
        // NaN needs its own exit, because clamp would hand it through unchanged to the cast.
        return 0;
    }
    constexpr float kHighest = 2147483520.0f;  // the largest float below 2^31
    return static_cast<int>(std::trunc(std::clamp(price, -kHighest, kHighest)));
}

// Does not check whether the name is taken. The container refuses only the very same object, so
// callers test Contains first; otherwise a second offer of that name would be stored and Get would
// keep returning the first.
void OfferController::CreateDoctorOffer(const std::string& name, Currencies currency,
                                        std::shared_ptr<NonPlayerCharacter::DoctorData> doctor) {
    // A static offer "doctor" switches the doctor offers off.
    if (Prototype::Prototypes::Instance().Get<Prototype::Offer>("doctor") != nullptr) {
        return;
    }
    if (doctor == nullptr) {
        Engine::Log::Warning("[OfferController] no doctor for the offer " + name);
        return;
    }
    // The price must be worked out before the doctor is moved into the reward below, which leaves
    // the pointer empty.
    const ::Price price(currency, static_cast<float>(CalculateDoctorOfferPrice(currency, *doctor)));
    std::vector<RewardPtr> rewards;
    rewards.push_back(std::make_shared<Reward>(true, "doctor", 1, std::move(doctor)));
    auto offer = std::make_shared<Offer>(name, "doctor", std::string(EnumName(currency)), price,
                                         std::move(rewards));
    // Logged before the move into the container, after which this pointer is null.
    Engine::Log::Info("Created dummy offer!\n" + offer->ToString());
    offers.Add(std::move(offer));
    Changed();
}

std::vector<OfferPtr> OfferController::GetOffers(Prototype::Offer::Types shop) {
    std::vector<OfferPtr> taken;
    bool added = false;
    try {
        for (const auto& record : Prototype::Prototypes::Instance().PaymentOffers()) {
            if (record == nullptr || record->Shop() != shop) {
                continue;
            }
            if (offers.Contains(record->Id())) {
                // A record id that occurs twice in the data yields the same stored offer twice in
                // the result.
                taken.push_back(offers.Get(record->Id()));
                continue;
            }
            auto offer = Create(*record);
            offers.Add(offer);
            added = true;
            taken.push_back(std::move(offer));
        }
    } catch (...) {
        // The offers stored before the one that failed stay, and are saved like any others.
        if (added) {
            Changed();
        }
        throw;
    }
    if (added) {
        Changed();
    }
    return taken;
}

std::shared_ptr<Offer> OfferController::Create(const Prototype::Offer& record) {
    if (offers.Contains(record.Id())) {
        return offers.Get(record.Id());
    }
    std::vector<RewardPtr> rewards;
    for (const auto& reward : record.Rewards()) {
        if (reward == nullptr) {
            continue;
        }
        // The enum's number ends up in the saved reward, so renumbering the currencies would
        // change what stored offers mean.
        const auto currency = static_cast<std::int32_t>(reward->Currency());
        rewards.push_back(std::make_shared<Reward>(reward->IsDynamic(), reward->Id(),
                                                   reward->Amount(),
                                                   Json::Jsonable(Json::JsonObject(currency))));
    }
    // The offer keeps its currency by name, and reading a save rejects an unknown name, so
    // renaming a currency would make older saved offers drop out.
    std::string currency(EnumName(record.Currency()));
    std::shared_ptr<Offer> offer;
    if (record.IsDynamic()) {
        const Engine::UtcTime start = record.StartDateTime();
        offer =
            std::make_shared<Offer>(record.Id(), record.Type(), std::move(currency), record.Price(),
                                    start, After(start, record.Duration()), std::move(rewards));
    } else {
        offer = std::make_shared<Offer>(record.Id(), record.Type(), std::move(currency),
                                        record.Price(), std::move(rewards));
    }
    Save();
    return offer;
}

void OfferController::CheckEndDates() {
    bool removed = false;
    // Iterates over a copy, since removing from the container while walking it would invalidate
    // the iterators. The copy also keeps each offer alive during its own removal.
    for (const auto& offer : std::vector<std::shared_ptr<Offer>>(offers.All())) {
        if (offer->RemainingTime() == 0.0f) {
            removed = offers.Remove(*offer) || removed;
        }
    }
    if (removed) {
        Changed();
    }
}

OfferPtr OfferController::Find(const std::string& identifier) const {
    return offers.Contains(identifier) ? offers.Get(identifier) : nullptr;
}

void OfferController::Changed() {
    // Save does nothing while isSaved is true, so the flag has to fall first. The request comes
    // last so that the store already holds the new text when it is saved.
    isSaved = false;
    Save();
    if (isLoaded) {
        // Gathered with the other changes of the frame into one save at its end.
        Orvane::Modules::Processes::SaveTrigger::Request(kKey);
    }
}

void OfferController::Load() {
    if (isLoaded) {
        return;
    }
    if (auto* store = SaveHandler::Module()) {
        const auto text = store->Get<std::string>(kKey);
        if (!text.empty() && !LoadText(text)) {
            // Puts the text aside before the next Save overwrites it under kKey.
            store->Set<std::string>(kUnreadableKey, text);
        }
    }
    isLoaded = true;
    // Nothing is written here even if LoadText left offers out, so their text stays under kKey
    // until the next change.
    isSaved = true;
}

void OfferController::Save() {
    if (!isLoaded || isSaved) {
        return;
    }
    // Without a store isSaved stays false, so a later Save tries again.
    if (auto* store = SaveHandler::Module()) {
        store->Set<std::string>(kKey, ToText());
        isSaved = true;
    }
}

bool OfferController::LoadText(const std::string& text) {
    // Offers collect here and replace the stored ones only after the whole list has been walked.
    // Errors have two levels: a bad entry is skipped by the inner catch, while a bad document
    // reaches the outer one and empties the store.
    OfferContainer read;
    try {
        const Engine::JsonValue json = Engine::Json::Parse(text, kKey);
        if (!json.is_object()) {
            throw Json::JsonException(std::string("expected an object, found ") +
                                      Engine::Json::TypeName(json));
        }
        const auto it = json.find("offers");
        // A missing or null list is valid and gives an empty store with a result of true.
        if (it != json.end() && !it->is_null()) {
            if (!it->is_array()) {
                throw Json::JsonException(std::string("offers: expected an array, found ") +
                                          Engine::Json::TypeName(*it));
            }
            for (std::size_t i = 0; i < it->size(); ++i) {
                const std::string path = "offers[" + std::to_string(i) + "]";
                std::shared_ptr<Offer> offer;
                try {
                    offer = Offer::FromJsonAt((*it)[i], path);
                } catch (const std::exception& e) {
                    Engine::Log::Warning(std::string("[OfferController.Load: offer left out (") +
                                         e.what() + ")]");
                    continue;
                }
                // The first of equal identifiers wins: of "a", "b", "a" the entry offers[2] is
                // left out. This keeps lookups by identifier unambiguous.
                if (read.Contains(offer->Identifier())) {
                    Engine::Log::Warning("[OfferController.Load: offer left out (" + path +
                                         ": the identifier " + offer->Identifier() +
                                         " came before)]");
                    continue;
                }
                read.Add(std::move(offer));
            }
        }
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("[OfferController.Load: unreadable offers (") + e.what() +
                             "); kept under storedOffers.unreadable, starting empty]");
        offers.Clear();
        return false;
    }
    offers = std::move(read);
    return true;
}

std::string OfferController::ToText() const {
    Engine::JsonValue list = Engine::JsonValue::array();
    // Writes in container order, which LoadText restores by adding the entries in sequence.
    for (const auto& offer : offers.All()) {
        list.push_back(offer->ToJson());
    }
    Engine::JsonValue json = Engine::JsonValue::object();
    json["offers"] = std::move(list);
    return Engine::Json::Dump(json);
}

// Leaves the save store untouched. With isLoaded false, Save writes nothing until Load has read
// the store again.
void OfferController::Clear() {
    offers.Clear();
    isLoaded = false;
    isSaved = false;
}

}  // namespace QueloHospitalMobile::Offers
