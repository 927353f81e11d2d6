/*
 * Finds the named parts of a room widget in its object tree and keeps the small rules those
 * widgets share. Find and FindObject both go through Below and report a miss once per call, then
 * hand back null, so callers must be ready for a missing part. The remaining helpers turn a
 * transform, fetch or add a canvas group, read a saved switch and work out a share. TapHolds keeps
 * the two reasons for letting taps pass as separate flags.
 */
#include "world_view/widgets/WidgetParts.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"

#include <vector>

namespace QueloHospitalMobile::Hospital::UI::WidgetParts {

namespace {

// Checks the direct children first, then searches each child's subtree in order, so a shallow
// match wins over a deeper one below the same parent. A child with the right name but no T does
// not end the search: later siblings and its own descendants are still tried.
template <class T>
T* Below(const Engine::SceneObject& object, std::string_view name) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Engine::SceneObject& child = object.GetChild(i);
        if (child.Name() == name) {
            // A SceneObject is the node itself and not a component on it, so the name alone
            // decides here.
            if constexpr (std::is_same_v<T, Engine::SceneObject>) {
                return &child;
            } else if (T* found = child.GetComponent<T>()) {
                return found;
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (T* found = Below<T>(object.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void ReportMissing(const Engine::Component& widget, std::string_view child) {
    std::string name = widget.GetSceneObject().Name();
    // Cuts the name from "(Clone)" on, so "TreatmentPanel(Clone)" is logged as "TreatmentPanel",
    // the template to look in.
    if (const auto clone = name.find("(Clone)"); clone != std::string::npos) {
        name.erase(clone);
    }
    Engine::Log::Error("[" + name + " lacks its child \"" + std::string(child) + "\"]");
}

template <class T>
T* Find(const Engine::Component& widget, std::string_view child) {
    T* found = Below<T>(widget.GetSceneObject(), child);
    if (found == nullptr) {
        ReportMissing(widget, child);
    }
    return found;
}

// The body of Find is in this source file, so other files can link only against the types
// instantiated here. Looking up a further component type needs its own line.
template Engine::Image* Find<Engine::Image>(const Engine::Component&, std::string_view);
template Engine::Text* Find<Engine::Text>(const Engine::Component&, std::string_view);
template Engine::Slider* Find<Engine::Slider>(const Engine::Component&, std::string_view);
template Engine::Button* Find<Engine::Button>(const Engine::Component&, std::string_view);
template Engine::Transform* Find<Engine::Transform>(const Engine::Component&, std::string_view);

Engine::SceneObject* FindObject(const Engine::Component& widget, std::string_view child) {
    Engine::SceneObject* found = Below<Engine::SceneObject>(widget.GetSceneObject(), child);
    if (found == nullptr) {
        ReportMissing(widget, child);
    }
    return found;
}

void Turn(Engine::Transform& transform, float degrees) {
    // Multiplying on the right turns about the transform's own axis. The turn adds to the present
    // rotation: two calls with 180 bring it back to where it began.
    transform.SetLocalRotation(transform.LocalRotation() *
                               Engine::Quaternion::Euler({0.0f, degrees, 0.0f}));
}

Engine::CanvasGroup& GroupOf(Engine::Component& widget) {
    auto* group = widget.GetSceneObject().GetComponent<Engine::CanvasGroup>();
    return group != nullptr ? *group : widget.GetSceneObject().AddComponent<Engine::CanvasGroup>();
}

Engine::CanvasGroup& GroupOf(Engine::Component& widget, KeptComponent<Engine::CanvasGroup>& kept) {
    if (Engine::CanvasGroup* group = kept.Of(widget)) {
        return *group;
    }
    return GroupOf(widget);
}

bool SavedFlag(const std::string& key) {
    auto* store = SaveHandler::Module();
    return store != nullptr && store->Get<bool>(key, false);
}

// The result is not clamped: 30 of 120 gives 0.25, but 150 of 120 gives 1.25.
float Share(float remaining, float duration) {
    return duration > 0.0f ? remaining / duration : 0.0f;
}

void TapHolds::CabinetOpened(const Engine::Component& cabinet) {
    if (ownRoom != nullptr) {
        // Walks from the cabinet's object up through its parents. Meeting the own room returns
        // without touching cabinetOpen, so a hold already set stays set.
        for (const Engine::SceneObject* node = &cabinet.GetSceneObject(); node != nullptr;
             node = node->Parent()) {
            if (node == ownRoom) {
                return;
            }
        }
    }
    cabinetOpen = true;
}

}  // namespace QueloHospitalMobile::Hospital::UI::WidgetParts
