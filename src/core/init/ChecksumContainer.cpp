/*
 * Holds the checksum table and hands out the checker that containers test their text with.
 * Decrypting this container passes its text to the registered checker module and sets a class-wide
 * flag. Until then Checker returns null, and AreAllValid fails as soon as one container is listed.
 */
#include "core/init/ChecksumContainer.h"

#include "engine/reset/ResetList.h"
#include "foundation/modules/Core/ModuleManager.h"

#include <algorithm>

namespace QueloHospitalMobile::Container {

using Orvane::Modules::ChecksumChecker::IChecksumCheckerModule;

bool ChecksumContainer::hasChecker = false;

ChecksumContainer& ChecksumContainer::Instance() {
    static Engine::Single<ChecksumContainer> instance;
    return instance.Get();
}

IChecksumCheckerModule* ChecksumContainer::Checker() {
    if (!hasChecker) {
        return nullptr;
    }
    return Orvane::Modules::Core::ModuleManager::GetModule<IChecksumCheckerModule>();
}

void ChecksumContainer::Add(RawDataContainer* container) {
    if (container != nullptr &&
        std::find(toCheck.begin(), toCheck.end(), container) == toCheck.end()) {
        toCheck.push_back(container);
    }
}

bool ChecksumContainer::AreAllValid() const {
    auto* checker = Checker();
    return std::all_of(toCheck.begin(), toCheck.end(), [checker](RawDataContainer* c) {
        return checker != nullptr && checker->CheckString(c->Name(), c->Loaded());
    });
}

void ChecksumContainer::InitializeAfterDecrypt() {
    // Once the table is loaded and its module is still registered, another decryption stops here
    // and does not load it again.
    if (Checker() != nullptr) {
        return;
    }
    auto* module = Orvane::Modules::Core::ModuleManager::GetModule<IChecksumCheckerModule>();
    if (module == nullptr) {
        throw ChecksumContainerException("Unable to find IChecksumCheckerModule!");
    }
    module->InitializeFromJson(RawData());
    // Set only after InitializeFromJson returns, so if that throws, Checker stays null and a later
    // decryption can try again.
    hasChecker = true;
    EnableInitialisation();
}

}  // namespace QueloHospitalMobile::Container
