/*
 * Tracks whether a control is pressed and interactable and puts the matching sprite on its target
 * image. The setters and pointer handlers change their state and then call RefreshState, which
 * picks the sprite afresh from the current flags.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Engine {

void Selectable::SetInteractable(bool value) {
    interactable = value;
    RefreshState();
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetSceneObject());
}

void Selectable::SetTargetGraphic(Image* image) {
    targetGraphic = image;
    RefreshState();
}

Image* Selectable::TargetGraphic() const {
    if (Image* set = targetGraphic.Get()) {
        return set;
    }
    return GetComponent<Image>();
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != 0 || !IsInteractable()) {
        return;
    }
    pressed = true;
    RefreshState();
}

// Clears the press whatever the button or the interactable state, so a control switched off while
// held does not stay pressed.
void Selectable::OnPointerUp(PointerEventData& /*data*/) {
    pressed = false;
    RefreshState();
}

void Selectable::OnDisable() {
    pressed = false;
    RefreshState();
}

void Selectable::RefreshState() {
    Image* image = TargetGraphic();
    if (image == nullptr) {
        return;
    }
    if (!normalSprite && image->GetSprite()) {
        normalSprite = image->GetSprite();  // the sprite set in the scene is the normal one
    }
    // Compared in place: a sprite is copied (its count touched) only when the image changes.
    const std::shared_ptr<Sprite>* wanted = &normalSprite;
    // Disabled wins over pressed. A state whose sprite is unset falls through to the next choice,
    // down to the normal sprite.
    if (disabledSprite && !IsInteractable()) {
        wanted = &disabledSprite;
    } else if (pressed && pressedSprite) {
        wanted = &pressedSprite;
    }
    if (*wanted && image->GetSprite() != *wanted) {
        image->SetSprite(*wanted);
    }
}

}  // namespace Engine
