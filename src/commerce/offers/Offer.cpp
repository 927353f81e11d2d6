/*
 * Reads offers and their rewards from JSON, writes them back and keeps a list of offers. Reading
 * runs from Offer::FromJsonAt through Reward::FromJsonAt to small typed readers, which are handed
 * the path of the value they read, so a refusal names the spot, such as offer.rewards[1].amount. A
 * refusal is thrown as a JsonException, so the caller gets a complete offer or none. Time stamps
 * are held as text and parsed when Start or End is first asked; RemainingTime and ToJson build on
 * those two.
 */
#include "commerce/offers/Offer.h"

#include "characters/doctors/DoctorData.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "foundation/StringExtension.h"
#include "world_view/cooldown/VideoPinCooldown.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace QueloHospitalMobile::Offers {

namespace {

using JsonValue = nlohmann::ordered_json;

// Callers carry on without a return after this call: MemberOf would dereference an end iterator if
// it ever came back.
[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
    throw Json::JsonException(path + ": " + what);
}

// The result refers into json, which must outlive it. A member that is present but null passes
// here; the reader that asked decides what null means.
const JsonValue& MemberOf(const JsonValue& json, const char* name, const std::string& path) {
    const auto it = json.find(name);
    if (it == json.end()) {
        Refuse(path, std::string("missing member \"") + name + "\"");
    }
    return *it;
}

std::string Text(const JsonValue& json, const char* name, const std::string& path) {
    const auto& value = MemberOf(json, name, path);
    if (value.is_null()) {
        return {};  // an unset text reads as empty
    }
    if (!value.is_string()) {
        Refuse(path + "." + name,
               std::string("expected a string, found ") + Engine::Json::TypeName(value));
    }
    return value.get<std::string>();
}

bool Flag(const JsonValue& json, const char* name, const std::string& path) {
    const auto& value = MemberOf(json, name, path);
    if (!value.is_boolean()) {
        Refuse(path + "." + name,
               std::string("expected a boolean, found ") + Engine::Json::TypeName(value));
    }
    return value.get<bool>();
}

int Whole(const JsonValue& json, const char* name, const std::string& path) {
    const auto& value = MemberOf(json, name, path);
    if (!value.is_number_integer()) {
        Refuse(path + "." + name,
               std::string("expected a whole number, found ") + Engine::Json::TypeName(value));
    }
    // The JSON library keeps non-negative parsed integers as unsigned, so they are tested in that
    // type first; read as signed, a huge one could turn negative and pass. 3000000000 is refused,
    // being above 2147483647. A number written as 1.0 is a float and was refused above.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            Refuse(path + "." + name, "out of range");
        }
        return static_cast<int>(n);
    }
    const auto n = value.get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        Refuse(path + "." + name, "out of range");
    }
    return static_cast<int>(n);
}

::Price PriceFrom(const JsonValue& json, const std::string& path) {
    if (!json.is_object()) {
        Refuse(path, std::string("expected an object, found ") + Engine::Json::TypeName(json));
    }
    const auto& value = MemberOf(json, "value", path);
    if (!value.is_number()) {
        Refuse(path + ".value",
               std::string("expected a number, found ") + Engine::Json::TypeName(value));
    }
    const double amount = value.get<double>();
    // Tested as a double, since converting a value beyond float's range, such as 1e39, is
    // undefined.
    if (!std::isfinite(amount) || std::fabs(amount) > std::numeric_limits<float>::max()) {
        Refuse(path + ".value", "out of range");
    }
    const int currency = Whole(json, "currency", path);
    if (EnumName(static_cast<Currencies>(currency)).empty()) {
        Refuse(path + ".currency", "no currency: " + std::to_string(currency));
    }
    return ::Price(static_cast<Currencies>(currency), static_cast<float>(amount),
                   Flag(json, "inverted", path));
}

// Writes the three members PriceFrom requires, so the two must change together. The currency is a
// number here, while the offer's own currency is a text.
JsonValue PriceJson(const ::Price& price) {
    JsonValue json = JsonValue::object();
    json["value"] = Engine::Json::FromFloat(price.Value());
    json["currency"] = static_cast<int>(price.Currency());
    json["inverted"] = price.IsInverted();
    return json;
}

/// A time stamp as read: ISO 8601 UTC as written, or an older device form.
std::optional<Engine::UtcTime> Moment(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    return Hospital::UI::VideoPinCooldown::Parse(text);
}

}  // namespace

std::shared_ptr<NonPlayerCharacter::DoctorData> IOffer::Doctor() const {
    for (const auto& reward : Contents()) {
        // The Offer constructors do not check the list for null pointers, so they are skipped
        // here. A reward holding another type gives no doctor and the search moves on.
        if (reward != nullptr) {
            if (auto doctor = reward->Value().As<NonPlayerCharacter::DoctorData>()) {
                return doctor;
            }
        }
    }
    return nullptr;
}

// --- Reward ------------------------------------------------------------------------------------

Reward::Reward(bool isDynamic, std::string identifier, int amount, Json::Jsonable value)
    : amount(amount),
      identifier(std::move(identifier)),
      isDynamic(isDynamic),
      obj(std::move(value)) {
    // Tested on the member because the parameter has been moved from. Throwing here means that no
    // Reward exists without an object.
    if (std::holds_alternative<std::monostate>(obj.Object())) {
        throw Json::JsonException("Null is not valid!");
    }
}

nlohmann::ordered_json Reward::ToJson() const {
    JsonValue json = JsonValue::object();
    json["amount"] = amount;
    json["identifier"] = identifier;
    json["isDynamic"] = isDynamic;
    json["obj"] = obj.ToJson();
    return json;
}

std::shared_ptr<Reward> Reward::FromJson(const nlohmann::ordered_json& json) {
    return FromJsonAt(json, "reward");
}

std::shared_ptr<Reward> Reward::FromJsonAt(const nlohmann::ordered_json& json,
                                           const std::string& path) {
    if (!json.is_object()) {
        Refuse(path, std::string("expected an object, found ") + Engine::Json::TypeName(json));
    }
    const int amount = Whole(json, "amount", path);
    std::string identifier = Text(json, "identifier", path);
    const bool isDynamic = Flag(json, "isDynamic", path);
    Json::Jsonable value;
    // The object's own reader is not given the path, so its error is thrown again with the path in
    // front.
    try {
        value = Json::Jsonable::FromJson(MemberOf(json, "obj", path));
    } catch (const std::exception& e) {
        Refuse(path + ".obj", e.what());
    }
    return std::make_shared<Reward>(isDynamic, std::move(identifier), amount, std::move(value));
}

// --- Offer -------------------------------------------------------------------------------------

Offer::Offer(std::string identifier, std::string type, std::string currency, ::Price price,
             std::vector<RewardPtr> rewards)
    : identifier(std::move(identifier)),
      type(std::move(type)),
      currency(std::move(currency)),
      price(price),
      rewards(std::move(rewards)) {}

Offer::Offer(std::string identifier, std::string type, std::string currency, ::Price price,
             Engine::UtcTime start, Engine::UtcTime end, std::vector<RewardPtr> rewards)
    : Offer(std::move(identifier), std::move(type), std::move(currency), price,
            std::move(rewards)) {
    // Moment and text are both set: Start and End then have nothing to parse. The parameters hide
    // the members of the same name, hence this.
    this->start = start;
    this->end = end;
    startTimeStamp = Engine::UtcText(start);
    endTimeStamp = Engine::UtcText(end);
}

// Although const, this stores the parsed moment, so the text is parsed once. A text that does not
// parse leaves it empty and is tried again at the next call.
std::optional<Engine::UtcTime> Offer::Start() const {
    if (!start && !startTimeStamp.empty()) {
        start = Moment(startTimeStamp);
    }
    return start;
}

std::optional<Engine::UtcTime> Offer::End() const {
    if (!end && !endTimeStamp.empty()) {
        end = Moment(endTimeStamp);
    }
    return end;
}

float Offer::RemainingTime() const {
    const auto from = Start();
    const auto to = End();
    if (!from || !to) {
        return -1.0f;
    }
    if (*from > *to) {
        return 0.0f;
    }
    // The current time plays no part: a start at 12:00 and an end at 13:30 give 5400 whenever this
    // is called.
    return std::chrono::duration<float>(*to - *from).count();
}

// Taken from the offer's own text, not from the price, whose currency is held separately.
Currencies Offer::Currency() const {
    return StringExtension::ToCurrency(currency);
}

bool Offer::Buy() {
    // Nothing from the rewards is handed out here; true reports just that the price was charged.
    if (!price.Buy("BoughtDoctor")) {
        return false;
    }
    Engine::Log::Info("Bought: " + ToString());
    return true;
}

std::string Offer::ToString() const {
    std::string out = "[Offer] Identifier = ";
    out += identifier;
    out += ", Price = ";
    out += price.ToString();
    out += ", Currency = ";
    out += currency;
    out += ", RemainingTime = ";
    const float remaining = RemainingTime();
    out += std::to_string(static_cast<long long>(remaining));
    return out;
}

nlohmann::ordered_json Offer::ToJson() const {
    JsonValue json = JsonValue::object();
    json["identifier"] = identifier;
    json["type"] = type;
    json["currency"] = currency;
    json["price"] = PriceJson(price);
    JsonValue list = JsonValue::array();
    for (const auto& reward : rewards) {
        // IReward has no ToJson, so a reward of another class is left out, and so is a null
        // pointer, for which the cast gives null.
        if (const auto* own = dynamic_cast<const Reward*>(reward.get())) {
            list.push_back(own->ToJson());
        }
    }
    json["rewards"] = std::move(list);
    // Read back in an older form, a time stamp is written in the one the game writes now.
    const auto from = Start();
    const auto to = End();
    json["startTimeStamp"] = from ? Engine::UtcText(*from) : startTimeStamp;
    json["endTimeStamp"] = to ? Engine::UtcText(*to) : endTimeStamp;
    return json;
}

std::shared_ptr<Offer> Offer::FromJson(const nlohmann::ordered_json& json) {
    return FromJsonAt(json, "offer");
}

std::shared_ptr<Offer> Offer::FromJsonAt(const nlohmann::ordered_json& json,
                                         const std::string& path) {
    if (!json.is_object()) {
        Refuse(path, std::string("expected an object, found ") + Engine::Json::TypeName(json));
    }
    std::string identifier = Text(json, "identifier", path);
    std::string type = Text(json, "type", path);
    std::string currency = Text(json, "currency", path);
    // Converted just to see whether it throws, so that a bad currency is refused at reading and
    // not at a later call of Currency.
    try {
        (void)StringExtension::ToCurrency(currency);
    } catch (const std::exception& e) {
        Refuse(path + ".currency", e.what());
    }
    const ::Price price = PriceFrom(MemberOf(json, "price", path), path + ".price");
    const auto& list = MemberOf(json, "rewards", path);
    std::vector<RewardPtr> rewards;
    if (!list.is_null()) {
        if (!list.is_array()) {
            Refuse(path + ".rewards",
                   std::string("expected an array, found ") + Engine::Json::TypeName(list));
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            rewards.push_back(
                Reward::FromJsonAt(list[i], path + ".rewards[" + std::to_string(i) + "]"));
        }
    }
    // This constructor leaves both moments empty, so the texts assigned next are what Start and
    // End parse.
    auto offer = std::make_shared<Offer>(std::move(identifier), std::move(type),
                                         std::move(currency), price, std::move(rewards));
    offer->startTimeStamp = Text(json, "startTimeStamp", path);
    offer->endTimeStamp = Text(json, "endTimeStamp", path);
    // An empty text means no time stamp and is accepted. For any other, the call to Start both
    // tests the text and stores the moment.
    if (!offer->startTimeStamp.empty() && !offer->Start()) {
        Refuse(path + ".startTimeStamp", "no date: " + offer->startTimeStamp);
    }
    if (!offer->endTimeStamp.empty() && !offer->End()) {
        Refuse(path + ".endTimeStamp", "no date: " + offer->endTimeStamp);
    }
    return offer;
}

// --- OfferContainer ----------------------------------------------------------------------------

void OfferContainer::Add(std::shared_ptr<Offer> offer) {
    // Sameness goes by address, so two objects with equal identifiers can both be held, and Get
    // then returns the one added first. Refusing null here lets the searches by identifier use
    // each entry unchecked.
    if (offer != nullptr && !Contains(*offer)) {
        offers.push_back(std::move(offer));
    }
}

bool OfferContainer::Contains(const Offer& offer) const {
    return std::any_of(offers.begin(), offers.end(),
                       [&offer](const auto& held) { return held.get() == &offer; });
}

bool OfferContainer::Contains(const std::string& identifier) const {
    return std::any_of(offers.begin(), offers.end(), [&identifier](const auto& held) {
        return held->Identifier() == identifier;
    });
}

// If the list held the last pointer, the offer is destroyed here and the caller's reference must
// not be used again.
bool OfferContainer::Remove(const Offer& offer) {
    return std::erase_if(offers, [&offer](const auto& held) { return held.get() == &offer; }) != 0;
}

// The result refers to an element of the vector, which Add or Remove can move or erase; copy the
// pointer to keep the offer. An unknown identifier throws, so ask Contains first where it may be
// absent.
const std::shared_ptr<Offer>& OfferContainer::Get(const std::string& identifier) const {
    for (const auto& held : offers) {
        if (held->Identifier() == identifier) {
            return held;
        }
    }
    throw std::invalid_argument("Unable to find an offer with identifier == " + identifier);
}

}  // namespace QueloHospitalMobile::Offers
