#pragma once

#include "foundation/Currencies.h"

#include <string>

namespace QueloHospitalMobile::Core {

/// The game's own analytics events: credited store purchases, hard currency spent and paid room
/// swaps, each with the player's user id and level, sent to the platform's analytics service and,
/// while `log` is set, written to the log.
class TrackingHandler {
public:
    /// The event names sent.
    enum class Events { Purchased = 0, PurchasedSale = 1, SpendHardCurrency = 2, SwappedRoom = 3 };

    static TrackingHandler& Instance();

    /// Every event is also written to the log (from the start).
    static inline bool log = true;

    void Initialize() { initialized = true; }
    [[nodiscard]] bool IsInitialized() const { return initialized; }

    /// A credited purchase: `PurchasedSale` for an id ending in "sale" (any letter case),
    /// otherwise `Purchased`.
    void Track(const std::string& package);
    /// Hard currency spent, with the reason given to the price.
    void Track(const std::string& action, float value);

    /// A swap of two rooms: what it cost and the swap count after it.
    struct SwappedRoom {
        int value = 0;
        Currencies currency = Currencies::SoftCurrency;
        int count = 0;
    };
    /// A paid swap; `amount` is the swap count after the swap, reported as the swaps made before
    /// it ("TotalAmount" = amount - 1).
    void TrackSwappedRoom(int value, Currencies currency, int amount);
    /// The last swap reported and how many were.
    [[nodiscard]] const SwappedRoom& LastSwappedRoom() const { return lastSwappedRoom; }
    [[nodiscard]] int SwappedRooms() const { return swappedRooms; }

private:
    bool initialized = false;
    SwappedRoom lastSwappedRoom;
    int swappedRooms = 0;
};

}  // namespace QueloHospitalMobile::Core
