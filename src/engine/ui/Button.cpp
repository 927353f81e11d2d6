/*
 * Invokes onClick for clicks of button 0 and for direct Press calls, while interactable.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != 0) {
        return;
    }
    Press();
}

void Button::Press() {
    if (!IsInteractable()) {
        return;
    }
    onClick.Invoke();
}

}  // namespace Engine
