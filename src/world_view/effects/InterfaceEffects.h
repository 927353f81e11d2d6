#pragma once

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace Engine {
class RectTransform;
class Slider;
class Sprite;
}  // namespace Engine
namespace QueloHospitalMobile::UI {
class Spark;
}

namespace QueloHospitalMobile::Hospital::UI {

/// Ends the star burst: its animation's last event removes the effect's object (the parent of
/// the object it is on).
class StarEffect : public Engine::Component, public Engine::IAnimationEventReceiver {
public:
    void OnAnimationEnd();
    void OnAnimationEvent(std::string_view function, std::string_view argument) override;
};

/// Keeps four replaying sparks on the moving end of the slider it belongs to.
class ProgressbarEffect : public Engine::Component {
public:
    /// The rectangle whose horizontal place it follows; the slider's "panel_Effect" unless set.
    Engine::Ref<Engine::RectTransform> panel;

    [[nodiscard]] std::size_t SparkCount() const { return items.size(); }

protected:
    /// Without a slider above it, std::runtime_error "unable to evalute parent" and no sparks.
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    std::vector<Engine::Ref<QueloHospitalMobile::UI::Spark>> items;
    Engine::Ref<Engine::Slider> slider;
};

/// Fills its rectangle once with 6 to 10 slowly turning stars, unless it already has children.
class FirstGoPackageStars : public Engine::Component {
public:
    std::shared_ptr<Engine::Sprite> sparkle;
    float minSize = 12.0f;
    float maxSize = 26.0f;

    [[nodiscard]] std::size_t StarCount() const { return items.size(); }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::vector<Engine::Ref<Engine::RectTransform>> items;
};

/// Loads a scene by its place in the game's order: 0 the update check, 1 the sign-in, 2 the game.
class Navigator {
public:
    Navigator() = delete;
    /// std::invalid_argument for any other number.
    static void NavigateTo(int level);
};

/// The scene components of the world view's effects: "StarEffect", "ProgressbarEffect",
/// "FirstGoPackageStars", "SparklingUIParticles" (members "texture", "uv"), and the material
/// animations "MaterialColorAnimator",
/// "MaterialFloatAnimator", "MaterialTextureOffset" (members "curve" as keys [time, value] or
/// [time, value, in, out], "duration", "value", "animation" Loop / Ping / Once, "startRandom",
/// "playInverse", and "startValue" / "endValue" or "speed").
void RegisterEffectComponents();

}  // namespace QueloHospitalMobile::Hospital::UI
