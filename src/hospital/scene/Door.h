#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace NonPlayerCharacter {
class NPC;
}
namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}

/// The doors of a room (or the lobby's main and side doors): a door opens for the first
/// character passing through it and closes once the last of them has arrived.
class Door final : public Engine::Component {
public:
    /// One door: its animator triggers and the characters passing through it now. Copies share
    /// the one list.
    struct DoorInfo {
        std::string Open;
        std::string Close;
        std::shared_ptr<std::vector<Engine::Ref<NonPlayerCharacter::NPC>>> moving =
            std::make_shared<std::vector<Engine::Ref<NonPlayerCharacter::NPC>>>();
    };

    /// Binds the room and listens to the characters' walks; the doors come from the room's kind
    /// and side.
    void Setup(QueloHospitalMobile::Hospital::HospitalRoom* room);
    /// The door a character passes: a room's only door (an empty one when it has none); in the
    /// lobby the main door for one arriving from outside, the side door otherwise.
    [[nodiscard]] DoorInfo GetDoorForNPC(NonPlayerCharacter::NPC& npc, bool wasInLobby) const;
    /// A character of the room starts through its door (a doctor never opens a lobby door).
    void LeaveRoom(NonPlayerCharacter::NPC& npc, bool wasInLobby);
    void Open(const std::string& triggerName);
    void Close(const std::string& triggerName);

    [[nodiscard]] const std::vector<DoorInfo>& Doors() const { return doors; }
    [[nodiscard]] QueloHospitalMobile::Hospital::HospitalRoom* Room() const { return room.Get(); }

private:
    void OnArrived(NonPlayerCharacter::NPC& npc);
    void DropDestroyed();

    std::vector<DoorInfo> doors;
    Engine::Ref<QueloHospitalMobile::Hospital::HospitalRoom> room;
};
