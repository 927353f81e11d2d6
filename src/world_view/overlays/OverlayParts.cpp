/*
 * Helpers shared by the overlay widgets for copying templates, reporting missing children and
 * turning objects; they keep no state between calls.
 */
#include "world_view/overlays/OverlayParts.h"

#include "core/resources/PrefabResources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"

namespace QueloHospitalMobile::Hospital::UI::Overlays {

namespace {

constexpr std::string_view kClone = "(Clone)";

}  // namespace

std::string WithoutClone(std::string name) {
    // Removes the first occurrence wherever it stands: "icon(Clone)" becomes "icon", and a name
    // without the suffix comes back unchanged.
    if (const auto at = name.find(kClone); at != std::string::npos) {
        name.erase(at, kClone.size());
    }
    return name;
}

Engine::SceneObject* Add(std::string_view path, Engine::SceneObject& parent) {
    const Engine::Template prefab = PrefabResources::Instance().Get(path);
    // Tested before copying, so callers must be ready for null.
    if (!prefab.Valid()) {
        return nullptr;
    }
    Engine::SceneObject& copy = Engine::Instantiate(prefab, &parent);
    copy.SetName(WithoutClone(copy.Name()));
    return &copy;
}

void Missing(const Engine::Component& widget, std::string_view widgetName, std::string_view child) {
    Engine::Log::Error(std::string(widgetName) + ": the template \"" +
                       widget.GetSceneObject().Name() + "\" has no \"" + std::string(child) + "\"");
}

void TurnY(Engine::SceneObject& object, float degrees) {
    Engine::Transform& transform = object.GetTransform();
    // The turn is multiplied onto the present rotation, so calls add up: 180 followed by -180
    // restores the start.
    transform.SetLocalRotation(transform.LocalRotation() *
                               Engine::Quaternion::Euler({0.0f, degrees, 0.0f}));
}

}  // namespace QueloHospitalMobile::Hospital::UI::Overlays
