#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "world_view/types/PinTypes.h"

namespace NonPlayerCharacter {
class NPCData;
class NPC;
}  // namespace NonPlayerCharacter

// The interface over the characters: their pins. For now each keeps what it
// was bound to and what it would show; drawing the pins and their taps' effects come with the
// world view.
namespace QueloHospitalMobile::Hospital::UI {

/// The pins over one character.
class CharacterPinHandler : public Engine::Component {
public:
    /// A shown pin was tapped (after the handler's own reaction).
    static inline Engine::Event<CharacterPinHandler&> Clicked;

    [[nodiscard]] bool IsActive() const { return active; }
    /// Shows or hides the handler's pin.
    void SetActive(bool value) { active = value; }
    /// Replaces the pin with one of that kind.
    void SpawnPin(PinTypes type) { pin = type; }
    [[nodiscard]] PinTypes Shown() const { return pin; }
    /// While a pin is shown: the tap on it (`Clicked`).
    void PerformClick() {
        if (active && pin != PinTypes::Default) {
            ++clicks;
            Clicked.Raise(*this);
        }
    }
    [[nodiscard]] int Clicks() const { return clicks; }

protected:
    bool active = true;
    PinTypes pin = PinTypes::Default;
    int clicks = 0;
};

/// A patient's pins: with no process yet, the disease pin.
class PatientPinHandler final : public CharacterPinHandler {
public:
    void Setup(NonPlayerCharacter::NPCData* value) {
        record = value;
        SpawnPin(PinTypes::Disease);
    }
    [[nodiscard]] NonPlayerCharacter::NPCData* Record() const { return record; }

private:
    NonPlayerCharacter::NPCData* record = nullptr;
};

/// A doctor's pins (break, training, recovery).
class DoctorPinHandler final : public CharacterPinHandler {
public:
    void Setup(NonPlayerCharacter::NPC* value) { doctor = value; }
    [[nodiscard]] NonPlayerCharacter::NPC* Doctor() const { return doctor; }

private:
    NonPlayerCharacter::NPC* doctor = nullptr;
};

}  // namespace QueloHospitalMobile::Hospital::UI
