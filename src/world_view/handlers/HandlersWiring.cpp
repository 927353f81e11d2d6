/*
 * Registers the pin handlers and the thought bubble as components under their names, and plugs
 * bubble creation into the character code. That code holds a function hook taking a plain int for
 * the type. RegisterPinHandlers fills the hook, and the joined reset callback sets it back to
 * null, so it has to be filled again after a reset.
 */
#include "world_view/handlers/HandlersWiring.h"

#include "characters/NPC.h"
#include "core/game/GameWiring.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/reset/ResetList.h"
#include "world_view/handlers/DoctorPinHandler.h"
#include "world_view/handlers/NPCThoughtbubble.h"
#include "world_view/handlers/PatientPinHandler.h"
#include "world_view/handlers/RoomPinHandler.h"

namespace QueloHospitalMobile {

namespace {
const Engine::JoinReset joined([] { NonPlayerCharacter::NPC::Thoughtbubbles::Create = nullptr; });
}  // namespace

void RegisterPinHandlerComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<Hospital::UI::PatientPinHandler>("PatientPinHandler");
    registry.Register<Hospital::UI::DoctorPinHandler>("DoctorPinHandler");
    registry.Register<Hospital::UI::RoomPinHandler>("RoomPinHandler");
    registry.Register<Hospital::UI::NPCThoughtbubble>("NPCThoughtbubble");
}

void RegisterPinHandlers(GameWiring&) {
    // The int is cast without a range check, so callers must pass a value of ThoughtbubbleTypes.
    NonPlayerCharacter::NPC::Thoughtbubbles::Create = [](NonPlayerCharacter::NPC& character,
                                                         int type) {
        (void)Hospital::UI::NPCThoughtbubble::Create(
            character, static_cast<Hospital::UI::ThoughtbubbleTypes>(type));
    };
}

}  // namespace QueloHospitalMobile
