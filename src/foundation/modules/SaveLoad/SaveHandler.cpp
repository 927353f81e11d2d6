/*
 * Finds the save store through the module manager and passes single flags to it. Without a store,
 * reads give the default and writes are dropped.
 */
#include "foundation/modules/SaveLoad/SaveHandler.h"

#include "foundation/modules/Core/ModuleManager.h"

using Orvane::Modules::Core::ModuleManager;
using Orvane::Modules::SaveLoad::ISaveLoadModule;
using Orvane::Modules::SaveLoad::SaveLoadModule;

SaveLoadModule* SaveHandler::Module() {
    // The cast gives null both for no module and for one of another class.
    return dynamic_cast<SaveLoadModule*>(ModuleManager::GetModule<ISaveLoadModule>());
}

bool SaveHandler::CreatedFirstPatient() {
    auto* store = Module();
    return store != nullptr && store->Get<bool>("CreatedFirstPatient", false);
}

void SaveHandler::SetCreatedFirstPatient(bool value) {
    if (auto* store = Module()) {
        store->Set("CreatedFirstPatient", value);
    }
}
