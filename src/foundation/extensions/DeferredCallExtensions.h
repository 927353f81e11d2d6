#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineWaits.h"

#include <functional>
#include <tuple>
#include <utility>

namespace Orvane::Extensions {

/// One of the waits a routine can await.
template <class Wait>
concept RoutineWait = requires(Engine::Routine::promise_type& promise, Wait wait) {
    promise.await_transform(std::move(wait));
};

/// Runs an action later on the frame loop of a component: at the end of the current frame, or
/// after a given wait. The routine belongs to the component, so when it is disabled or destroyed
/// first the action never runs.
class DeferredCallExtensions {
public:
    DeferredCallExtensions() = delete;

    static Engine::RoutineHandle CallAfterOneFrame(Engine::Component& component,
                                                   std::function<void()> action) {
        return component.StartRoutine(
            CallAfterOneFrameRoutine(WhileAlive(component, std::move(action))));
    }

    template <class T>
    static Engine::RoutineHandle CallAfterOneFrame(Engine::Component& component,
                                                   std::function<void(T)> action, T argument) {
        return CallAfterOneFrame(component, [action = std::move(action),
                                             argument = std::move(argument)] { action(argument); });
    }

    /// Any callable with its argument list, invoked with those arguments.
    template <class F, class... Args>
    requires std::is_invocable_v<F&, Args&...>
    static Engine::RoutineHandle CallAfterOneFrame(Engine::Component& component, F callable,
                                                   Args... arguments) {
        return CallAfterOneFrame(component, Bind(std::move(callable), std::move(arguments)...));
    }

    /// Waits for `wait` (one of the engine's waits) instead of the end of the frame.
    template <class Wait, class F, class... Args>
    requires RoutineWait<Wait> && std::is_invocable_v<F&, Args&...>
    static Engine::RoutineHandle CallAfterOneFrame(Engine::Component& component, Wait wait,
                                                   F callable, Args... arguments) {
        return component.StartRoutine(CallAfterInstructionRoutine(
            std::move(wait),
            WhileAlive(component, Bind(std::move(callable), std::move(arguments)...))));
    }

    /// The routines behind the calls, not started.
    static Engine::Routine CallAfterOneFrameRoutine(std::function<void()> action) {
        co_await Engine::WaitForEndOfFrame{};
        action();
    }

    template <class Wait>
    static Engine::Routine CallAfterInstructionRoutine(Wait wait, std::function<void()> action) {
        co_await std::move(wait);
        action();
    }

private:
    // A routine may still be resumed in the frame its component is destroyed in; the action must
    // not run then.
    static std::function<void()> WhileAlive(Engine::Component& component,
                                            std::function<void()> action) {
        return [owner = Engine::Ref<Engine::Component>(&component), action = std::move(action)] {
            if (owner) {
                action();
            }
        };
    }

    template <class F, class... Args>
    static std::function<void()> Bind(F callable, Args... arguments) {
        return [callable = std::move(callable),
                arguments = std::make_tuple(std::move(arguments)...)]() mutable {
            std::apply(callable, arguments);
        };
    }
};

}  // namespace Orvane::Extensions
