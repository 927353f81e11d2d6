/*
 * Keeps the rental and lock state of a pharmacy production slot and turns it to and from its saved
 * form. `PerformRent` starts a period and queues a `CheckRent` for its end; `CheckRent` drops the
 * period and raises `Expired`, while `CheckLock` changes the lock independently of the rent. Code
 * that changes a saved member of a live slot also calls `textMark.Changed()`, and a new mutator
 * has to do the same. `FromJson` rebuilds a slot without raising events or queuing a check, so a
 * loaded rent stays in place until `CheckRent` is called.
 */
#include "hospital/pharmacy/slots/ProductionSlot.h"

#include "core/game/Game.h"
#include "core/prototypes/Constants.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "hospital/processes/ProcessTime.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <stdexcept>

namespace QueloHospitalMobile::Hospital::Pharmacy {

using Orvane::Modules::Processes::DateTimeText;
using Orvane::Modules::Processes::kZeroDateTime;
using Orvane::Modules::Processes::ReadDateTime;

namespace {

// Marks the length as not read yet; 0 is left free to be a real value of the constant.
constexpr int kNotRead = std::numeric_limits<int>::min();

// Returns a reference so that `Duration` and `ResetDuration` work on one value. The first call
// also registers the reset that forgets it.
int& DurationRead() {
    static int duration = kNotRead;
    static const Engine::JoinReset joined([] { duration = kNotRead; });
    return duration;
}

// A missing or null member reads as false; any other type that is not a boolean throws, with the
// member's full path in the message.
bool Flag(const Engine::JsonValue& json, const char* name, const std::string& path) {
    const auto it = json.find(name);
    if (it == json.end() || it->is_null()) {
        return false;
    }
    if (!it->is_boolean()) {
        throw std::invalid_argument(path + "." + name + ": is no boolean");
    }
    return it->get<bool>();
}

}  // namespace

// --- Rent ------------------------------------------------------------------------------------

Rent::Rent(bool start) {
    SetUltimatum(start ? Engine::Clock::UtcNow() + std::chrono::seconds{Duration()}
                       : kZeroDateTime);
}

// The only place that sets the end, so the time and its saved text cannot drift apart.
void Rent::SetUltimatum(Engine::UtcTime value) {
    ultimatum = value;
    ultimatumText = DateTimeText(value);
}

int Rent::Duration() {
    int& duration = DurationRead();
    if (duration == kNotRead) {
        duration = Prototype::Constants::Instance().GetInt("RentSlotsPharma");
    }
    return duration;
}

void Rent::ResetDuration() {
    DurationRead() = kNotRead;
}

// The end itself counts as expired, so a check made exactly at `Ultimatum()` already finds the
// rent run out.
bool Rent::Expired() const {
    return ultimatum == kZeroDateTime || ultimatum <= Engine::Clock::UtcNow();
}

std::string Rent::ToString() const {
    return std::string("Rent(Expired = ") + (Expired() ? "True" : "False") +
           ", Ultimatum = " + DateTimeText(ultimatum) + ")";
}

Engine::JsonValue Rent::ToJson() const {
    Engine::JsonValue json = Engine::JsonValue::object();
    json["ultimatumString"] = ultimatumText;
    return json;
}

void Rent::WriteText(Engine::JsonTextWriter& out) const {
    out.OpenObject();
    out.Key("ultimatumString");
    out.Value(std::string_view(ultimatumText));
    out.Close();
}

// Never throws for a missing, empty or wrongly typed member: the rent then counts as never
// started, without a log entry. Only a non-empty text that is no date-time is logged.
Rent Rent::FromJson(const Engine::JsonValue& json) {
    Rent read(false);
    const auto it = json.is_object() ? json.find("ultimatumString") : json.end();
    if (it == json.end() || !it->is_string() || it->get<std::string>().empty()) {
        return read;
    }
    if (const auto time = ReadDateTime(it->get<std::string>())) {
        read.SetUltimatum(*time);
    } else {
        Engine::Log::Warning("A pharmacy slot's rent has the unreadable end \"" +
                             it->get<std::string>() + "\"; it counts as run out.");
    }
    return read;
}

// --- ProductionSlot ----------------------------------------------------------------------------

ProductionSlot::ProductionSlot(int index, bool requiresRent)
    : index(index),
      isAvailable(!requiresRent),
      isRentRequired(requiresRent),
      rent(Pharmacy::Rent(false)) {}

// `isAvailable` matters only for slots that need rent, while a lock closes either kind.
bool ProductionSlot::IsAvailable() const {
    return (!isRentRequired || isAvailable) && !isLocked;
}

::Price& ProductionSlot::Price() {
    if (!price) {
        const auto& constants = Prototype::Constants::Instance();
        const float base = constants.Get("RentPharmacySlotBasePrice");
        const float increase = constants.Get("RentPharmacySlotIncreasePrice");
        // With a base of 10 and an increase of 5, slot 5 costs 10 + 3 * 5 = 25. Slot 1 would come
        // to 5, and `max` lifts it back to the base.
        price.emplace(Currencies::HardCurrency,
                      std::max(base, base + static_cast<float>(index - 2) * increase));
    }
    return *price;
}

// A new slot holds a never-started rent, which is expired, so its first check raises `Expired`.
// After that `rent` is empty and further checks do nothing until the next `PerformRent`.
void ProductionSlot::CheckRent() {
    if (!rent || !rent->Expired()) {
        return;
    }
    // All state changes come before the event, so handlers already see the slot without its rent.
    rent.reset();
    isRentActive = false;
    isAvailable = false;
    textMark.Changed();
    Expired.Raise(*this);
}

// Replaces a rent still running instead of extending it. The check queued for the earlier rent
// then finds the new one unexpired and does nothing. The slot must be owned by a `shared_ptr`, or
// the weak pointer is empty and the queued check has no effect.
void ProductionSlot::PerformRent() {
    rent = Pharmacy::Rent(true);
    isAvailable = true;
    isRentActive = true;
    textMark.Changed();
    // Checked again when it runs out while the game runs; a slot gone by then is left alone.
    Game::AddGameProcess(rent->Ultimatum(), [slot = weak_from_this()] {
        if (const auto alive = slot.lock()) {
            alive->CheckRent();
        }
    });
    Rented.Raise(*this);
}

void ProductionSlot::CheckLock(bool lockedMedicine) {
    if (index > 2 && index != 5) {
        isLocked = lockedMedicine;
        textMark.Changed();
    }
}

std::string ProductionSlot::ToString() const {
    return "ProductionSlot(Index = " + std::to_string(index) +
           ", IsAvailable = " + (IsAvailable() ? "True" : "False") +
           ", Ultimatum = " + DateTimeText(rent ? rent->Ultimatum() : kZeroDateTime) + ")";
}

// Saves the raw `isAvailable` flag, not the result of `IsAvailable()`, so the lock and the rent
// state are restored separately. `WriteText` has to keep the same members.
Engine::JsonValue ProductionSlot::ToJson() const {
    Engine::JsonValue json = Engine::JsonValue::object();
    json["index"] = index;
    json["isAvailable"] = isAvailable;
    json["isRentRequired"] = isRentRequired;
    json["isRentActive"] = isRentActive;
    json["rent"] = rent ? rent->ToJson() : Engine::JsonValue(nullptr);
    json["isLocked"] = isLocked;
    return json;
}

void ProductionSlot::WriteText(Engine::JsonTextWriter& out) const {
    // Ties the output to this slot's mark, through which later changes flag the written text as
    // outdated.
    out.WritingFrom(textMark);
    out.OpenObject();
    out.Key("index");
    out.Value(index);
    out.Key("isAvailable");
    out.Value(isAvailable);
    out.Key("isRentRequired");
    out.Value(isRentRequired);
    out.Key("isRentActive");
    out.Value(isRentActive);
    out.Key("rent");
    if (rent) {
        rent->WriteText(out);
    } else {
        out.Null();
    }
    out.Key("isLocked");
    out.Value(isLocked);
    out.Close();
}

std::shared_ptr<ProductionSlot> ProductionSlot::FromJson(const Engine::JsonValue& json,
                                                         const std::string& path) {
    if (!json.is_object()) {
        throw std::invalid_argument(path + ": is no object");
    }
    const auto number = json.find("index");
    // The range is tested on the 64-bit value before the cast; 4294967298 would otherwise narrow
    // to 2 and pass as a slot number.
    if (number == json.end() || !number->is_number_integer() || number->get<std::int64_t>() < 0 ||
        number->get<std::int64_t>() > 5) {
        throw std::invalid_argument(path + ".index: is no slot number from 0 to 5");
    }
    const int index = static_cast<int>(number->get<std::int64_t>());
    auto slot = std::make_shared<ProductionSlot>(index, Flag(json, "isRentRequired", path));
    // Replaces the value the constructor derived from `isRentRequired`.
    slot->isAvailable = Flag(json, "isAvailable", path);
    slot->isRentActive = Flag(json, "isRentActive", path);
    slot->isLocked = Flag(json, "isLocked", path);
    const auto saved = json.find("rent");
    if (saved == json.end() || saved->is_null()) {
        // The constructor left a never-started rent here. Clearing it restores the dropped state,
        // so the next `CheckRent` does not raise `Expired` again.
        slot->rent.reset();
    } else {
        slot->rent = Pharmacy::Rent::FromJson(*saved);
    }
    return slot;
}

}  // namespace QueloHospitalMobile::Hospital::Pharmacy
