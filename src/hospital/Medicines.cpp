/*
 * Keeps the amount of each medicine by id and quality, and stores it as one JSON record in the
 * save. Load has to run before Save has any effect, so a stock that was not read yet cannot
 * overwrite the record. Reading is all or nothing: one bad entry rejects the whole record.
 */
#include "hospital/Medicines.h"

#include "core/prototypes/Constants.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace QueloHospitalMobile::Medicine {

namespace {
constexpr const char* kSaveKey = "Medicines";
constexpr const char* kInitialMedicine = "med_general_medical_practice";

/// The member `name` of `entry` as an int from `min` up, or none when it is missing, not a whole
/// number or out of that range.
std::optional<int> WholeNumber(const Engine::JsonValue& entry, const char* name, std::int64_t min) {
    const auto it = entry.find(name);
    if (it == entry.end()) {
        return std::nullopt;
    }
    // Unsigned comes first because is_number_integer is true for unsigned numbers as well, and a
    // huge one would not fit the signed type. A number such as 3.0 is a float and gives none.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) &&
            static_cast<std::int64_t>(value) >= min) {
            return static_cast<int>(value);
        }
    } else if (it->is_number_integer()) {
        const auto value = it->get<std::int64_t>();
        if (value >= min && value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
    }
    return std::nullopt;
}
}  // namespace

Medicines::Stock Medicines::ReadRecord(std::string_view text) {
    const Engine::JsonValue record = Engine::Json::Parse(text, kSaveKey);
    const auto list = record.is_object() ? record.find("data") : record.end();
    if (list == record.end() || !list->is_array()) {
        throw std::invalid_argument(std::string(kSaveKey) + ": \"data\" is not a list");
    }
    // Filled apart from the member `stock`, so a throw halfway leaves the current stock as it was.
    Stock read;
    std::int64_t total = 0;
    std::size_t index = 0;
    for (const auto& entry : *list) {
        ++index;
        const auto fail = [&](const std::string& what) {
            return std::invalid_argument(std::string(kSaveKey) + ": entry " +
                                         std::to_string(index) + " " + what);
        };
        if (!entry.is_object()) {
            throw fail("is not an object");
        }
        const auto id = entry.find("id");
        if (id == entry.end() || !id->is_string()) {
            throw fail("names no medicine");
        }
        const auto quality = WholeNumber(entry, "quality", std::numeric_limits<int>::min());
        const auto amount = WholeNumber(entry, "amount", 0);
        if (!quality || !amount) {
            throw fail(!quality ? "has no whole \"quality\""
                                : "has no whole \"amount\" of 0 or more");
        }
        // The 64-bit sum can hold one step past the int limit, so the check can follow the
        // addition. It also keeps the merged amounts below within int.
        total += *amount;
        if (total > std::numeric_limits<int>::max()) {
            throw fail("takes the stock past " + std::to_string(std::numeric_limits<int>::max()));
        }
        // Entries with the same id and quality are added up: amounts 2 and 3 become 5.
        read[{id->get<std::string>(), *quality}] += *amount;
    }
    return read;
}

Medicines& Medicines::Instance() {
    static Engine::Single<Medicines> instance;
    return instance.Get();
}

// Clearing `isLoaded` lets the next Load read the record again.
void Medicines::Reset() {
    stock.clear();
    isLoaded = false;
    isSaved = false;
}

void Medicines::Load() {
    if (isLoaded) {
        return;
    }
    auto* store = SaveHandler::Module();
    const std::string text =
        store != nullptr ? store->Get<std::string>(kSaveKey, std::string()) : std::string();
    if (!text.empty()) {
        try {
            stock = ReadRecord(text);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("[Medicines.Load : the saved stock is unreadable] ") +
                               e.what());
        }
    }
    // Set even when there was no store, no record or an unreadable one; the stock then stays as it
    // was, and later calls return at the top.
    isLoaded = true;
    isSaved = true;
}

// Writes the shape ReadRecord expects, an object whose "data" lists id, quality and amount.
void Medicines::Save() {
    auto* store = SaveHandler::Module();
    if (!isLoaded || store == nullptr) {
        return;
    }
    Engine::JsonValue data = Engine::JsonValue::array();
    for (const auto& [key, amount] : stock) {
        data.push_back({{"id", key.first}, {"quality", key.second}, {"amount", amount}});
    }
    store->Set<std::string>(kSaveKey, Engine::Json::Dump(Engine::JsonValue{{"data", data}}));
    isSaved = true;
}

// Adds to the stock rather than replacing it, so a second call adds the amounts again. Quality
// value 1 takes its amount from the constant "InitialMedicines1".
void Medicines::SetInitialAmount() {
    const auto& constants = Prototype::Constants::Instance();
    // All amounts are collected before the stock changes, so a lookup that throws leaves it
    // untouched.
    std::vector<std::pair<int, int>> amounts;
    for (const auto& quality : Prototype::Prototypes::Instance().MedicineQualities()) {
        const int value = quality->Value();
        amounts.emplace_back(value, constants.GetInt("InitialMedicines" + std::to_string(value)));
    }
    for (const auto& [quality, amount] : amounts) {
        stock[{kInitialMedicine, quality}] += amount;
    }
    // Stays false when Save returns early, before loading or without a store.
    isSaved = false;
    Save();
}

int Medicines::CollectedCount() const {
    int count = 0;
    for (const auto& [key, amount] : stock) {
        count += amount;
    }
    return count;
}

int Medicines::Amount(const std::string& medicine, int quality) const {
    // Uses find, so asking for a medicine that is not in stock adds no entry.
    const auto it = stock.find({medicine, quality});
    return it == stock.end() ? 0 : it->second;
}

}  // namespace QueloHospitalMobile::Medicine
