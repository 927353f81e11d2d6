/*
 * Opens and closes a room's doors as NPCs pass, by sending animator triggers and playing a sound.
 * Setup picks the doors from the room's record and listens to events that cover every NPC.
 * LeaveRoom adds an NPC of this room to a door's `moving` list and opens the door for the first
 * one; OnArrived takes it out and closes the door after the last. GetDoorForNPC returns a copy of
 * the door, but the copy shares its list with the entry in `doors`.
 */
#include "hospital/scene/Door.h"

#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "core/sound/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/scene/HospitalRoom.h"

#include <algorithm>

using NonPlayerCharacter::NPC;

void Door::Setup(QueloHospitalMobile::Hospital::HospitalRoom* value) {
    const bool again = room.Get() != nullptr;
    room = Engine::Ref<QueloHospitalMobile::Hospital::HospitalRoom>(value);
    doors.clear();
    if (value == nullptr || !value->Data()) {
        return;
    }
    const auto& record = *value->Data();
    if (record.IsLobby()) {
        // GetDoorForNPC picks by position: the main door must stay at 0 and the side door at 1.
        doors.push_back({"MainOpen", "MainClose"});
        doors.push_back({"SideOpen", "SideClose"});
    } else if (record.IsLeft()) {
        doors.push_back({"Left", "Close"});
    } else if (record.IsRight()) {
        doors.push_back({"Right", "Close"});
    }
    if (again) {
        return;
    }
    Listen(NPC::ArrivedRoom, [this](NPC& npc) {
        if (IsActiveAndEnabled()) {
            OnArrived(npc);
        }
    });
    Listen(NPC::Attached, [this](NPC& npc) {
        if (IsActiveAndEnabled()) {
            LeaveRoom(npc, false);
        }
    });
    Listen(NPC::LeaveRoom, [this](NPC& npc) {
        if (IsActiveAndEnabled()) {
            LeaveRoom(npc, true);
        }
    });
}

Door::DoorInfo Door::GetDoorForNPC(NPC& npc, bool wasInLobby) const {
    const auto* target = room.Get();
    if (target == nullptr || !target->Data() || !target->Data()->IsLobby()) {
        return doors.empty() ? DoorInfo{} : doors.front();
    }
    const bool inLobby = npc.HasData() && npc.Data()->Holder() != nullptr &&
                         npc.Data()->Holder() == target->Holder();
    // In the lobby, an NPC newly attached to it uses the main door; one that is leaving uses the
    // side door.
    return !wasInLobby && inLobby ? doors.at(0) : doors.at(1);
}

void Door::DropDestroyed() {
    for (const DoorInfo& door : doors) {
        // A destroyed NPC never arrives, and its entry would keep the list from becoming empty and
        // the door from closing.
        std::erase_if(*door.moving, [](const Engine::Ref<NPC>& npc) { return !npc; });
    }
}

void Door::LeaveRoom(NPC& npc, bool wasInLobby) {
    DropDestroyed();
    auto* target = room.Get();
    if (target == nullptr || target->Holder() == nullptr || !npc.HasData() ||
        !target->Holder()->Contains(*npc.Data())) {
        return;
    }
    const DoorInfo door = GetDoorForNPC(npc, wasInLobby);
    const Engine::Ref<NPC> ref(&npc);
    if (std::find(door.moving->begin(), door.moving->end(), ref) != door.moving->end()) {
        return;
    }
    if (target->Data()->IsLobby() && npc.Data()->IsDoctor()) {
        return;
    }
    door.moving->push_back(ref);
    // Two NPCs in a row give one opening: the first makes the size 1, the second 2. As they arrive
    // it falls to 1 and then 0, when OnArrived closes the door.
    if (door.moving->size() == 1 && !door.Open.empty()) {
        Open(door.Open);
    }
}

void Door::OnArrived(NPC& npc) {
    DropDestroyed();
    const Engine::Ref<NPC> ref(&npc);
    for (const DoorInfo& door : doors) {
        const auto at = std::find(door.moving->begin(), door.moving->end(), ref);
        if (at == door.moving->end()) {
            continue;
        }
        door.moving->erase(at);
        if (door.moving->empty()) {
            Close(door.Close);
        }
    }
}

void Door::Open(const std::string& triggerName) {
    if (auto* animator = GetSceneObject().GetComponent<Engine::Animator>()) {
        animator->SetTrigger(triggerName);
    }
    if (auto* sound = SoundManager::TryInstance()) {
        // Only the lobby's main door has the lobby sound; its side door sounds like a room door.
        sound->InvokeSound(triggerName == "MainOpen" ? SoundManager::Sounds::LobbyDoorOpen
                                                     : SoundManager::Sounds::DoorOpen);
    }
}

void Door::Close(const std::string& triggerName) {
    if (auto* animator = GetSceneObject().GetComponent<Engine::Animator>()) {
        animator->SetTrigger(triggerName);
    }
    if (auto* sound = SoundManager::TryInstance()) {
        sound->InvokeSound(triggerName == "MainClose" ? SoundManager::Sounds::LobbyDoorClose
                                                      : SoundManager::Sounds::DoorClose);
    }
}
