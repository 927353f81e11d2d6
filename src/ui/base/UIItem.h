#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class RectTransform;
}

namespace QueloHospitalMobile::UI {

/// The base of every interface widget, a scene component of its own kind: it is never made by
/// itself, only as one of the widgets derived from it. A widget that overrides the creation step
/// calls UIItem::OnCreate() first, so what every widget does on creation runs for all of them.
class UIItem : public Engine::Component {
public:
    ~UIItem() override = 0;

    /// The widget's rectangle, or none when its object has a plain transform.
    [[nodiscard]] Engine::RectTransform* RectTransform() const;
    /// The rectangle's size. A side of 0 on an object with an aspect-ratio fitter that derives
    /// it from the other side is derived from that side's own size (when both are 0, both are 0).
    [[nodiscard]] float Width() const;
    [[nodiscard]] float Height() const;
    /// The rectangle's anchored position (0 without a rectangle).
    [[nodiscard]] Engine::Vector2 Position() const;
    void SetPosition(Engine::Vector2 value);
    [[nodiscard]] Engine::Vector3 Scale() const;
    void SetScale(Engine::Vector3 value);

    /// Set by lists on the row they last scrolled into view.
    [[nodiscard]] bool IsFocused() const { return isFocused; }
    void SetIsFocused(bool value) { isFocused = value; }

    /// Gives every graphic below the widget the overlay material (adding the overlay component
    /// to its object when it has none).
    void RefreshMaterials();

protected:
    UIItem() = default;
    /// Does nothing in the base.
    void OnCreate() override;

private:
    bool isFocused = false;
    mutable Engine::Ref<Engine::RectTransform> rect;
};

}  // namespace QueloHospitalMobile::UI
