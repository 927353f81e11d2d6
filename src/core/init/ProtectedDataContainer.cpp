/*
 * Takes a protected text from loading through decryption and checking, keeping the loaded and the
 * readable text side by side.
 */
#include "core/init/ProtectedDataContainer.h"

#include "core/init/ChecksumContainer.h"
#include "engine/log/Log.h"

namespace QueloHospitalMobile::Container {

void ProtectedDataContainer::SetLoaded(std::string text) {
    // Loading the same text again keeps the decrypted state, so finished work is not repeated.
    if (text == encrypted) {
        return;
    }
    encrypted = std::move(text);
    isDecrypted = false;
    canBeDecrypted = true;
}

void ProtectedDataContainer::SetRawData(std::string text) {
    decrypted = std::move(text);
    EnableInitialisation();
}

void ProtectedDataContainer::Decrypt() {
    SetRawData(encrypted);
    // Set before the hook runs, so InitializeAfterDecrypt already sees the container as decrypted,
    // and it stays so if the hook throws.
    isDecrypted = true;
    Engine::Log::Info("Decrypted: " + Name());
    InitializeAfterDecrypt();
}

void ProtectedDataContainer::Check() {
    auto* checker = ChecksumContainer::Checker();
    if (checker == nullptr) {
        Engine::Log::Warning("No checksum table to check " + Name() + " against");
        isValid = false;
    } else {
        isValid = checker->CheckString(Name(), encrypted);
    }
    EnableInitialisation();
    hasBeenChecked = true;
}

}  // namespace QueloHospitalMobile::Container
