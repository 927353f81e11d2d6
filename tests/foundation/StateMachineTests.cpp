/*
 * Checks a state machine whose transitions are looked up by current state and key, each with a
 * list of actions. Most tests take a prepared machine, start it in a state, perform keys and then
 * look at the current state and at what the actions recorded. Start has to come before Perform,
 * and an action runs while the old state is still current. Wrong use throws, and the messages are
 * compared in full. The tests use an enum whose names are supplied here, because the messages
 * contain them.
 */
#include "engine/log/LogCapture.h"
#include "foundation/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Default is the zero value, which the machine treats as not started; real poses begin at 1.
enum class Pose { Default = 0, Walk = 1, Sit = 2, Stand = 3 };

}  // namespace

// A specialisation has to be in the namespace of its template, so the unnamed namespace is closed
// before it and opened again after it. It must also come before the first use of the machine with
// Pose.
template <>
struct EnumTraits<Pose> {
    static constexpr std::string_view FullName = "Pose";
    static constexpr std::array<std::pair<Pose, std::string_view>, 4> Values{
        {{Pose::Default, "Default"},
         {Pose::Walk, "Walk"},
         {Pose::Sit, "Sit"},
         {Pose::Stand, "Stand"}}};
};

namespace {

using Machine = StateMachine<Pose, std::string>;

// Turns an exception into its text so that failures can be listed in a table. The fixed text at
// the end makes a row fail when nothing was thrown.
template <class F>
std::string FailureOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no failure)";
}

// The machine is returned without being started, which some tests depend on. No transition leaves
// Default, and "stand" is used from both Walk and Sit.
Machine Walker() {
    Machine machine;
    machine.AddTransition(Pose::Stand, "walk", Pose::Walk);
    machine.AddTransition(Pose::Walk, "sit", Pose::Sit);
    machine.AddTransition(Pose::Walk, "stand", Pose::Stand);
    machine.AddTransition(Pose::Sit, "stand", Pose::Stand);
    return machine;
}

TEST(StateMachine, PerformFollowsTheOneTransitionPerKey) {
    Machine machine = Walker();
    machine.Start(Pose::Stand);
    machine.Perform("sit");  // no transition from Stand with "sit": nothing happens
    EXPECT_EQ(machine.CurrentState, Pose::Stand);
    machine.Perform("walk");
    EXPECT_EQ(machine.CurrentState, Pose::Walk);
    machine.Perform("sit");
    EXPECT_EQ(machine.CurrentState, Pose::Sit);
    // Start sets both states, but Perform moves only the current one.
    EXPECT_EQ(machine.StartState, Pose::Stand);
}

TEST(StateMachine, ActionsSeeTheOldStateAndRunInOrder) {
    Machine machine = Walker();
    std::vector<std::string> seen;
    // The action records the state it sees: "Stand" and not "Walk", because the state changes
    // after the actions have run.
    machine.AddTransitionEvents(Pose::Stand, "walk", Pose::Walk, [&] {
        seen.push_back("first in " + std::string(EnumName(machine.CurrentState)));
    });
    // This attaches the action by key alone, so it goes to both "stand" transitions; the run below
    // uses the one from Walk.
    machine.AddEventsToTransitions("stand", [&] { seen.push_back("standing"); });
    machine.Start(Pose::Stand);
    machine.Perform("walk");
    machine.Perform("stand");
    EXPECT_EQ(seen, (std::vector<std::string>{"first in Stand", "standing"}));
}

TEST(StateMachine, SameTransitionTwiceKeepsOneAndAddsActions) {
    Machine machine;
    int calls = 0;
    machine.AddTransition(Pose::Walk, "sit", Pose::Sit, [&] { ++calls; });
    machine.AddTransition(Pose::Walk, "sit", Pose::Sit, [&] { calls += 10; });
    EXPECT_EQ(machine.TransitionCount(), 1u);
    machine.Start(Pose::Walk);
    machine.Perform("sit");
    // Both actions run on one Perform, 1 + 10 = 11. Keeping only the first would give 1, and only
    // the second 10.
    EXPECT_EQ(calls, 11);
}

TEST(StateMachine, SelfTransitionRunsActionsAndKeepsState) {
    Machine machine;
    int calls = 0;
    machine.AddTransition(Pose::Stand, "stand", Pose::Stand, [&] { ++calls; });
    machine.Start(Pose::Stand);
    machine.Perform("stand");
    // Staying in the same state still counts as a transition, so the action must run.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(machine.CurrentState, Pose::Stand);
}

TEST(StateMachine, FailureMessages_Table) {
    struct Case {
        std::string message;
        std::string expected;
    };
    const std::vector<Case> cases{
        {FailureOf([] {
             Machine m = Walker();
             // "sit" already leads from Walk to Sit. The same start and key with another target
             // would make the next state ambiguous, so it is refused.
             m.AddTransition(Pose::Walk, "sit", Pose::Stand);
         }),
         "There is already a transition from 'Walk' with key 'sit'! There has to be only one "
         "possible transition for each state!"},
        {FailureOf([] {
             Machine m = Walker();
             // Actions can only be added to an existing transition, and all three parts have to
             // match.
             m.AddTransitionEvents(Pose::Sit, "walk", Pose::Walk, [] {});
         }),
         "There is no transition (Sit, walk, Walk) for StateMachine!"},
        {FailureOf([] {
             Machine m = Walker();
             m.Perform("walk");
         }),
         "StateMachine is not started yet!"},
        {FailureOf([] {
             Machine m;
             m.AddTransition(Pose::Default, "walk", Pose::Walk);
             // Start itself accepts Default, but Perform then still reports that the machine is
             // not started, even though a matching transition exists.
             m.Start(Pose::Default);
             m.Perform("walk");
         }),
         "StateMachine is not started yet!"},
        {FailureOf([] {
             // Pose has no null value, so the null checks are tested with pointers as states.
             StateMachine<const char*, std::string> m;
             m.Start(nullptr);
         }),
         "Start state must not be null!"},
        {FailureOf([] {
             StateMachine<const char*, std::string> m;
             m.AddTransition("a", "go", nullptr);
         }),
         "To must not be null!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.message, c.expected);
    }
}

TEST(StateMachine, StartWithoutTransitionsIsOnlyLogged) {
    // The capture has to exist before Start is called, or the message would not be recorded.
    Engine::LogCapture log;
    Machine machine = Walker();
    machine.Start(Pose::Default);
    EXPECT_TRUE(log.Contains("The start state 'Default' has no transitions!"));
    // The missing transitions do not stop the start; the state is set all the same.
    EXPECT_EQ(machine.StartState, Pose::Default);
}

TEST(StateMachine, FailingActionKeepsTheOldState) {
    Machine machine;
    machine.AddTransition(Pose::Stand, "walk", Pose::Walk,
                          [] { throw std::runtime_error("blocked"); });
    machine.Start(Pose::Stand);
    // The exception passes through Perform to the caller. Since actions run before the state
    // changes, the machine stays in Stand.
    EXPECT_THROW(machine.Perform("walk"), std::runtime_error);
    EXPECT_EQ(machine.CurrentState, Pose::Stand);
}

TEST(StateMachine, CopyIsIndependentAndHasNoActions) {
    Machine templ = Walker();
    int calls = 0;
    templ.AddEventsToTransitions("walk", [&] { ++calls; });
    templ.Start(Pose::Stand);
    Machine copy = templ.Copy();
    // The copy takes over the current state, so it can perform a key without being started itself.
    EXPECT_EQ(copy.CurrentState, Pose::Stand);
    EXPECT_EQ(copy.TransitionCount(), templ.TransitionCount());
    copy.Perform("walk");
    EXPECT_EQ(copy.CurrentState, Pose::Walk);
    EXPECT_EQ(templ.CurrentState, Pose::Stand);
    // The action was attached to the same "walk" transition in the template, so 0 shows that the
    // copy left it behind.
    EXPECT_EQ(calls, 0);
}

TEST(StateMachine, RemoveEventTakesTheLastOccurrence) {
    Machine machine = Walker();
    std::vector<int> order;
    const Machine::Action a = [&] { order.push_back(1); };
    const Machine::Action b = [&] { order.push_back(2); };
    auto* transition = machine.GetTransition(Pose::Stand, "walk", Pose::Walk);
    ASSERT_NE(transition, nullptr);
    transition->AddEvent(a);
    transition->AddEvent(b);
    transition->AddEvent(a);
    // The list goes from a, b, a to a, b. Removing the first occurrence would leave b, a and the
    // order 2, 1.
    transition->RemoveEvent(a);
    // Trigger runs the actions directly, so the machine does not have to be started here.
    transition->Trigger();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
