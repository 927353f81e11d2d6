#pragma once

#include "engine/events/Event.h"
#include "world_view/PinHandler.h"
#include "world_view/handlers/CharacterProcessEvents.h"

#include <vector>

namespace NonPlayerCharacter {
class Doctor;
class DoctorData;
class NPC;
class NPCData;
}  // namespace NonPlayerCharacter

namespace QueloHospitalMobile::Processes {
class ICollectable;
}

namespace QueloHospitalMobile::Hospital::UI {

/// The pins over a doctor: an exhausted doctor's break pin sends him to a break room; during the
/// rest activity pins shorten it, and the enclosed pin collects the rested doctor.
class DoctorPinHandler final : public PinHandler {
public:
    /// Binds the handler to its doctor (once; the same doctor again changes nothing).
    void Setup(NonPlayerCharacter::Doctor* doctor);
    void Bind(Engine::Component& owner) override;
    [[nodiscard]] Owners Owner() const override { return Owners::Doctor; }
    [[nodiscard]] NonPlayerCharacter::NPCData* Record() const override;
    /// Shows the break pin when the doctor, in a room that is no break room and not queued for
    /// one, needs a rest.
    void SpawnRequiredPin();

    [[nodiscard]] NonPlayerCharacter::Doctor* Doctor() const { return doctor; }

protected:
    void OnDestroy() override;
    void Click() override;
    void CustomizeSpawnedPin(PinTypes kind) override;
    void ListenTo(Orvane::Modules::Processes::Process& process, bool listen) override;
    void ListenToNPCs() override {}

private:
    void OnAttachedToHolder(NonPlayerCharacter::NPCData& record);
    void OnAttachedToRoom(NonPlayerCharacter::NPC& character);
    void OnActivityEnded(Orvane::Modules::Processes::Process& process);
    void OnActivityCollected(Orvane::Modules::Processes::Process& process);
    void OnProcessStart(Orvane::Modules::Processes::Process& process);
    void OnProcessEnd(Orvane::Modules::Processes::Process& process);
    void SendToRest();

    NonPlayerCharacter::Doctor* doctor = nullptr;
    bool isListening = false;
    std::vector<Engine::Connection> recordConnections;
    Engine::Connection attached;
    CharacterProcessEvents events;
};

}  // namespace QueloHospitalMobile::Hospital::UI
