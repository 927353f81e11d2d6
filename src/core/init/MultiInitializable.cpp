/*
 * Initialises the children in list order and combines their states into one flag.
 */
#include "core/init/MultiInitializable.h"

#include "engine/log/Log.h"

#include <exception>

namespace QueloHospitalMobile::Core {

void MultiInitializable::Initialize() {
    if (isInitialized || !CanBeInitialized()) {
        return;
    }
    // Starts as true, so an empty list counts as initialised; a child that is merely not ready
    // clears it without stopping the pass.
    isInitialized = true;
    for (IInitializable* child : toInitialize) {
        try {
            child->Initialize();
            isInitialized = isInitialized && child->IsInitialized();
        } catch (const std::exception& e) {
            isInitialized = false;
            Engine::Log::Exception(e);
            return;
        }
    }
}

}  // namespace QueloHospitalMobile::Core
