/*
 * Runs one controller state at a time and writes its clip's curve values onto the bound objects.
 * Each update goes through Step, which first tries transitions, then moves the time on, fires the
 * clip events passed and samples the curves. A state starts through Enter, which binds the targets
 * before it samples them. Event handlers can start another state in the middle of a step, so the
 * code compares `current` with the state it began with before going on. `values` runs parallel to
 * the controller's parameters and `bindings` points into its clips, so both depend on the
 * controller in use.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Engine {

void Animator::OnCreate() {
    // A controller set beforehand takes precedence over the path. If loading fails the pointer
    // stays null, and Step does nothing.
    if (!controller && !controllerPath.empty()) {
        controller = AnimatorController::Load(controllerPath);
        if (controller) {
            values.assign(controller->parameters.size(), 0);
        }
    }
}

// Parameter values survive disabling and enabling; only the state starts over. A bool that is
// still true can therefore move the animator on in its first step.
void Animator::OnEnable() {
    if (controller) {
        Enter(controller->defaultState, 0.0f);
    }
}

void Animator::OnUpdate() {
    Step(Time::DeltaTime());
}

void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    controller = std::move(value);
    values.assign(controller ? controller->parameters.size() : 0, 0);
    // The old index and the curve pointers in the bindings belong to the previous controller, so
    // both go before a new state is entered. While inactive the animator stays without a state
    // until OnEnable.
    current = -1;
    bindings.clear();
    if (controller && IsActiveAndEnabled()) {
        Enter(controller->defaultState, 0.0f);
    }
}

void Animator::Rebind() {
    // Cleared before Enter, so no trigger left from earlier can pull the animator out of the
    // default state on the next step.
    std::fill(values.begin(), values.end(), 0);
    if (controller && IsActiveAndEnabled()) {
        Enter(controller->defaultState, 0.0f);
    } else {
        current = -1;
        bindings.clear();
    }
}

bool Animator::HasState(std::string_view state) const {
    return controller && controller->FindState(state) >= 0;
}

std::string_view Animator::CurrentStateName() const {
    if (!controller || current < 0) {
        return {};
    }
    return controller->states[static_cast<std::size_t>(current)].name;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = controller ? controller->FindState(state) : -1;
    if (index < 0) {
        Log::Warning("Animator on \"" + GetSceneObject().Name() + "\" has no state \"" +
                     std::string(state) + "\".");
        return;
    }
    // Turns the fraction into seconds: 0.5 in a clip of 2 seconds starts at 1. Negative fractions
    // start at 0.
    const float length = controller->states[static_cast<std::size_t>(index)].clip.length;
    Enter(index, std::fmax(0.0f, normalizedTime) * length);
}

int Animator::Parameter(std::string_view name, AnimatorController::ParameterType type) const {
    const int index = controller ? controller->FindParameter(name) : -1;
    // A parameter of the other type counts as missing, so SetBool on a trigger logs a warning and
    // changes nothing.
    if (index < 0 || controller->parameters[static_cast<std::size_t>(index)].type != type) {
        Log::Warning("Animator on \"" + GetSceneObject().Name() + "\" has no " +
                     (type == AnimatorController::ParameterType::Trigger ? "trigger" : "bool") +
                     " \"" + std::string(name) + "\".");
        return -1;
    }
    return index;
}

void Animator::SetTrigger(std::string_view name) {
    const int i = Parameter(name, AnimatorController::ParameterType::Trigger);
    if (i >= 0) {
        values[static_cast<std::size_t>(i)] = 1;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    const int i = Parameter(name, AnimatorController::ParameterType::Trigger);
    if (i >= 0) {
        values[static_cast<std::size_t>(i)] = 0;
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    const int i = Parameter(name, AnimatorController::ParameterType::Bool);
    if (i >= 0) {
        values[static_cast<std::size_t>(i)] = value ? 1 : 0;
    }
}

bool Animator::GetBool(std::string_view name) const {
    // Looks the name up without Parameter, so there is no type check and no warning: an unknown
    // name reads as false, and a trigger reads as true while it is pending.
    const int i = controller ? controller->FindParameter(name) : -1;
    return i >= 0 && values[static_cast<std::size_t>(i)] != 0;
}

void Animator::Enter(int state, float startTime) {
    current = state;
    time = startTime;
    // Events are otherwise fired only after the start of a step's time span, so without this flag
    // an event at the state's start time would be passed over.
    freshState = true;
    ended = false;
    Bind();
    // Applies the first pose at once instead of leaving the previous state's pose until the next
    // step.
    Sample();
}

void Animator::Bind() {
    bindings.clear();
    if (current < 0) {
        return;
    }
    // The bindings store addresses of curves inside this clip. They hold because the controller is
    // const and kept alive by the shared pointer.
    const AnimationClip& clip = controller->states[static_cast<std::size_t>(current)].clip;
    bindings.reserve(clip.curves.size());
    for (const ClipCurve& c : clip.curves) {
        SceneObject* target =
            c.path.empty() ? &GetSceneObject() : GetSceneObject().FindChild(c.path);
        if (target == nullptr) {
            // A missing target costs only its own curve; the others are still bound.
            Log::Warning("Animation \"" + clip.name + "\" on \"" + GetSceneObject().Name() +
                         "\" finds no \"" + c.path + "\".");
            continue;
        }
        bindings.push_back({Ref<SceneObject>(target), &c});
    }
}

void Animator::Sample() {
    if (current < 0) {
        return;
    }
    for (const Binding& b : bindings) {
        SceneObject* target = b.target.Get();
        // The target may have gone since Bind. Its curve is skipped, and a new object of the same
        // name is picked up only by the next Bind.
        if (target == nullptr) {
            continue;
        }
        const float v = b.curve->curve.Evaluate(time);
        Transform& t = target->GetTransform();
        switch (b.curve->property) {
            case AnimatedProperty::PositionX:
            case AnimatedProperty::PositionY: {
                const bool x = b.curve->property == AnimatedProperty::PositionX;
                if (RectTransform* rt = target->GetComponent<RectTransform>()) {
                    // Reads the whole position and replaces one axis, so separate curves for x and
                    // y add up to one movement. The scale and rotation cases keep their other axes
                    // in the same way.
                    Vector2 p = rt->AnchoredPosition();
                    (x ? p.x : p.y) = v;
                    rt->SetAnchoredPosition(p);
                } else {
                    Vector3 p = t.LocalPosition();
                    (x ? p.x : p.y) = v;
                    t.SetLocalPosition(p);
                }
                break;
            }
            case AnimatedProperty::ScaleX:
            case AnimatedProperty::ScaleY:
            case AnimatedProperty::ScaleZ: {
                Vector3 s = t.LocalScale();
                (b.curve->property == AnimatedProperty::ScaleX   ? s.x
                 : b.curve->property == AnimatedProperty::ScaleY ? s.y
                                                                 : s.z) = v;
                t.SetLocalScale(s);
                break;
            }
            case AnimatedProperty::RotationZ: {
                const Vector3 e = t.LocalEulerAngles();
                t.SetLocalEulerAngles({e.x, e.y, v});
                break;
            }
            case AnimatedProperty::Alpha:
                if (CanvasGroup* g = target->GetComponent<CanvasGroup>()) {
                    g->SetAlpha(v);
                } else {
                    // Without a canvas group the alpha goes to every graphic on the target itself,
                    // not to its children, and their colours are otherwise kept.
                    for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
                        if (auto* graphic = dynamic_cast<Graphic*>(&target->GetComponentAt(i))) {
                            Color c = graphic->GetColor();
                            c.a = v;
                            graphic->SetColor(c);
                        }
                    }
                }
                break;
        }
    }
}

void Animator::Dispatch(const ClipEvent& e) {
    SceneObject& o = GetSceneObject();
    // The count is read again on each pass, so the index stays in range when a handler adds or
    // removes components.
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& c = o.GetComponentAt(i);
        auto* receiver = dynamic_cast<IAnimationEventReceiver*>(&c);
        if (receiver == nullptr || !c.IsAlive() || !c.IsActiveAndEnabled()) {
            continue;
        }
        // An exception ends only the handler that threw it; the remaining receivers and
        // EventRaised still get the event.
        try {
            receiver->OnAnimationEvent(e.function, e.argument);
        } catch (const std::exception& ex) {
            Log::Exception(ex);
        } catch (...) {
            Log::UnknownException();
        }
    }
    EventRaised.Raise(std::string_view(e.function), std::string_view(e.argument));
}

// Covers the times after `from` up to and including `to`, so consecutive steps share no event.
// With steps 0 to 0.5 and 0.5 to 1, an event at 0.5 fires in the first only. `includeFrom` adds
// the events exactly at `from`.
void Animator::FireEvents(float from, float to, bool includeFrom) {
    const int state = current;
    const auto& events = controller->states[static_cast<std::size_t>(state)].clip.events;
    for (const ClipEvent& e : events) {
        if ((e.time > from || (includeFrom && e.time == from)) && e.time <= to) {
            Dispatch(e);
            if (current != state || !IsActiveAndEnabled()) {
                return;  // a receiver moved the animator on
            }
        }
    }
}

// The order of the controller's list is the priority: the first transition whose conditions all
// hold is taken, at most one per call.
bool Animator::TryTransitions(bool clipEnded) {
    for (const auto& t : controller->transitions) {
        if (t.from >= 0 && t.from != current) {
            continue;
        }
        if (t.from < 0 && t.to == current && t.parameter >= 0 &&
            controller->parameters[static_cast<std::size_t>(t.parameter)].type ==
                AnimatorController::ParameterType::Bool) {
            continue;  // a held bool does not restart the state it leads to
        }
        // Tested before the trigger is used up, so a trigger set in mid-clip stays pending until
        // the clip ends.
        if (t.exitTime && !clipEnded) {
            continue;
        }
        if (t.parameter >= 0) {
            const auto p = static_cast<std::size_t>(t.parameter);
            const bool trigger =
                controller->parameters[p].type == AnimatorController::ParameterType::Trigger;
            // A bool condition fails when the stored value differs from the wanted one: with
            // `value` false and the parameter true, the transition is skipped.
            if (trigger ? values[p] == 0 : (values[p] != 0) != t.value) {
                continue;
            }
            if (trigger) {
                values[p] = 0;  // a trigger is used up by the transition it fires
            }
        }
        Enter(t.to, 0.0f);
        return true;
    }
    return false;
}

void Animator::Step(float deltaTime) {
    if (!controller || current < 0) {
        return;
    }
    // `ended` is still set from an earlier step here, so a finished clip can leave by an exit
    // transition whose bool or trigger is only set later.
    if (TryTransitions(ended)) {
        return;  // the new state starts on the next step
    }
    const auto& state = controller->states[static_cast<std::size_t>(current)];
    const AnimationClip& clip = state.clip;
    const float from = time;
    const bool includeFrom = freshState;
    // Cleared before any event fires, because a handler that calls Play sets it again for the new
    // state.
    freshState = false;
    time += deltaTime * state.speed * speed;
    const int playing = current;
    // The length check also keeps the loop below finite, since subtracting a length of 0 would
    // never bring the time down.
    if (clip.loop && clip.length > 0.0f) {
        // Each pass over the end wraps round and fires the events of the next pass.
        float lo = from;
        bool inclusive = includeFrom;
        // In a clip of 1 second, a step from 0.8 to 2.3 fires the events after 0.8 up to 1, then
        // those from 0 to 1, then those from 0 to 0.3, and leaves the time at 0.3.
        while (time >= clip.length && current == playing) {
            FireEvents(lo, clip.length, inclusive);
            time -= clip.length;
            lo = 0.0f;
            inclusive = true;
        }
        if (current == playing) {
            FireEvents(lo, time, inclusive);
        }
    } else {
        const float end = std::fmin(time, clip.length);
        FireEvents(from, end, includeFrom);
        if (current == playing && time >= clip.length && !ended) {
            // The time, the flag and the final pose are set before ClipEnded is raised, so
            // listeners find the clip at its end.
            time = clip.length;
            ended = true;
            Sample();
            ClipEnded.Raise(std::string_view(state.name));
            if (current == playing) {
                // Exit transitions get their chance in the same step, unless a listener has
                // already changed the state.
                TryTransitions(true);
            }
            return;
        }
        // Steps after the end come through here too. The time stays at the clip's length, so the
        // last pose is held and no event fires twice.
        time = std::fmin(time, clip.length);
    }
    if (current == playing) {
        Sample();
    }
}

}  // namespace Engine
