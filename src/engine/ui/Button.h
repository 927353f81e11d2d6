#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

/// A pressable control. A tap on it is always taken by it, also when it is not interactable
/// (then nothing happens), so the tap never reaches what lies behind.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    /// What a tap does, for code and tests.
    void Press();
};

}  // namespace Engine
