#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <string>

namespace Engine {
class Material;
}

namespace Orvane::Packages::MaterialAnimations {

enum class AnimationType { Loop = 0, Ping = 1, Once = 2 };

/// Animates one property of a material over time along a curve: once, in a loop or back and
/// forth, optionally from a random point and optionally backwards; the end is signalled once.
class BaseAnimator : public Engine::Component {
public:
    Engine::AnimationCurve Curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float Duration = 1.0f;
    std::string Value;
    bool StartRandom = false;
    AnimationType TypeOfAnimation = AnimationType::Loop;
    float CurrentTimer = 0.0f;
    bool AnimationFinished = false;
    bool PlayInverse = false;
    /// Raised once, when the sample first reaches its end.
    Engine::Event<> EventAnimationFinished;

    /// Clears the end and starts the timer again.
    void Reset();
    /// The curve's value at the current progress (wrapping the timer for loops); 0 for a zero
    /// duration; std::out_of_range for a type outside the enumeration.
    [[nodiscard]] virtual float GetSample(float time);
    virtual void Sample(float sample) = 0;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

/// A material animator: works on the given material, or on its own copy of the material of the
/// renderer on its object (destroyed with it).
class MaterialAnimator : public BaseAnimator {
public:
    std::shared_ptr<Engine::Material> TheMaterial;
    bool UsesSharedMaterial = true;

protected:
    /// Without a material and a renderer: std::runtime_error, nothing animated.
    void OnCreate() override;
    void OnDestroy() override;
};

class MaterialColorAnimator final : public MaterialAnimator {
public:
    Engine::Color StartValue;
    Engine::Color EndValue;
    void Sample(float sample) override;
};

class MaterialFloatAnimator final : public MaterialAnimator {
public:
    float StartValue = 0.0f;
    float EndValue = 1.0f;
    void Sample(float sample) override;
};

class MaterialTextureOffset final : public MaterialAnimator {
public:
    Engine::Vector2 Speed;
    void Sample(float sample) override;
};

}  // namespace Orvane::Packages::MaterialAnimations
