#pragma once

#include "core/price/Price.h"
#include "engine/events/Event.h"
#include "engine/json/Json.h"
#include "engine/json/JsonTextWriter.h"
#include "engine/time/Clock.h"

#include <memory>
#include <optional>
#include <string>

namespace QueloHospitalMobile::Hospital::Pharmacy {

/// A rental period of a pharmacy's production slot: when it runs out.
class Rent {
public:
    /// With `start`, runs `Duration()` seconds from now; without, was never started.
    explicit Rent(bool start);

    /// The rent length in seconds: the constant "RentSlotsPharma", read once per run.
    [[nodiscard]] static int Duration();
    /// Forgets the length read (tests and a new game).
    static void ResetDuration();

    [[nodiscard]] Engine::UtcTime Ultimatum() const { return ultimatum; }
    /// Never started, or the end is not later than now.
    [[nodiscard]] bool Expired() const;
    [[nodiscard]] std::string ToString() const;

    /// {"ultimatumString": the end as date-time text}.
    [[nodiscard]] Engine::JsonValue ToJson() const;
    /// The same saved form written as text.
    void WriteText(Engine::JsonTextWriter& out) const;
    /// An empty or unreadable text reads as a rent that was never started (expired); an
    /// unreadable one is logged.
    [[nodiscard]] static Rent FromJson(const Engine::JsonValue& json);

private:
    void SetUltimatum(Engine::UtcTime value);

    Engine::UtcTime ultimatum;
    /// The end as it is saved, made when it is set: a save writes it without formatting it.
    std::string ultimatumText;
};

/// One of a pharmacy's six production slots: free (0 and 1), rented for hard currency for a
/// while (2 and 5), or locked while the pharmacy still has medicines of rooms the player cannot
/// build yet (3 and 4).
class ProductionSlot final : public std::enable_shared_from_this<ProductionSlot> {
public:
    using ProductionSlotCallback = Engine::Event<ProductionSlot&>;

    ProductionSlot(int index, bool requiresRent);
    ProductionSlot(const ProductionSlot&) = delete;
    ProductionSlot& operator=(const ProductionSlot&) = delete;

    /// A rent began; a rent ran out.
    ProductionSlotCallback Rented;
    ProductionSlotCallback Expired;

    [[nodiscard]] int Index() const { return index; }
    [[nodiscard]] bool IsRentRequired() const { return isRentRequired; }
    [[nodiscard]] bool IsRentActive() const { return isRentActive; }
    [[nodiscard]] bool IsLocked() const { return isLocked; }
    /// The current or last rental period; none after a rent ran out.
    [[nodiscard]] const std::optional<Pharmacy::Rent>& Rent() const { return rent; }
    /// Needs no rent or is rented, and is not locked.
    [[nodiscard]] bool IsAvailable() const;
    /// The rent price in hard currency: "RentPharmacySlotBasePrice" raised by
    /// "RentPharmacySlotIncreasePrice" for each number above 2; the same object every time.
    [[nodiscard]] ::Price& Price();

    /// A rent that ran out is dropped (`Expired`); a slot never rented counts as run out once.
    void CheckRent();
    /// Starts a new rent (`Rented`) and checks it again when it runs out while the game runs.
    void PerformRent();
    /// Slots 3 and 4 follow the locked-medicine test; others do not change.
    void CheckLock(bool lockedMedicine);
    void SetLocked(bool locked) {
        isLocked = locked;
        textMark.Changed();
    }

    [[nodiscard]] std::string ToString() const;

    /// "index", "isAvailable", "isRentRequired", "isRentActive", "rent" (null when dropped),
    /// "isLocked".
    [[nodiscard]] Engine::JsonValue ToJson() const;
    /// The same saved form written as text.
    void WriteText(Engine::JsonTextWriter& out) const;
    /// Reads a saved slot; fails naming the member under `path` that has the wrong type or an
    /// index outside 0 to 5.
    [[nodiscard]] static std::shared_ptr<ProductionSlot> FromJson(const Engine::JsonValue& json,
                                                                  const std::string& path);

private:
    int index;
    bool isAvailable;
    bool isRentRequired;
    bool isRentActive = false;
    std::optional<Pharmacy::Rent> rent;
    std::optional<::Price> price;
    bool isLocked = false;
    /// Marks the texts the slot was written into changed when a saved member does.
    mutable Engine::JsonTextMark textMark;
};

}  // namespace QueloHospitalMobile::Hospital::Pharmacy
