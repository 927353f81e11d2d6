#include "characters/NPC.h"

#include "engine/reset/ResetList.h"

namespace NonPlayerCharacter {

namespace {
const Engine::JoinReset joined([] {
    for (NPC::NPCEvent* event :
         {&NPC::Created, &NPC::HasChanged, &NPC::PathStarted, &NPC::PathEnded,
          &NPC::ActivityCollected, &NPC::Attached, &NPC::Removed, &NPC::AssignStart,
          &NPC::AssignEnd, &NPC::LeaveRoom, &NPC::ArrivedRoom, &NPC::LeftHospital}) {
        event->Clear();
    }
});
}  // namespace

}  // namespace NonPlayerCharacter
