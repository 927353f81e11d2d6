#pragma once

#include "engine/core/Component.h"

namespace Engine {

/// Fades and gates a whole branch of the interface: alphas multiply down the tree, and the
/// interactable and blocks-raycasts flags are ANDed with those of the groups above (up to a
/// group that ignores its parents).
class CanvasGroup final : public Component {
public:
    [[nodiscard]] float Alpha() const { return alpha; }
    /// Kept within 0..1.
    void SetAlpha(float value);
    [[nodiscard]] bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    [[nodiscard]] bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    [[nodiscard]] bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

    /// Product of the alphas of the enabled groups on `object` and above.
    [[nodiscard]] static float EffectiveAlpha(const SceneObject& object);
    [[nodiscard]] static bool AllowsInteraction(const SceneObject& object);
    [[nodiscard]] static bool AllowsRaycasts(const SceneObject& object);

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace Engine
