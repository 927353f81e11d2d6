#include "aux_modules/styles/StyleBehaviour.h"

#include "aux_modules/styles/IStyleModule.h"
#include "engine/core/SceneObject.h"
#include "foundation/modules/Core/ModuleManager.h"

#include <exception>

namespace Orvane::Modules::Styles {

void StyleBehaviour::RefreshStyle() {
    // Asked each time rather than kept: a module unregistered since would be gone.
    IStyleModule* styler = Core::ModuleManager::GetModule<IStyleModule>();
    if (styler == nullptr || StyleName == "default") {
        return;
    }
    try {
        styler->ApplyStyleOnSceneObject(StyleName, GetSceneObject(), false);
    } catch (const std::exception&) {
        // A missing sheet or style leaves the object as it is.
    }
}

}  // namespace Orvane::Modules::Styles
