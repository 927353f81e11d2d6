#pragma once

#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The states of an animator and the ways between them, as read from "Animations/<name>".
///
/// File format (JSON):
///   { "defaultState": "Idle",
///     "parameters": [ {"name": "Open", "type": "trigger"}, {"name": "Shown", "type": "bool"} ],
///     "states": [ {"name": "Idle", "speed": 1, "clip": { "length": 0.5, "loop": false,
///                  "curves": [ {"path": "panel_Window", "property": "scale.x",
///                               "keys": [[0, 0], [0.5, 1, 2, 0]]} ],
///                  "events": [ {"time": 0.5, "function": "OnTransitionEvent",
///                               "argument": "InEnd"} ] } } ],
///     "transitions": [ {"from": "*", "to": "Open", "trigger": "Open"},
///                      {"from": "Open", "to": "Idle", "exitTime": true},
///                      {"from": "Idle", "to": "Shown", "bool": "Shown", "value": true} ] }
/// A key is [time, value] (slopes from its neighbours) or [time, value, in slope, out slope].
/// Properties: "position.x", "position.y", "scale.x", "scale.y", "scale.z", "rotation.z",
/// "alpha".
class AnimatorController {
public:
    enum class ParameterType { Trigger, Bool };

    struct State {
        std::string name;
        float speed = 1.0f;
        AnimationClip clip;
    };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Trigger;
    };
    struct Transition {
        int from = -1;  // -1: from any state
        int to = 0;
        int parameter = -1;  // -1: none
        bool value = true;   // the bool a bool condition wants
        /// Taken when the clip of `from` has played to its end.
        bool exitTime = false;
    };

    [[nodiscard]] static std::shared_ptr<const AnimatorController> Parse(std::string_view text,
                                                                         std::string_view source);
    /// Through the resources; nullptr (logged as an error) when missing or broken.
    [[nodiscard]] static std::shared_ptr<const AnimatorController> Load(std::string_view path);

    [[nodiscard]] int FindState(std::string_view name) const;
    [[nodiscard]] int FindParameter(std::string_view name) const;

    std::vector<State> states;
    std::vector<Parameter> parameters;
    std::vector<Transition> transitions;
    int defaultState = 0;
};

}  // namespace Engine
