#pragma once

#include "foundation/EnumTraits.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace StateMachineDetail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

/// States and keys that can be "none": pointers and optionals.
template <class T>
constexpr bool kNullable = std::is_pointer_v<T> || IsOptional<T>::value;

template <class T>
bool IsNone(const T& value) {
    if constexpr (std::is_pointer_v<T>) {
        return value == nullptr;
    } else if constexpr (IsOptional<T>::value) {
        return !value.has_value();
    } else {
        return false;
    }
}

/// How a state or key is written in messages: an enumeration value by its name, a text as itself.
template <class T>
std::string Describe(const T& value) {
    if constexpr (NamedEnum<T>) {
        const auto name = EnumName(value);
        return name.empty() ? std::to_string(static_cast<long long>(value)) : std::string(name);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? Describe(*value) : std::string("null");
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

/// Writes the "start state has no transitions" error to the engine's log.
void LogError(const std::string& message);

}  // namespace StateMachineDetail

/// A table-driven state machine: performing a key leads along the one transition that leaves the
/// current state with that key and runs its actions. Main thread only.
template <class T1, class T2>
class StateMachine {
public:
    class StateMachineException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class TransitionException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// An action run when a transition is taken. Copies of one action are the same action, so it
    /// can be removed again; each action made from a callable is a new one.
    class Action {
    public:
        template <class F>
        requires std::is_invocable_v<F&> &&(!std::is_same_v<std::decay_t<F>, Action>)
            Action(F&& f)  // NOLINT(google-explicit-constructor): actions are passed as lambdas
            : fn(std::make_shared<std::function<void()>>(std::forward<F>(f))) {}

        void operator()() const { (*fn)(); }
        bool operator==(const Action& other) const { return fn == other.fn; }

    private:
        std::shared_ptr<std::function<void()>> fn;
    };

    template <class U1, class U2>
    class Transition {
    public:
        Transition(U1 from, U2 key, U1 to, std::vector<Action> actions = {})
            : From(std::move(from)),
              Key(std::move(key)),
              To(std::move(to)),
              trigger(std::move(actions)) {
            if (StateMachineDetail::IsNone(From)) {
                throw TransitionException("From must not be null!");
            }
            if (StateMachineDetail::IsNone(To)) {
                throw TransitionException("To must not be null!");
            }
        }

        void AddEvent(Action action) { trigger.push_back(std::move(action)); }

        /// Removes the last occurrence of `action`.
        void RemoveEvent(const Action& action) {
            for (auto it = trigger.rbegin(); it != trigger.rend(); ++it) {
                if (*it == action) {
                    trigger.erase(std::next(it).base());
                    return;
                }
            }
        }

        void ClearEvents() { trigger.clear(); }

        /// Runs the actions in the order they were added.
        /// Runs the actions as they stand when it starts (one that adds or removes actions
        /// changes only later triggers).
        void Trigger() const {
            if (trigger.size() == 1) {
                const Action only = trigger.front();  // a walk's every step: no list copied
                only();
                return;
            }
            const std::vector<Action> snapshot = trigger;
            for (const Action& action : snapshot) {
                action();
            }
        }

        [[nodiscard]] std::size_t EventCount() const { return trigger.size(); }

        bool operator==(const Transition& other) const {
            return From == other.From && To == other.To && Key == other.Key;
        }

        U1 From;
        U2 Key;
        U1 To;

    private:
        std::vector<Action> trigger;
    };

    using TransitionType = Transition<T1, T2>;

    StateMachine() = default;

    void Start(T1 state) {
        if (StateMachineDetail::IsNone(state)) {
            throw StateMachineException("Start state must not be null!");
        }
        bool leaves = false;
        for (const auto& transition : transitions) {
            leaves = leaves || transition->From == state;
        }
        if (!leaves) {
            StateMachineDetail::LogError("The start state '" + StateMachineDetail::Describe(state) +
                                         "' has no transitions!");
        }
        CurrentState = state;
        StartState = state;
    }

    template <class... Actions>
    void AddTransition(T1 from, T2 key, T1 to, Actions&&... actions) {
        AddTransitionList(std::move(from), std::move(key), std::move(to),
                          {Action(std::forward<Actions>(actions))...});
    }

    void AddTransitionList(T1 from, T2 key, T1 to, std::vector<Action> actions) {
        if (TransitionType* existing = GetTransition(from, key, to)) {
            for (Action& action : actions) {
                existing->AddEvent(std::move(action));
            }
            return;
        }
        for (const auto& transition : transitions) {
            if (transition->From == from && transition->Key == key) {
                throw StateMachineException(
                    "There is already a transition from '" + StateMachineDetail::Describe(from) +
                    "' with key '" + StateMachineDetail::Describe(key) +
                    "'! There has to be only one possible transition for each state!");
            }
        }
        transitions.push_back(std::make_unique<TransitionType>(std::move(from), std::move(key),
                                                               std::move(to), std::move(actions)));
    }

    template <class... Actions>
    void AddTransitionEvents(const T1& from, const T2& key, const T1& to, Actions&&... actions) {
        TransitionType* transition = GetTransition(from, key, to);
        if (transition == nullptr) {
            throw StateMachineException("There is no transition (" +
                                        StateMachineDetail::Describe(from) + ", " +
                                        StateMachineDetail::Describe(key) + ", " +
                                        StateMachineDetail::Describe(to) + ") for StateMachine!");
        }
        (transition->AddEvent(Action(std::forward<Actions>(actions))), ...);
    }

    template <class... Actions>
    void AddEventsToTransitions(const T2& key, Actions&&... actions) {
        const std::vector<Action> list{Action(std::forward<Actions>(actions))...};
        for (const auto& transition : transitions) {
            if (transition->Key == key) {
                for (const Action& action : list) {
                    transition->AddEvent(action);
                }
            }
        }
    }

    void ClearAllEvents() {
        for (const auto& transition : transitions) {
            transition->ClearEvents();
        }
    }

    /// Takes the transition that leaves the current state with `key`, if any. Its actions still
    /// see the old state; an action that throws leaves the state unchanged.
    void Perform(const T2& key) {
        if (CurrentState == T1{}) {
            throw StateMachineException("StateMachine is not started yet!");
        }
        for (const auto& transition : transitions) {
            if (transition->Key == key && transition->From == CurrentState) {
                const T1 to = transition->To;
                transition->Trigger();
                CurrentState = to;
                return;
            }
        }
    }

    /// A machine with the same states and transitions but none of the actions.
    [[nodiscard]] StateMachine Copy() const {
        StateMachine copy;
        copy.StartState = StartState;
        copy.CurrentState = CurrentState;
        for (const auto& transition : transitions) {
            copy.AddTransition(transition->From, transition->Key, transition->To);
        }
        return copy;
    }

    [[nodiscard]] TransitionType* GetTransition(const T1& from, const T2& key, const T1& to) {
        for (const auto& transition : transitions) {
            if (transition->From == from && transition->Key == key && transition->To == to) {
                return transition.get();
            }
        }
        return nullptr;
    }

    [[nodiscard]] std::size_t TransitionCount() const { return transitions.size(); }

    T1 CurrentState{};
    T1 StartState{};

private:
    // Held by pointer so a transition handed out by GetTransition stays put when more are added.
    std::vector<std::unique_ptr<TransitionType>> transitions;
};
