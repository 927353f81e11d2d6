/*
 * Fills the component registry with pairs of name and type, so that a scene file or template can
 * ask for a component by name. The interface toolkit's parts go in first, then the core's own, the
 * prefab holder's and finally those of the component list.
 */
#include "core/controller/CoreComponents.h"

#include "core/config/ConfigRequest.h"
#include "core/config/ConfigSelection.h"
#include "core/connection/TimeRequest.h"
#include "core/controller/GameController.h"
#include "core/controller/StartUpList.h"
#include "core/input/CameraControl.h"
#include "core/input/RaycastHandler.h"
#include "core/language/LanguageRefresher.h"
#include "core/resources/UIOverlay.h"
#include "core/startup/GooglePlayController.h"
#include "core/startup/RemoteSettingsController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "foundation/GPSPUI.h"
#include "foundation/PrefabHolder.h"

namespace QueloHospitalMobile {

void RegisterCoreComponents() {
    // The game's scenes are built of the interface toolkit's parts too.
    Engine::RegisterUiComponents();
    auto& registry = Engine::ComponentRegistry::Instance();
    // The string is the key that scene files use, and it carries no namespace. It is independent
    // of the C++ name, so renaming a class must leave it as it is.
    registry.Register<GameController>("GameController");
    registry.Register<Events::RaycastHandler>("RaycastHandler");
    registry.Register<Events::CameraControl>("CameraControl");
    registry.Register<Core::TimeRequest>("TimeRequest");
    registry.Register<Language::LanguageRefresher>("LanguageRefresher");
    registry.Register<Core::ConfigRequest>("ConfigRequest");
    registry.Register<ConfigSelection>("ConfigSelection");
    registry.Register<RemoteSettingsController>("RemoteSettingsController");
    registry.Register<GooglePlayServices::GooglePlayController>("GooglePlayController");
    registry.Register<UI::GPSPUI>("GPSPUI");
    registry.Register<UIOverlay>("UIOverlay");
    PrefabHolder::Register();
    // A subsystem adds its components through its entry in that list, not here.
    for (ComponentRegistration entry : ComponentList()) {
        entry();
    }
}

}  // namespace QueloHospitalMobile
