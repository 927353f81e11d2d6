/*
 * Holds one stack of medicine and moves it to and from its saved JSON. It is built from two static
 * records, shared read-only, and works out price, production time and unlocking from them with the
 * constants, the tower's rooms and the player's level. AddProcess makes a production current and
 * lists it; list and current one are kept apart, so leaving the list does not end being current.
 * FromJson checks a saved entry member by member and throws with a readable reason, which
 * Medicines::Read records as a dropped entry.
 */
#include "hospital/pharmacy/MedicineData.h"

#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/RecordReader.h"
#include "core/prototypes/Room.h"
#include "foundation/EnumExtension.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/processes/Production.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace QueloHospitalMobile::Medicine {

namespace {

/// A 32-bit whole number from `min` up, or none.
std::optional<int> WholeNumber(const Engine::JsonValue& value, std::int64_t min) {
    // Unsigned is tested first because the JSON library reports unsigned values as integers too.
    // The upper bound is checked before the cast to a signed type, so 2147483648 gives none, as
    // does a number stored with a fraction part.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) &&
            static_cast<std::int64_t>(v) >= min) {
            return static_cast<int>(v);
        }
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= min && v <= std::numeric_limits<int>::max()) {
            return static_cast<int>(v);
        }
    }
    return std::nullopt;
}

const Engine::JsonValue& Required(const Engine::JsonValue& json, const char* name) {
    const auto it = json.find(name);
    if (it == json.end()) {
        throw std::invalid_argument(std::string("has no \"") + name + "\"");
    }
    return *it;
}

// Turns a missing or unusable member into an exception that names it. The wording mentions the
// lower bound when `min` is 0; passing the smallest int lets negative numbers through.
int WholeMember(const Engine::JsonValue& json, const char* name, std::int64_t min) {
    const auto value = WholeNumber(Required(json, name), min);
    if (!value) {
        throw std::invalid_argument(std::string("\"") + name + "\" is no whole number" +
                                    (min == 0 ? " of 0 or more" : ""));
    }
    return *value;
}

template <class Record>
std::shared_ptr<const Record> ReadRecord(const Engine::JsonValue& json, const char* name) {
    const auto& value = Required(json, name);
    if (!value.is_object()) {
        throw std::invalid_argument(std::string("\"") + name + "\" is no record");
    }
    auto record = std::make_shared<Record>();
    // Failures inside the record are thrown again with the member's name in front, so the final
    // message tells which record did not read.
    try {
        record->Read(Prototype::RecordReader(nlohmann::json(value)));
    } catch (const std::exception& e) {
        throw std::invalid_argument(std::string("\"") + name + "\": " + e.what());
    }
    return record;
}

/// The quality id as a whole number, or none for an id that is not one.
std::optional<int> QualityValue(const Prototype::MedicineQuality& quality) {
    try {
        return quality.Value();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

MedicineData::MedicineData(int producingRoomIdentifier,
                           std::shared_ptr<const Prototype::Medicine> medicine,
                           std::shared_ptr<const Prototype::MedicineQuality> medQuality, int amount)
    : prototype(std::move(medicine)),
      quality(std::move(medQuality)),
      producingRoomIdentifier(producingRoomIdentifier),
      amount(amount) {
    // Tests the members, since the parameters were moved from and are empty by now. It must
    // precede quality->Value(), which would otherwise go through a null pointer.
    if (!prototype || !quality) {
        throw std::invalid_argument("A medicine stack needs a medicine and a quality");
    }
    qualityNumber = quality->Value();
}

const std::string& MedicineData::MedicineId() const {
    return prototype->Id();
}
const std::string& MedicineData::RoomKind() const {
    return prototype->Room();
}

// The level is that of the first tower room of the production kind, not of this stack's own room.
// With base time 100, quality modifier 1.5, SlotTimeModifier 0.1 and level 2, t is 150 and the
// result 150 + 150 * 0.2 = 180. The lookup refills the room list shared in Medicines, so a caller
// must not be walking that list.
float MedicineData::ProductionTime() const {
    int level = 1;
    if (const auto* room = Medicines::FirstRoomOfKind(prototype->ProductionRoom())) {
        level = room->ProductionLevel();
    }
    const float t =
        static_cast<float>(prototype->BaseProductionTime()) * quality->ProductionTimeModifier();
    return t + t * (Prototype::Constants::Instance().Get("SlotTimeModifier") *
                    static_cast<float>(level));
}

int MedicineData::productionPrice() const {
    return quality->BaseProductionPrice() * prototype->ProductionPriceModifier();
}

::Price& MedicineData::Price() {
    // Built on the first call and kept, so currency and amount are fixed from then on.
    if (!price) {
        const auto currency = EnumExtension::FindEnumValue<Currencies>(
            typeid(Currencies), quality->ProductionPriceCurrency(), false);
        price.emplace(currency, static_cast<float>(productionPrice()));
    }
    return *price;
}

bool MedicineData::IsUnlocked() const {
    const auto room =
        Prototype::Prototypes::Instance().Get<Prototype::Room>(prototype->ProductionRoom());
    const auto* game = Game::Current();
    // Without a game the level counts as 0, so a room that unlocks at level 0 still passes. A
    // production room with no static record leaves the medicine locked.
    const int level = game != nullptr ? game->Player().Level() : 0;
    return room != nullptr && level >= room->UnlockLevel();
}

void MedicineData::AddProcess(const std::shared_ptr<Processes::Production>& process) {
    if (!process || process == current) {
        return;
    }
    // Both are updated before the event, so handlers already find the production here. One that is
    // listed but not current becomes current without a second entry, and Added is raised for it
    // too.
    current = process;
    if (std::find(processes.begin(), processes.end(), process) == processes.end()) {
        processes.push_back(process);
    }
    Added.Raise(*this, *process);
}

void MedicineData::RemoveProcess(const Processes::Production& process) {
    // Matches by object, not by id. The list may hold the last owner, so the reference can die
    // here; Medicines::Take passes the current production, which the stack goes on owning.
    std::erase_if(processes, [&](const auto& p) { return p.get() == &process; });
}

bool MedicineData::Contains(const Processes::Production* process) const {
    // Without the null test, a stack that has no current production would claim to contain null.
    return process != nullptr && (process == current.get() ||
                                  std::any_of(processes.begin(), processes.end(),
                                              [&](const auto& p) { return p.get() == process; }));
}

std::shared_ptr<Processes::Production> MedicineData::Find(int id) const {
    return current && current->Id() == id ? current : nullptr;
}

std::string MedicineData::ToString() const {
    return "MedicineData(Prototype.Id = " + prototype->Id() +
           ", Quality = " + std::to_string(qualityNumber) +
           ", ProducingRoom = " + std::to_string(producingRoomIdentifier) + ")";
}

void MedicineData::AppendText(std::string& out) const {
    // Empty means not yet built; a built text starts with a brace. The members that follow it are
    // written by hand in the order ToJson adds them, so a member added there must be added here as
    // well.
    if (recordsText.empty()) {
        Engine::JsonValue json = ToJson();
        Engine::JsonValue records = Engine::JsonValue::object();
        records["prototype"] = std::move(json["prototype"]);
        records["quality"] = std::move(json["quality"]);
        recordsText = Engine::Json::Dump(records);
        recordsText.pop_back();  // the closing brace: the stack's own members follow
    }
    out += recordsText;
    out += ",\"producingRoomIdentifier\":";
    out += std::to_string(producingRoomIdentifier);
    out += ",\"current\":";
    if (current) {
        Engine::JsonValue production = Engine::JsonValue::object();
        current->ToJson(production);
        out += Engine::Json::Dump(production);
    } else {
        out += "null";
    }
    out += ",\"amount\":";
    out += std::to_string(amount);
    out += isReward ? ",\"isReward\":true}" : ",\"isReward\":false}";
}

Engine::JsonValue MedicineData::ToJson() const {
    Engine::JsonValue json = Engine::JsonValue::object();
    auto& medicine = json["prototype"];
    medicine["id"] = prototype->Id();
    medicine["type"] = prototype->Type();
    medicine["name"] = prototype->Name();
    medicine["room"] = prototype->Room();
    medicine["productionRoom"] = prototype->ProductionRoom();
    medicine["baseProductionTime"] = prototype->BaseProductionTime();
    medicine["productionPriceModifier"] = prototype->ProductionPriceModifier();
    auto& grade = json["quality"];
    grade["id"] = quality->Id();
    grade["type"] = quality->Type();
    grade["name"] = quality->Name();
    grade["bonusTimeFactor"] = Engine::Json::FromFloat(quality->BonusTimeFactor());
    grade["productionTimeModifier"] = Engine::Json::FromFloat(quality->ProductionTimeModifier());
    grade["baseProductionPrice"] = quality->BaseProductionPrice();
    grade["productionPriceCurrency"] = quality->ProductionPriceCurrency();
    grade["producible"] = quality->Producible();
    json["producingRoomIdentifier"] = producingRoomIdentifier;
    if (current) {
        current->ToJson(json["current"]);
    } else {
        json["current"] = nullptr;
    }
    json["amount"] = amount;
    json["isReward"] = isReward;
    return json;
}

std::shared_ptr<MedicineData> MedicineData::FromJson(const Engine::JsonValue& json) {
    if (!json.is_object()) {
        throw std::invalid_argument("is no object");
    }
    auto medicine = ReadRecord<Prototype::Medicine>(json, "prototype");
    auto grade = ReadRecord<Prototype::MedicineQuality>(json, "quality");
    if (medicine->Id().empty()) {
        throw std::invalid_argument("names no medicine");
    }
    // Tested here because the constructor reads the number again, and its own exception would not
    // carry this wording.
    if (!QualityValue(*grade)) {
        throw std::invalid_argument("has the quality id \"" + grade->Id() +
                                    "\", which is no whole number");
    }
    const int room = WholeMember(json, "producingRoomIdentifier", std::numeric_limits<int>::min());
    const int units = WholeMember(json, "amount", 0);
    const auto& reward = Required(json, "isReward");
    if (!reward.is_boolean()) {
        throw std::invalid_argument("\"isReward\" is no boolean");
    }
    auto stack = std::make_shared<MedicineData>(room, std::move(medicine), std::move(grade), units);
    stack->isReward = reward.get<bool>();
    // Unlike the members above, this one may be absent, which reads the same as null.
    const auto current = json.find("current");
    if (current != json.end() && !current->is_null()) {
        if (!current->is_object()) {
            throw std::invalid_argument("\"current\" is no production");
        }
        auto production = std::make_shared<Processes::Production>();
        try {
            production->FromJson(*current);
        } catch (const std::exception& e) {
            throw std::invalid_argument(std::string("\"current\": ") + e.what());
        }
        production->AfterLoad();
        // Copied into `current` before the move into the list; the other way round would leave
        // `current` null. Added is not raised, and Medicines::Load subscribes to the production
        // later.
        stack->current = production;
        stack->processes.push_back(std::move(production));
    }
    return stack;
}

}  // namespace QueloHospitalMobile::Medicine
