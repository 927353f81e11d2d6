/*
 * Simulates specks in world space, so those already out do not follow the object when it moves.
 * Play resets the cycle and fires the first burst, then OnUpdate drives Step, which ages, moves
 * and removes specks before emitting new ones. All emission goes through Emit, which enforces the
 * maxParticles cap.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/RenderList.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void ParticleEmitter::OnCreate() {
    // A negative cap is raised to zero first, since casting it to an unsigned size would request
    // an enormous reservation.
    particles.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
    if (playOnAwake) {
        Play();
    }
}

void ParticleEmitter::OnEnable() {
    RenderList<ParticleEmitter>::Add(*this);
}

void ParticleEmitter::OnDisable() {
    RenderList<ParticleEmitter>::Remove(*this);
}

void ParticleEmitter::OnUpdate() {
    Step(Time::UnscaledDeltaTime());
}

void ParticleEmitter::Play() {
    particles.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
    emitting = true;
    cycleTime = 0.0f;
    emitDebt = 0.0f;
    for (int i = 0; i < burst; ++i) {
        Emit();
    }
}

void ParticleEmitter::Stop() {
    emitting = false;
}

Color ParticleEmitter::ColorAt(float age) const {
    // A lifetime of zero or less yields the end colour instead of dividing by zero.
    return Color::Lerp(startColor, endColor, lifetime > 0.0f ? age / lifetime : 1.0f);
}

void ParticleEmitter::Emit() {
    if (static_cast<int>(particles.size()) >= maxParticles) {
        return;
    }
    const Transform& t = GetTransform();
    // A direction in the cone around the object's up.
    const float tilt = Random::Range(0.0f, spread);
    const float turn = Random::Range(0.0f, 360.0f);
    // The tilt leans the up vector away from the axis, then the turn spins it around that axis; in
    // the other order the turn would do nothing.
    const Vector3 local = Quaternion::AngleAxis(turn, Vector3::Up()) *
                          (Quaternion::AngleAxis(tilt, Vector3::Forward()) * Vector3::Up());
    Particle p;
    p.position = t.Position();
    p.velocity = t.TransformDirection(local) * speed;
    particles.push_back(p);
}

void ParticleEmitter::Step(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    for (Particle& p : particles) {
        p.age += seconds;
        p.velocity.y -= gravity * seconds;
        p.position += p.velocity * seconds;
    }
    // Removing expired specks before emission frees their places under the cap in the same step.
    std::erase_if(particles, [this](const Particle& p) { return p.age >= lifetime; });
    if (!emitting) {
        return;
    }
    // Carries fractions between frames: at rate 10, a 0.25 second step adds 2.5, so two specks
    // leave and 0.5 waits. Debt is paid even when Emit refuses at the cap, so no backlog builds
    // up.
    emitDebt += rate * seconds;
    while (emitDebt >= 1.0f) {
        Emit();
        emitDebt -= 1.0f;
    }
    cycleTime += seconds;
    if (cycleTime >= duration) {
        if (looping) {
            // Keeps the overshoot so cycles do not drift: with a duration of 1, a time of 1.2
            // becomes 0.2. The floor avoids a NaN from a zero duration.
            cycleTime = std::fmod(cycleTime, std::max(duration, 1e-3f));
            for (int i = 0; i < burst; ++i) {
                Emit();
            }
        } else {
            emitting = false;
        }
    }
}

}  // namespace Engine
