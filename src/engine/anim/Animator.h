#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Plays the states of an animator controller on its object and the objects below it.
/// One state plays at a time: playing another cuts over at once, and enabling the animator
/// starts its default state again from the beginning. Triggers and bools move it along the
/// controller's transitions; clip events call the receivers on its object.
class Animator final : public Component {
public:
    /// The resource path of the controller ("Animations/Dialog"), loaded when first created.
    std::string controllerPath;

    [[nodiscard]] const std::shared_ptr<const AnimatorController>& Controller() const {
        return controller;
    }
    /// Starts the default state.
    void SetController(std::shared_ptr<const AnimatorController> value);

    /// Cuts over to a state, `normalizedTime` 0..1 into its clip. Unknown names are logged.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    [[nodiscard]] bool HasState(std::string_view state) const;
    /// The playing state's name, empty when none plays.
    [[nodiscard]] std::string_view CurrentStateName() const;
    /// Seconds played in the current state.
    [[nodiscard]] float StateTime() const { return time; }
    [[nodiscard]] bool IsInState(std::string_view state) const {
        return CurrentStateName() == state;
    }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    [[nodiscard]] bool GetBool(std::string_view name) const;

    /// Multiplies the speed of every state.
    [[nodiscard]] float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    /// Back to the start: every trigger and bool cleared, and, while enabled, the default state
    /// from its beginning with its targets found again below the object, so objects created since
    /// the state began are animated too.
    void Rebind();

    /// Advances the current state; the frame's update calls it with the frame time.
    void Step(float deltaTime);

    /// A clip event passed (function, argument), after the receivers on the object heard it.
    Event<std::string_view, std::string_view> EventRaised;
    /// The clip of a state that does not loop reached its end (the state's name).
    Event<std::string_view> ClipEnded;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    struct Binding {
        Ref<SceneObject> target;
        const ClipCurve* curve = nullptr;
    };

    void Enter(int state, float startTime);
    void Bind();
    void Sample();
    void FireEvents(float from, float to, bool includeFrom);
    void Dispatch(const ClipEvent& e);
    bool TryTransitions(bool clipEnded);
    [[nodiscard]] int Parameter(std::string_view name,
                                AnimatorController::ParameterType type) const;

    std::shared_ptr<const AnimatorController> controller;
    std::vector<Binding> bindings;
    std::vector<char> values;  // one per parameter: a set trigger or a true bool
    int current = -1;
    float time = 0.0f;
    float speed = 1.0f;
    bool freshState = false;  // events at the state's start time are still due
    bool ended = false;       // a one-shot clip has reported its end
};

}  // namespace Engine
