#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "ui/base/UIItem.h"
#include "world_view/RoomOverlays.h"

namespace Engine {
class Image;
class SceneObject;
}  // namespace Engine

namespace QueloHospitalMobile::Hospital::UI {

/// The overlay of an empty floor side: an add icon ("img_Add", hidden during assign mode), the
/// new-content hint ("panel_NewContent") while a level-up has unlocked rooms to build, and during
/// build mode an overlay ("panel_PatientFit") pulsing between white and light blue.
class RoomPlaceholder final : public QueloHospitalMobile::UI::UIItem,
                              public IRoomBound,
                              public INewContentHint {
public:
    static const Engine::Color lightblueColor;
    static const Engine::Color enabledColor;

    void Setup(HospitalRoom* value) override { room = value; }
    void SetHint(bool active) override;
    [[nodiscard]] bool HintShown() const override { return hintShown; }
    void ShowIcon();
    void HideIcon();
    void OnEnabled();
    void OnDisabled();

    [[nodiscard]] bool IsPulsing() const { return isEnabled; }
    [[nodiscard]] Engine::Image* Overlay() const;
    [[nodiscard]] Engine::Image* Icon() const;
    [[nodiscard]] Engine::Color DesiredColor() const { return desiredColor; }
    [[nodiscard]] HospitalRoom* BoundRoom() const { return room; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::Ref<Engine::Image> overlay;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::SceneObject> hint;
    Engine::Color desiredColor = enabledColor;
    HospitalRoom* room = nullptr;
    bool isEnabled = false;
    bool hintShown = false;
};

}  // namespace QueloHospitalMobile::Hospital::UI
