#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace Engine {

class Graphic;

/// An on/off control; its check mark graphic is shown while it is on.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;
    /// Path from this object to the check mark, for scene files.
    std::string checkMarkPath;

    [[nodiscard]] bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    [[nodiscard]] Graphic* CheckMark() const { return graphic.Get(); }
    void SetCheckMark(Graphic* value);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnCreate() override;

private:
    void ShowCheckMark() const;

    Ref<Graphic> graphic;
    bool isOn = false;
};

}  // namespace Engine
