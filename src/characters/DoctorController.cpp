#include "characters/DoctorController.h"

#include "foundation/modules/SaveLoad/SaveHandler.h"

namespace NonPlayerCharacter {

DoctorController& DoctorController::Instance() {
    static DoctorController instance;
    return instance;
}

void DoctorController::Load() {
    if (isLoaded) {
        return;
    }
    if (auto* store = SaveHandler::Module()) {
        record = store->Get<std::string>("DoctorController", std::string());
    }
    isLoaded = true;
}

}  // namespace NonPlayerCharacter
