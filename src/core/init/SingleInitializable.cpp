/*
 * Runs TryToInitialize until it first succeeds; any std::exception reaches the caller as a
 * std::runtime_error that keeps only the message.
 */
#include "core/init/SingleInitializable.h"

#include <exception>
#include <stdexcept>

namespace QueloHospitalMobile::Core {

void SingleInitializable::Initialize() {
    if (isInitialized || !CanBeInitialized()) {
        return;
    }
    try {
        TryToInitialize();
        isInitialized = true;
    } catch (const std::exception& e) {
        isInitialized = false;
        throw std::runtime_error(e.what());
    }
}

}  // namespace QueloHospitalMobile::Core
