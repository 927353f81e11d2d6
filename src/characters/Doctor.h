#pragma once

#include "engine/events/Event.h"

#include <typeindex>

namespace NonPlayerCharacter {

/// The doctor in the scene. So far only its class-wide events; the character itself comes with
/// the characters' behaviour.
class Doctor {
public:
    /// (process type) A doctor's recovery was collected; the argument is the recovery's type.
    using ProcessCallback = Engine::Event<std::type_index>;
    static inline ProcessCallback Recovered;

    /// Forgets the class-wide events' handlers (teardown).
    static void ResetClassState() { Recovered.Clear(); }
};

}  // namespace NonPlayerCharacter
