/*
 * Passes error messages to the engine's log, so the template header needs no log include.
 */
#include "foundation/StateMachine.h"

#include "engine/log/Log.h"

namespace StateMachineDetail {

void LogError(const std::string& message) {
    Engine::Log::Error(message);
}

}  // namespace StateMachineDetail
