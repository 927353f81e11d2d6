#pragma once

// The scene "Game" run headless with its tutorials, a frame of 1/30 s at a time on the fake
// clock, with the player's taps given through the mouse as the scripted input gives them.
#include "app/ScriptedInput.h"
#include "core/controller/GameSceneFixture.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/ui/Button.h"
#include "foundation/extensions/Hierarchy.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "tutorial/Controller.h"
#include "tutorial/scene/TutorialOverlay.h"
#include "ui/DialogContainer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace QueloTest {

class TutorialPlayTest : public GameSceneTest {
protected:
    using Runner = Tutorial::Controller;

    void SetUp() override {
        withTutorials = true;
        GameSceneTest::SetUp();
    }
    /// Runs until the condition holds, at most `seconds`; whether it did.
    template <class F>
    bool RunUntil(F done, double seconds) {
        for (int i = static_cast<int>(seconds * 30.0); i > 0 && !done(); --i) {
            Step();
        }
        return done();
    }
    /// A tap on the first active object of that name (or at that scene path), as the player's
    /// mouse gives it.
    void Tap(const std::string& name) {
        const auto script = Quelo::ScriptedInput::Read(
            R"([{"frame": )" + std::to_string(frame + 1) + R"(, "tap": ")" + name + R"("}])",
            "tap");
        script.Play(frame + 1, hand, scenes->ActiveScene());
        Run(0.3);
    }
    static std::string StepName() {
        const auto* step = Runner::Instance().CurrentStep();
        return step != nullptr ? step->Name() : "";
    }
    static QueloHospitalMobile::Hospital::Hospital& Tower() {
        return *QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
    }
    static Engine::SceneObject* Hand() {
        auto* overlay = Tutorial::TutorialOverlay::Instance();
        auto* hand = overlay != nullptr ? overlay->CurrentHand() : nullptr;
        return hand != nullptr ? &hand->GetSceneObject() : nullptr;
    }
    /// The scene path of what the pointer hand points at; empty without a hand.
    static std::string HandTarget() {
        auto* overlay = Tutorial::TutorialOverlay::Instance();
        auto* hand = overlay != nullptr ? overlay->CurrentHand() : nullptr;
        Engine::SceneObject* target = hand != nullptr ? hand->Target() : nullptr;
        return target != nullptr ? Orvane::Extensions::Hierarchy::Create(*target) : "";
    }
    /// The scene paths of the buttons on the screen, one a line, the locked ones marked.
    std::string TappableButtons() const {
        std::string list;
        std::vector<Engine::SceneObject*> roots;
        scenes->ActiveScene().GetRootObjects(roots);
        std::vector<const Engine::SceneObject*> open(roots.begin(), roots.end());
        while (!open.empty()) {
            const Engine::SceneObject* at = open.back();
            open.pop_back();
            if (!at->ActiveInHierarchy()) {
                continue;
            }
            if (const auto* button = at->GetComponent<Engine::Button>()) {
                list += Orvane::Extensions::Hierarchy::Create(*at) +
                        (button->Enabled() ? "\n" : " (locked)\n");
            }
            for (std::size_t i = 0; i < at->ChildCount(); ++i) {
                open.push_back(&at->GetChild(i));
            }
        }
        return list;
    }
    static QueloHospitalMobile::Core::Player& ThePlayer() {
        return QueloHospitalMobile::Game::Current()->Player();
    }

    /// One step of a tutorial as the player meets it: the hand points at `target` once the step
    /// takes taps, and the player taps there; a step without a target goes on by itself (the
    /// game's clock, a construction's end) within `seconds`.
    struct Expected {
        std::string step;
        std::string target;
        double seconds = 5;
    };
    /// Plays the running tutorial through its steps with taps where the hand points, and checks
    /// that it ends and is recorded as played.
    void PlayThrough(Tutorial::Tutorials tutorial, const std::vector<Expected>& steps) {
        Runner& runner = Runner::Instance();
        ASSERT_TRUE(runner.IsRunning());
        ASSERT_EQ(runner.Current(), tutorial);
        PlaySteps(steps);
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(RunUntil([&] { return !runner.IsActive(); }, 5))
            << StepName() << " (reports taken: " << runner.MayPerformCheck() << ", a dialog open: "
            << QueloHospitalMobile::UI::DialogContainer::Instance().IsDialogOpen() << ")";
        EXPECT_TRUE(runner.HasPlayed(tutorial));
    }
    /// Plays these steps of the running tutorial with taps where the hand points.
    void PlaySteps(const std::vector<Expected>& steps) {
        Runner& runner = Runner::Instance();
        for (const Expected& e : steps) {
            SCOPED_TRACE(e.step);
            ASSERT_TRUE(RunUntil([&] { return StepName() == e.step; }, e.seconds))
                << StepName() << "; buttons on the screen:\n"
                << TappableButtons();
            if (e.target.empty()) {
                continue;
            }
            ASSERT_TRUE(RunUntil(
                [&] {
                    return StepName() == e.step && runner.MayPerformCheck() &&
                           HandTarget() == e.target;
                },
                e.seconds))
                << "the hand points at \"" << HandTarget() << "\" in step " << StepName()
                << " (reports taken: " << runner.MayPerformCheck() << ")"
                << "; buttons on the screen:\n"
                << TappableButtons();
            Run(0.5);  // the player sees the hand, and the camera has settled
            ASSERT_EQ(HandTarget(), e.target);
            Tap(e.target);
        }
    }
    /// The building tutorial of a new game's tower: the second practice on the first floor's
    /// empty left side.
    static std::vector<Expected> BuildRoomsSteps() {
        const std::string floor = "HospitalController > Hospital - 0 > HospitalLevel-1 > ";
        return {
            {"ClickEmptyRoom", floor + "Placeholder(left)"},
            {"ChooseRoom",
             "UI > dialog_BuildRooms > panel_Window > panel_Scroll > panel_ListContainer > "
             "item_BuildRoom(general_medical_practice)"},
            {"ClickOnCurrentRoom", ""},
            {"CollectFinishedRoom",
             floor +
                 "GeneralMedicalPractice(left) > canvas_RoomUI > panel_Pins > panel_PinHandler > "
                 "panel_BuildFinPin",
             90},
        };
    }
    /// Ends the running tutorial as its last step's end does, without playing it.
    void EndRunningTutorial() {
        Runner& runner = Runner::Instance();
        ASSERT_TRUE(runner.IsRunning());
        runner.SetToEnd();
        runner.CurrentStep()->Deactivate();
        ASSERT_FALSE(runner.IsActive());
        Run(1);
    }

    Engine::InputSimulator hand{Engine::Input::State()};
};

}  // namespace QueloTest
