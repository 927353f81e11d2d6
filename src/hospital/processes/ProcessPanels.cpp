/*
 * Shows or hides a panel's object by a saved switch, read anew on each call.
 */
#include "hospital/processes/ProcessPanels.h"

#include "engine/core/SceneObject.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"

#include <string>

namespace QueloHospitalMobile::Hospital::UI {

void ProcessPanel::RefreshPanel() {
    auto* store = SaveHandler::Module();
    // Without a module or a stored value the switch counts as off.
    const bool disabling = store != nullptr && store->Get<bool>(std::string(kDisablingKey), false);
    GetSceneObject().SetActive(!disabling);
}

}  // namespace QueloHospitalMobile::Hospital::UI
