#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

#include <memory>

namespace Engine {

class Image;
class Sprite;

/// Base of the controls a player presses: the interactable flag (ANDed with the canvas groups
/// above) and the sprite its target image shows when normal, pressed or disabled.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    [[nodiscard]] bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    /// Interactable here and in every canvas group above, and enabled.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] bool IsPressed() const { return pressed; }

    /// The image whose sprite follows the state; by default the image on this object.
    [[nodiscard]] Image* TargetGraphic() const;
    void SetTargetGraphic(Image* image);
    std::shared_ptr<Sprite> normalSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> disabledSprite;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void OnEnable() override { RefreshState(); }
    void OnDisable() override;
    /// Shows the sprite of the current state.
    void RefreshState();

private:
    Ref<Image> targetGraphic;
    bool interactable = true;
    bool pressed = false;
};

}  // namespace Engine
