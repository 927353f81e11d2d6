#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Engine {

/// A small burst or stream of coloured specks for effects. Specks leave the object's position in a
/// cone around its up direction, fade from the start to the end colour, and are drawn as squares
/// facing the camera. Runs on unscaled time, so effects play on while the game is paused.
class ParticleEmitter : public Component {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
    };

    // Settings; change them before Play.
    float duration = 1.0f;    // seconds of emission per cycle
    bool looping = false;     // start a new cycle when one ends
    bool playOnAwake = true;  // start when the object is first active
    float rate = 10.0f;       // specks per second while emitting
    int burst = 0;            // specks at the start of each cycle
    float lifetime = 1.0f;    // seconds a speck lives
    float speed = 1.0f;       // world units per second
    float spread = 30.0f;     // half-angle of the cone in degrees
    float size = 0.2f;        // world units
    float gravity = 0.0f;     // downward pull, world units per second squared
    Color startColor = Color::White();
    Color endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    int maxParticles = 64;

    void Play();
    /// Stops emitting; specks already out live their lifetime.
    void Stop();
    /// Emitting, or specks still alive.
    [[nodiscard]] bool IsAlive() const { return emitting || !particles.empty(); }
    [[nodiscard]] bool IsEmitting() const { return emitting; }
    [[nodiscard]] const std::vector<Particle>& Particles() const { return particles; }
    /// The colour of a speck of that age.
    [[nodiscard]] Color ColorAt(float age) const;

    /// Advances by `seconds`; the frame's update calls it with the unscaled frame time.
    void Step(float seconds);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Emit();

    std::vector<Particle> particles;
    bool emitting = false;
    float cycleTime = 0.0f;
    float emitDebt = 0.0f;
};

}  // namespace Engine
