/*
 * Runs the loading overlay: creation claims the single instance and finds the images and text by
 * object name, and each update then turns both images. A part that is not found is skipped later.
 */
#include "foundation/GPSPUI.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"

namespace QueloHospitalMobile::UI {

GPSPUI* GPSPUI::instance = nullptr;

void GPSPUI::ShineRotation::Rotate() const {
    if (auto* transform = toRotate.Get()) {
        // Multiplying on the right turns the image about its own axis. The step is per update, not
        // per second, so 600 updates turn it by 60 degrees at any frame rate.
        transform->SetLocalRotation(transform->LocalRotation() *
                                    Engine::Quaternion::Euler(0.0f, 0.0f, speed));
    }
}

void GPSPUI::OnCreate() {
    if (instance != nullptr && instance != this) {
        // A second overlay removes its whole object and returns before looking up any parts,
        // leaving the first one registered.
        Engine::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    auto* corona =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(this, "img_Corona");
    auto* spinner =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(this, "img_Loading");
    shine = ShineRotation(corona != nullptr ? &corona->GetSceneObject().GetTransform() : nullptr);
    loading =
        ShineRotation(spinner != nullptr ? &spinner->GetSceneObject().GetTransform() : nullptr);
    loadingState = Engine::Ref<Engine::Text>(
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(this, "txt_Loading"));
}

void GPSPUI::OnUpdate() {
    // The two images turn while the overlay waits for the games service.
    shine.Rotate();
    loading.Rotate();
}

void GPSPUI::OnDestroy() {
    // Only the registered overlay clears the pointer, so destroying a duplicate does not
    // unregister the first.
    if (instance == this) {
        instance = nullptr;
    }
}

void GPSPUI::SetLoadingState(const std::string& str) {
    if (auto* text = loadingState.Get()) {
        text->SetText(str);
    }
}

}  // namespace QueloHospitalMobile::UI
