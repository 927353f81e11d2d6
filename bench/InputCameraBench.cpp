// The input road of one frame while the player's hand is on the tower: the pointer poll, the
// raycast handler's tick and the camera's follow step, with a mouse drag, a finger drag or a
// pinch held in every frame. Held to 0 allocations per frame in steady state.

#include "AllocationCounter.h"

#include "core/input/CameraControl.h"
#include "core/input/InputControl.h"
#include "core/input/PlayerInputEvent.h"
#include "core/input/RaycastHandler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using QueloHospitalMobile::Events::CameraControl;
using QueloHospitalMobile::Events::InputControl;
using QueloHospitalMobile::Events::MouseControl;
using QueloHospitalMobile::Events::PlayerInputEvent;
using QueloHospitalMobile::Events::RaycastHandler;
using QueloHospitalMobile::Events::TouchControl;

constexpr float kDelta = 1.0f / 30.0f;
// The same 1/30 s step in double, because it is summed into the scene clock; it is also the frame
// budget that share_of_frame divides by.
constexpr double kFrameSeconds = 1.0 / 30.0;

// The values arrive as the benchmark's range argument and are cast straight to Hand, so they must
// stay in step with DenseRange(0, 2) and the ArgName text.
enum Hand { MouseDrag = 0, FingerDrag = 1, Pinch = 2 };

// One complete scene pass in a fixed phase order. `time` belongs to the caller and moves on by one
// step per call.
void Frame(Engine::SceneManager& scenes, double& time) {
    time += kFrameSeconds;
    scenes.BeginFrame(time, time);
    scenes.RunUpdates();
    scenes.RunRoutines();
    scenes.RunLateUpdates();
    scenes.RunEndOfFrame();
    scenes.EndFrame();
}

void BM_InputRoadFrameWithHandOnTheTower(benchmark::State& state) {
    const auto hand = static_cast<Hand>(state.range(0));
    Engine::Input::State().Reset();
    // Fixes the screen centre at (300, 400), the point the feeder's coordinates below are built
    // around.
    Engine::Screen::SetSize(600, 800);
    Engine::SceneManager scenes;
    double time = 0.0;

    SceneObject& cameraObject = SceneObject::Create("Main Camera");
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.SetNearClipPlane(0.3f);
    camera.SetFarClipPlane(200.0f);
    auto& control = cameraObject.AddComponent<CameraControl>();
    SceneObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
    // Two boxes 8 wide at x = -4 and 4 span -8 to 8, and ten floors of 3 make 30. The same 16, 3
    // and 30 go to CameraControl below, so a change here needs one there.
    for (int floor = 0; floor < 10; ++floor) {
        for (const float x : {-4.0f, 4.0f}) {
            SceneObject& room = SceneObject::Create("room");
            room.SetLayer(9);
            room.GetTransform().SetPosition(Vector3(x, 3.0f * static_cast<float>(floor), 0.0f));
            room.AddComponent<Engine::BoxCollider>().SetSize(Vector3(8, 3, 3));
        }
    }
    auto& handler = SceneObject::Create("GameController").AddComponent<RaycastHandler>();
    // The only whole scene pass: from here on the bench ticks the handler and the camera itself,
    // which keeps the other phases out of the measurement.
    Frame(scenes, time);

    CameraControl::LevelWidth = 16.0f;
    CameraControl::LevelHeight = 3.0f;
    CameraControl::TowerHeight = 30.0f;
    control.CalculateZoomPositions();
    PlayerInputEvent::EnableAll(true);
    control.EnableCamera();

    std::unique_ptr<InputControl> poll;
    if (hand == MouseDrag) {
        poll = std::make_unique<MouseControl>();
        poll->SetThreshold(0.25f);
        poll->SetZoomSensitivity(0.65f);
    } else {
        poll = std::make_unique<TouchControl>();
        poll->SetThreshold(0.4f);
        poll->SetZoomSensitivity(0.3f);
    }
    poll->SetEnabled(true);

    // The hand goes down in the middle of the screen, then circles (or two fingers breathe).
    int step = 0;
    auto& input = Engine::Input::State();
    // Captures `step` by reference, so the gesture carries on without a jump from the warm-up
    // frames into the measured ones.
    input.SetFeeder([&](Engine::InputState& s) {
        // Step 0 puts the circling point at (420, 400); 0.2 rad per call closes the circle in
        // about 31 calls and moves the point some 24 pixels each time, so it never rests.
        const float a = 0.2f * static_cast<float>(step);
        const Vector2 circling(300.0f + 120.0f * std::cos(a), 400.0f + 120.0f * std::sin(a));
        const bool first = step == 0;
        ++step;
        switch (hand) {
            case MouseDrag:
                s.MouseMove(circling);
                // The button goes down once and is not released in later steps, which makes the
                // moves that follow part of one drag.
                if (first) {
                    s.MouseButton(0, true);
                }
                break;
            case FingerDrag:
                if (first) {
                    s.FingerDown(1, circling);
                } else {
                    s.FingerMove(1, circling);
                }
                break;
            case Pinch: {
                // This is half the distance. It swings between 40 and 160, so the fingers are 80
                // to 320 pixels apart, starting at 200, and never cross.
                const float spread = 100.0f + 60.0f * std::sin(a);
                const Vector2 left(300.0f - spread, 400.0f);
                const Vector2 right(300.0f + spread, 400.0f);
                if (first) {
                    s.FingerDown(1, left);
                    s.FingerDown(2, right);
                } else {
                    s.FingerMove(1, left);
                    s.FingerMove(2, right);
                }
                break;
            }
        }
    });
    // Warm-up and measurement share this one body, so the measured frame is exactly the one that
    // was warmed up.
    auto oneFrame = [&] {
        input.NewFrame();
        poll->Check(kDelta);
        handler.Tick(kDelta);
        control.Tick(kDelta);
    };
    // Through the opening flight and into the held gesture.
    for (int i = 0; i < 60; ++i) {
        oneFrame();
    }
    // A pinch is recognised by its two touches, either drag by the camera's static flag. Without
    // this check an idle camera could be timed and pass for a cheap frame.
    const bool inGesture =
        hand == Pinch ? Engine::Input::TouchCount() == 2 : CameraControl::DragControl::IsDragged;
    if (!inGesture) {
        state.SkipWithError("the gesture did not start");
        return;
    }

    // Both starting values are taken after the warm-up, so neither the opening flight nor its
    // allocations count.
    const Vector3 heading = control.Destination();
    const long long before = QueloBench::AllocationCount();
    for (auto _ : state) {
        oneFrame();
    }
    if (control.Destination() == heading) {
        state.SkipWithError("the gesture did not move the camera");
    }
    // An average over the run: 5 allocations in 1000 frames would show as 0.005, so even a rare
    // one lifts the figure above 0.
    state.counters["allocs/frame"] = static_cast<double>(QueloBench::AllocationCount() - before) /
                                     static_cast<double>(state.iterations());
    // The share of one 30 fps frame the road takes.
    state.counters["share_of_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

    input.Reset();
    PlayerInputEvent::EnableAll(false);
}
BENCHMARK(BM_InputRoadFrameWithHandOnTheTower)
    ->ArgName("hand(0 mouse drag,1 finger drag,2 pinch)")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
