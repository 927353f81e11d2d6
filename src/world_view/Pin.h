#pragma once

#include "engine/core/Component.h"

namespace QueloHospitalMobile::Hospital::UI {

/// The kinds of pin over patients, doctors and rooms.
enum class PinTypes {
    Default = 0,
    Disease = 1,
    Activity = 2,
    Power = 3,
    Bonus = 4,
    Enclosed = 5,
    Angry = 6,
    Video = 7,
    BuildReady = 8,
    PharmaReady = 9,
    PharmaEmpty = 10,
    CabinetReady = 11,
    Break = 12,
};

/// A pin in the world that the player taps to act.
class Pin : public Engine::Component {
public:
    [[nodiscard]] PinTypes Type() const { return type; }
    void SetType(PinTypes value) { type = value; }

private:
    PinTypes type = PinTypes::Default;
};

/// What happens when pins are tapped or collected.
class PinHandler {
public:
    PinHandler() = delete;

    /// Collects an activity pin automatically while the auto-pin booster is active; no booster
    /// can be active yet, so nothing is collected.
    static void AutoCollect(Pin& pin) { (void)pin; }
};

}  // namespace QueloHospitalMobile::Hospital::UI
