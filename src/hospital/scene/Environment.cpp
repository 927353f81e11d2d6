/*
 * Indexes the scenery's direct children by name once, at creation, so that lookups and the statue
 * switch need no search through the scene; each cloud moves itself a little every frame.
 */
#include "hospital/scene/Environment.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

#include <cmath>
#include <stdexcept>

namespace QueloHospitalMobile::Hospital::Enviroment {

void Environment::OnCreate() {
    const Engine::SceneObject& self = GetSceneObject();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        Engine::SceneObject& child = self.GetChild(i);
        if (!objects.emplace(child.Name(), Engine::Ref<Engine::SceneObject>(&child)).second) {
            throw std::invalid_argument("The scenery has two objects named " + child.Name());
        }
    }
}

// An unknown name gives null here, whereas SetStatueActive throws for a missing statue.
Engine::SceneObject* Environment::Find(const std::string& name) const {
    const auto it = objects.find(name);
    return it != objects.end() ? it->second.Get() : nullptr;
}

void Environment::SetStatueActive(bool active) {
    Engine::SceneObject* statue = objects.at("statue").Get();
    if (statue != nullptr) {
        statue->SetActive(active);
    }
}

void Cloud::SetSpeed() {
    speed = Engine::Random::Range(0.0001f, 0.0005f);
}

void Cloud::OnStart() {
    startY = GetTransform().LocalPosition().y;
    SetSpeed();
}

void Cloud::OnUpdate() {
    auto& transform = GetTransform();
    const Engine::Vector3 at = transform.LocalPosition();
    float x = at.x;
    // The speed changes only at this wrap: at 0.0005 a crossing of 2 units takes about 4000
    // frames, at 0.0001 about 20000.
    if (x > 1.0f) {
        SetSpeed();
        x = -1.0f;
    }
    // The height is worked out from startY, not from the current y, so the bobbing stays within
    // 0.003 of it and never adds up.
    transform.SetLocalPosition(Engine::Vector3(
        x + speed, startY + static_cast<float>(std::sin(Engine::Time::GameTime())) * 0.003f, at.z));
}

}  // namespace QueloHospitalMobile::Hospital::Enviroment
