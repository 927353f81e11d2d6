#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>

namespace QueloHospitalMobile::Hospital::Enviroment {

/// The scenery around the tower; its direct children by name.
class Environment final : public Engine::Component {
public:
    /// Switches the child "statue" on or off; std::out_of_range when there is none.
    void SetStatueActive(bool active);
    [[nodiscard]] Engine::SceneObject* Find(const std::string& name) const;

protected:
    /// Every direct child by its name; std::invalid_argument for a name used twice.
    void OnCreate() override;

private:
    std::map<std::string, Engine::Ref<Engine::SceneObject>, std::less<>> objects;
};

/// A cloud drifting sideways over local x -1 ... 1 by a fixed step per frame (its parent's scale
/// makes the distance), bobbing a little; past 1 it starts again at -1 with a new speed.
class Cloud final : public Engine::Component {
public:
    /// Draws a new speed between 0.0001 and 0.0005 local units per frame.
    void SetSpeed();
    [[nodiscard]] float Speed() const { return speed; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float speed = 0.0f;
    float startY = 0.0f;
};

}  // namespace QueloHospitalMobile::Hospital::Enviroment
