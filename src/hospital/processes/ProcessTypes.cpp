/*
 * Tells the type-tagged JSON which C++ classes a saved process list may hold, and makes the
 * listener holder known to the component registry by name.
 */
#include "hospital/processes/ProcessTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "foundation/json/JsonableTypes.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/ProcessListenersHolder.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Training.h"
#include "hospital/processes/Treatment.h"

namespace QueloHospitalMobile::Processes {

// A kind left out here cannot be saved: Processor::WriteText looks each process up by its C++ type
// and throws when it finds none.
void RegisterProcessTypes() {
    // The kinds a character's process list holds; productions live inside their medicine stack.
    Json::JsonableTypes::Register<Observation>();
    Json::JsonableTypes::Register<Treatment>();
    Json::JsonableTypes::Register<Recovery>();
    Json::JsonableTypes::Register<Training>();

    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<ProcessListenersHolder>("ProcessListenersHolder");
}

}  // namespace QueloHospitalMobile::Processes
