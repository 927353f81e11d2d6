#include "world_view/overlays/ObservationRow.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "world_view/overlays/OverlayParts.h"

namespace QueloHospitalMobile::Hospital::UI {

void ObservationRow::Setup(HospitalRoom*) {
    // The places are the same on either side of a floor: a left room's overlay is turned.
    Engine::SceneObject* overlay = GetSceneObject().Parent();
    if (overlay == nullptr) {
        return;
    }
    for (const auto& [name, place] : places) {
        Engine::SceneObject* widget = overlay->FindChild(name);
        auto* rect = widget != nullptr ? widget->GetComponent<Engine::RectTransform>() : nullptr;
        if (rect == nullptr) {
            Overlays::Missing(*this, "ObservationRow", name);
            continue;
        }
        rect->SetAnchoredPosition(place);
    }
}

}  // namespace QueloHospitalMobile::Hospital::UI
