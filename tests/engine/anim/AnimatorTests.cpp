/*
 * Steps an Animator by hand through states parsed from JSON text and checks what comes out:
 * transforms, canvas alpha, receiver calls and the ClipEnded and EventRaised signals.
 * SetController binds the curves and starts the default state, Play or a transition changes the
 * state, and Step moves time on, fires the events it passes and applies the curves. Tests that
 * need the whole dialog share DialogRig, while the rebind test builds its own scene because its
 * animated child has to appear after the binding. The last test feeds the parser broken
 * controllers.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneWorld.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Engine;
using QueloTest::SceneWorld;

/// A dialog's animator: "Open" grows the window and reports "InEnd" at its end, "Close" fades
/// out and reports "OutEnd"; the trigger "Refresh" replays "Open".
constexpr const char* kDialogAnimator = R"({
    "defaultState": "Hidden",
    "parameters": [{"name": "Refresh", "type": "trigger"}, {"name": "Shown", "type": "bool"}],
    "states": [
        {"name": "Hidden", "clip": {"length": 0}},
        {"name": "Open", "clip": {
            "length": 0.5,
            "curves": [{"path": "panel_Window", "property": "scale.x", "keys": [[0, 0], [0.5, 1]]},
                       {"path": "panel_Window", "property": "position.y",
                        "keys": [[0, -100, 0, 0], [0.5, 0, 0, 0]]}],
            "events": [{"time": 0.5, "function": "OnTransitionEvent", "argument": "InEnd"},
                       {"time": 0, "function": "OnTransitionEvent", "argument": "InStart"}]}},
        {"name": "Close", "clip": {
            "length": 0.25,
            "curves": [{"property": "alpha", "keys": [[0, 1], [0.25, 0]]}],
            "events": [{"time": 0.25, "function": "OnTransitionEvent", "argument": "OutEnd"}]}},
        {"name": "Pulse", "clip": {"length": 0.2, "loop": true,
            "curves": [{"property": "rotation.z", "keys": [[0, 0], [0.2, 90]]}],
            "events": [{"time": 0.1, "function": "Beat"}]}},
        {"name": "Idle", "clip": {"length": 1}}
    ],
    "transitions": [
        {"from": "*", "to": "Open", "trigger": "Refresh"},
        {"from": "Open", "to": "Idle", "exitTime": true},
        {"from": "Idle", "to": "Pulse", "bool": "Shown", "value": true}
    ]
})";

// Notes the call before it may throw, so a call with the argument Boom is in the log too and the
// test can see what was delivered after it.
class TransitionLog : public Component, public IAnimationEventReceiver {
public:
    void OnAnimationEvent(std::string_view function, std::string_view argument) override {
        calls.push_back(std::string(function) + "(" + std::string(argument) + ")");
        if (argument == "Boom") {
            throw std::runtime_error("receiver failed");
        }
    }
    std::vector<std::string> calls;
};

// The child's name has to match the path panel_Window in the controller; curves without a path act
// on the dialog itself, which is why the CanvasGroup sits there. A rig must not be copied or
// moved, since the ClipEnded handler holds its address.
struct DialogRig {
    DialogRig() {
        dialog = &SceneObject::Create("dialog_Settings");
        dialog->AddComponent<RectTransform>();
        group = &dialog->AddComponent<CanvasGroup>();
        // The window is made before SetController, because a curve path is looked up when the
        // animator binds.
        window = &SceneObject::Create("panel_Window", dialog);
        windowRect = &window->AddComponent<RectTransform>();
        log = &dialog->AddComponent<TransitionLog>();
        animator = &dialog->AddComponent<Animator>();
        animator->SetController(AnimatorController::Parse(kDialogAnimator, "Animations/Dialog"));
        ends = animator->ClipEnded.Add([this](std::string_view s) { ended.emplace_back(s); });
    }
    // Goes frame by frame instead of in one long step, so a test can stop just before an end: 15
    // frames make the 0.5 s of Open.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            animator->Step(1.0f / 30.0f);
        }
    }
    // Declared first, so the world exists before the constructor body creates objects and outlives
    // the other members.
    SceneWorld world;
    SceneObject* dialog = nullptr;
    SceneObject* window = nullptr;
    RectTransform* windowRect = nullptr;
    CanvasGroup* group = nullptr;
    TransitionLog* log = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> ended;
    // Declared last and so destroyed first, before the list its handler writes to.
    Connection ends;
};

TEST(Animator, EventAtTheClipEndIsDeliveredOnceWhenTheClipEnds) {
    DialogRig rig;
    EXPECT_EQ(rig.animator->CurrentStateName(), "Hidden");
    rig.animator->Play("Open");
    // Play applies the first keys at once; no step has run yet.
    EXPECT_FLOAT_EQ(rig.window->GetTransform().LocalScale().x, 0);
    rig.Run(1);
    EXPECT_EQ(rig.log->calls, std::vector<std::string>{"OnTransitionEvent(InStart)"});
    rig.Run(13);  // 14 frames: 0.467 s
    EXPECT_EQ(rig.log->calls.size(), 1u);
    EXPECT_TRUE(rig.ended.empty());
    rig.Run(1);  // 0.5 s: the end
    EXPECT_EQ(rig.log->calls,
              (std::vector<std::string>{"OnTransitionEvent(InStart)", "OnTransitionEvent(InEnd)"}));
    EXPECT_EQ(rig.ended, std::vector<std::string>{"Open"});
    // The final key values have to be applied even though the same step goes on to Idle, which has
    // no curves of its own to set them.
    EXPECT_FLOAT_EQ(rig.window->GetTransform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(rig.windowRect->AnchoredPosition().y, 0);
    // The exit transition takes it on to Idle; nothing is reported twice.
    EXPECT_EQ(rig.animator->CurrentStateName(), "Idle");
    // 60 frames are 2 s, twice the length of Idle. Idle does not loop and its only transition
    // needs Shown, so it ends once and stays current.
    rig.Run(60);
    EXPECT_EQ(rig.log->calls.size(), 2u);
    EXPECT_EQ(rig.ended.size(), 2u) << "Idle ends once too";
}

TEST(Animator, PlayingDuringAnotherCutsOverAndDropsItsEvents) {
    DialogRig rig;
    rig.animator->Play("Open");
    // 5 frames are 0.167 s, so Open is cut off before its end at 0.5 s and must report neither
    // InEnd nor ClipEnded.
    rig.Run(5);
    rig.animator->Play("Close");
    EXPECT_EQ(rig.animator->CurrentStateName(), "Close");
    EXPECT_FLOAT_EQ(rig.animator->StateTime(), 0);
    // Close ends in the eighth frame (8/30 = 0.267 s, past 0.25 s); the 22 frames after it must
    // add nothing.
    rig.Run(30);
    EXPECT_EQ(rig.log->calls, (std::vector<std::string>{"OnTransitionEvent(InStart)",
                                                        "OnTransitionEvent(OutEnd)"}));
    EXPECT_FLOAT_EQ(rig.group->Alpha(), 0);
    EXPECT_EQ(rig.ended, std::vector<std::string>{"Close"});
}

TEST(Animator, TriggersAndBoolsFollowTransitions) {
    DialogRig rig;
    // The transition for Refresh starts from "*", so it applies in Hidden as well.
    rig.animator->SetTrigger("Refresh");
    rig.Run(1);
    EXPECT_EQ(rig.animator->CurrentStateName(), "Open");
    rig.Run(1);
    EXPECT_EQ(rig.animator->CurrentStateName(), "Open") << "a trigger is used up";
    // A trigger that stayed set would keep sending the animator back to Open, so arriving in Idle
    // also depends on its having been used up.
    rig.Run(15);
    EXPECT_EQ(rig.animator->CurrentStateName(), "Idle");
    rig.animator->SetBool("Shown", true);
    EXPECT_TRUE(rig.animator->GetBool("Shown"));
    rig.Run(1);
    EXPECT_EQ(rig.animator->CurrentStateName(), "Pulse");
    // Unknown names are logged, not thrown.
    rig.animator->SetTrigger("Nope");
    rig.animator->Play("Nowhere");
    EXPECT_EQ(rig.animator->CurrentStateName(), "Pulse");
    EXPECT_TRUE(rig.world.log.Contains("no state \"Nowhere\""));
}

TEST(Animator, LoopingClipWrapsAndFiresEachPass) {
    DialogRig rig;
    int beats = 0;
    auto c = rig.animator->EventRaised.Add(
        [&](std::string_view f, std::string_view) { beats += f == "Beat" ? 1 : 0; });
    rig.animator->Play("Pulse");
    rig.animator->Step(0.05f);
    // 0.05 s is a quarter of the 0.2 s clip. Keys given as just time and value are joined by a
    // straight line, hence 90 / 4 = 22.5; zero tangents would give about 14.
    EXPECT_NEAR(rig.dialog->GetTransform().LocalEulerAngles().z, 22.5f, 0.01f);
    // A step longer than the clip must visit each pass it covers, not just the time it lands on.
    // The next beat, at 1.1 s, is not reached.
    rig.animator->Step(1.0f);  // 1.05 s: passes 0.1, 0.3, ..., 0.9
    EXPECT_EQ(beats, 5);
    EXPECT_TRUE(rig.ended.empty()) << "a looping clip never ends";
}

TEST(Animator, EnablingRestartsTheDefaultStateAndReceiverFailuresAreLogged) {
    DialogRig rig;
    rig.animator->Play("Open");
    rig.Run(3);
    rig.animator->SetEnabled(false);
    rig.animator->SetEnabled(true);
    EXPECT_EQ(rig.animator->CurrentStateName(), "Hidden");
    EXPECT_FLOAT_EQ(rig.animator->StateTime(), 0);

    auto controller = AnimatorController::Parse(
        R"({"states":[{"name":"A","clip":{"length":0.1,"events":[
            {"time":0.05,"function":"F","argument":"Boom"},{"time":0.06,"function":"G"}]}}]})",
        "Animations/Boom");
    rig.animator->SetController(controller);
    // State A plays without a call to Play and without a defaultState entry. The second frame
    // covers 0.033 to 0.067 s and so holds both events: F throws, and G must still be delivered
    // within the same step.
    rig.Run(3);
    EXPECT_EQ(rig.log->calls.back(), "G()") << "the next event still runs";
    EXPECT_TRUE(rig.world.log.Contains("receiver failed"));
}

TEST(Animator, RebindClearsParametersAndAnimatesObjectsMadeSince) {
    SceneWorld world;
    SceneObject& dialog = SceneObject::Create("dialog_Late");
    Animator& animator = dialog.AddComponent<Animator>();
    animator.SetController(AnimatorController::Parse(kDialogAnimator, "Animations/Dialog"));
    animator.Play("Pulse");
    animator.SetBool("Shown", true);
    animator.SetTrigger("Refresh");
    // The window the "Open" state moves did not exist when the animator was bound.
    SceneObject& window = SceneObject::Create("panel_Window", &dialog);
    // A scale the clip never writes, so the 0.5 checked at the end shows that the clip has found
    // this window.
    window.GetTransform().SetLocalScale({5, 5, 5});

    // Looks the curve paths up again, returns to the default state and clears bools and pending
    // triggers.
    animator.Rebind();
    EXPECT_EQ(animator.CurrentStateName(), "Hidden");
    EXPECT_FLOAT_EQ(animator.StateTime(), 0);
    EXPECT_FALSE(animator.GetBool("Shown"));
    // A trigger still pending would take the "*" transition to Open in this step.
    animator.Step(1.0f / 30.0f);
    EXPECT_EQ(animator.CurrentStateName(), "Hidden") << "the trigger was cleared";

    animator.Play("Open");
    animator.Step(0.25f);
    EXPECT_NEAR(window.GetTransform().LocalScale().x, 0.5f, 0.01f);
}

TEST(AnimatorController, Parse_RejectsBrokenFiles) {
    // Each text breaks one rule: the root is not an object, no states, a repeated state name, an
    // unknown default state, a transition to an unknown state, a transition without a condition,
    // an unsupported parameter type, an unknown property, a key without a value, a negative key
    // time, an event without a function, and a length too large for a float.
    const char* bad[] = {
        "[]",
        R"({"states":[]})",
        R"({"states":[{"name":"A"},{"name":"A"}]})",
        R"({"states":[{"name":"A"}],"defaultState":"B"})",
        R"({"states":[{"name":"A"}],"transitions":[{"from":"A","to":"C","exitTime":true}]})",
        R"({"states":[{"name":"A"}],"transitions":[{"from":"*","to":"A"}]})",
        R"({"states":[{"name":"A"}],"parameters":[{"name":"t","type":"float"}]})",
        R"({"states":[{"name":"A","clip":{"curves":[{"property":"colour","keys":[[0,1]]}]}}]})",
        R"({"states":[{"name":"A","clip":{"curves":[{"property":"alpha","keys":[[0]]}]}}]})",
        R"({"states":[{"name":"A","clip":{"curves":[{"property":"alpha","keys":[[-1,0]]}]}}]})",
        R"({"states":[{"name":"A","clip":{"events":[{"time":1}]}}]})",
        R"({"states":[{"name":"A","clip":{"length":1e99}}]})",
    };
    for (const char* text : bad) {
        EXPECT_THROW((void)AnimatorController::Parse(text, "Animations/Bad"), std::runtime_error)
            << text;
    }
    const auto ok = AnimatorController::Parse(kDialogAnimator, "Animations/Dialog");
    EXPECT_EQ(ok->states.size(), 5u);
    // States keep the order of the file, so index 1 is Open.
    EXPECT_FLOAT_EQ(ok->states[1].clip.length, 0.5f);
    EXPECT_EQ(ok->states[1].clip.events[0].argument, "InStart") << "events sorted by time";
}

}  // namespace
