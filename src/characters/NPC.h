#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"

#include <memory>

namespace NonPlayerCharacter {

class NPCData;

/// A character in the scene. For now only its class-wide events, which the tower and the room
/// refreshers listen to; the characters themselves come with the characters in the scene.
class NPC : public Engine::Component {
public:
    using NPCEvent = Engine::Event<NPC&>;

    static inline NPCEvent Created, HasChanged, PathStarted, PathEnded, ActivityCollected, Attached,
        Removed, AssignStart, AssignEnd, LeaveRoom, ArrivedRoom, LeftHospital;

    /// The character's record.
    [[nodiscard]] virtual const std::shared_ptr<NPCData>& Data() const = 0;

protected:
    NPC() = default;
};

}  // namespace NonPlayerCharacter
