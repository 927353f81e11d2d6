#pragma once

#include "foundation/Currencies.h"

#include <string>

namespace QueloHospitalMobile::Core {

/// Analytics of purchases and progress. For now it only marks itself initialised.
class TrackingHandler {
public:
    static TrackingHandler& Instance();

    void Initialize() { initialized = true; }
    [[nodiscard]] bool IsInitialized() const { return initialized; }
    void Track(const std::string& action, float value) {
        (void)action;
        (void)value;
    }

    /// A swap of two rooms: what it cost and the swap count after it.
    struct SwappedRoom {
        int value = 0;
        Currencies currency = Currencies::SoftCurrency;
        int count = 0;
    };
    /// Reports a swap; for now it is only kept (the last one and how many were reported).
    void TrackSwappedRoom(int value, Currencies currency, int count) {
        lastSwappedRoom = SwappedRoom{value, currency, count};
        ++swappedRooms;
    }
    [[nodiscard]] const SwappedRoom& LastSwappedRoom() const { return lastSwappedRoom; }
    [[nodiscard]] int SwappedRooms() const { return swappedRooms; }

private:
    bool initialized = false;
    SwappedRoom lastSwappedRoom;
    int swappedRooms = 0;
};

}  // namespace QueloHospitalMobile::Core
