/*
 * Each frame a running timer becomes a progress value, a curve shapes it, and a subclass writes
 * the result into one material property. OnCreate settles the material and the starting time
 * before updates begin. The animation type decides whether the timer wraps, swings back or holds
 * at its end. The end is judged by the curve's value, not by the time passed.
 */
#include "world_view/effects/MaterialAnimations.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Orvane::Packages::MaterialAnimations {

void BaseAnimator::Reset() {
    AnimationFinished = false;
    CurrentTimer = 0.0f;
}

void BaseAnimator::OnCreate() {
    if (StartRandom) {
        CurrentTimer = Engine::Random::Value() * Duration;
    }
}

// The argument is ignored: CurrentTimer is read, and Loop and Ping store the wrapped time back
// into it. With Ping and Duration 2, a timer of 7 wraps to 3 and gives 1 - (3 - 2) / 2 = 0.5,
// halfway back.
float BaseAnimator::GetSample(float /*time*/) {
    if (std::fabs(Duration) < std::numeric_limits<float>::min()) {
        return 0.0f;
    }
    float progress = 0.0f;
    switch (TypeOfAnimation) {
        case AnimationType::Loop:
            CurrentTimer = std::fmod(CurrentTimer, Duration);
            progress = CurrentTimer / Duration;
            break;
        case AnimationType::Ping:
            CurrentTimer = std::fmod(CurrentTimer, 2.0f * Duration);
            progress = CurrentTimer < Duration ? CurrentTimer / Duration
                                               : 1.0f - (CurrentTimer - Duration) / Duration;
            break;
        case AnimationType::Once:
            progress = std::clamp(CurrentTimer / Duration, 0.0f, 1.0f);
            break;
        default:
            throw std::out_of_range("TypeOfAnimation");
    }
    return Curve.Evaluate(PlayInverse ? 1.0f - progress : progress);
}

void BaseAnimator::OnUpdate() {
    const float sample = GetSample(CurrentTimer);
    Sample(sample);
    CurrentTimer += Engine::Time::DeltaTime();
    const bool atEnd = PlayInverse ? sample <= 0.0f : sample >= 1.0f;
    // The flag is set before the event goes out, so a handler that calls Reset leaves it cleared
    // for the next run.
    if (atEnd && !AnimationFinished) {
        AnimationFinished = true;
        EventAnimationFinished.Raise();
    }
}

void MaterialAnimator::OnCreate() {
    if (!TheMaterial) {
        auto* renderer = GetSceneObject().GetComponent<Engine::MeshRenderer>();
        if (renderer == nullptr) {
            throw std::runtime_error(
                "You have no material assigned to material animator but there is also no "
                "renderer component on the gameObject!");
        }
        // Copying keeps the animation from changing other renderers that share this material.
        const auto& shared = renderer->GetMaterial();
        TheMaterial = shared ? std::make_shared<Engine::Material>(*shared)
                             : std::make_shared<Engine::Material>();
        renderer->SetMaterial(TheMaterial);
        UsesSharedMaterial = false;
    }
    BaseAnimator::OnCreate();
    // Shows the starting state before the first update. This is a plain 0 or 1, so neither the
    // curve nor a random start affects it yet.
    Sample(PlayInverse ? 1.0f : 0.0f);
}

void MaterialAnimator::OnDestroy() {
    if (!UsesSharedMaterial) {
        TheMaterial.reset();
    }
}

void MaterialColorAnimator::Sample(float sample) {
    if (!TheMaterial) {
        return;
    }
    const float t = std::clamp(sample, 0.0f, 1.0f);
    const Engine::Color c(StartValue.r + (EndValue.r - StartValue.r) * t,
                          StartValue.g + (EndValue.g - StartValue.g) * t,
                          StartValue.b + (EndValue.b - StartValue.b) * t,
                          StartValue.a + (EndValue.a - StartValue.a) * t);
    TheMaterial->SetColor(Value, c);
}

void MaterialFloatAnimator::Sample(float sample) {
    if (!TheMaterial) {
        return;
    }
    // Not clamped, unlike the colour: a sample of 1.5 between 2 and 6 gives 8.
    TheMaterial->SetFloat(Value, StartValue + (EndValue - StartValue) * sample);
}

void MaterialTextureOffset::Sample(float sample) {
    if (!TheMaterial) {
        return;
    }
    TheMaterial->SetMainTextureOffset({Speed.x * sample, Speed.y * sample});
}

}  // namespace Orvane::Packages::MaterialAnimations
