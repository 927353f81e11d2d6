/*
 * Holds an on/off flag, flips it on a click with button 0 while interactable, and shows it by
 * enabling or disabling the check mark graphic.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace Engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) {
        return;
    }
    isOn = value;
    // Updated before the event, so listeners find the mark already in its new state.
    ShowCheckMark();
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowCheckMark();
}

void Toggle::SetCheckMark(Graphic* value) {
    graphic = value;
    ShowCheckMark();
}

void Toggle::ShowCheckMark() const {
    if (Graphic* g = graphic.Get()) {
        g->SetEnabled(isOn);
    }
}

void Toggle::OnCreate() {
    if (!checkMarkPath.empty()) {
        if (SceneObject* o = GetSceneObject().FindChild(checkMarkPath)) {
            SetCheckMark(o->GetComponent<Graphic>());
        }
    }
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button == 0 && IsInteractable()) {
        SetIsOn(!isOn);
    }
}

}  // namespace Engine
