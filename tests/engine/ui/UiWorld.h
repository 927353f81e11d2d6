#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/SceneWorld.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace QueloTest {

/// A headless interface: a 600 × 800 screen, an event system and one overlay canvas whose
/// centre is the screen's centre, driven frame by frame with simulated fingers.
class UiWorld {
public:
    static constexpr float kWidth = 600.0f;
    static constexpr float kHeight = 800.0f;
    static constexpr float kDelta = 1.0f / 30.0f;

    UiWorld() {
        Engine::Screen::SetSize(static_cast<int>(kWidth), static_cast<int>(kHeight));
        events = &Engine::SceneObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
        canvasObject = &Engine::SceneObject::Create("Canvas");
        canvasObject->AddComponent<Engine::RectTransform>();
        canvas = &canvasObject->AddComponent<Engine::Canvas>();
    }
    ~UiWorld() {
        Engine::Input::State().Reset();
        Engine::Time::Reset();
    }
    UiWorld(const UiWorld&) = delete;
    UiWorld& operator=(const UiWorld&) = delete;

    /// A rectangle centred `offset` from its parent's centre; with an image it can be hit.
    Engine::SceneObject& Panel(const std::string& name, Engine::SceneObject* parent,
                               Engine::Vector2 offset, Engine::Vector2 size, bool image = true) {
        Engine::SceneObject& o =
            Engine::SceneObject::Create(name, parent != nullptr ? parent : canvasObject);
        auto& rt = o.AddComponent<Engine::RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(offset);
        if (image) {
            o.AddComponent<Engine::Image>();
        }
        return o;
    }

    /// Screen pixel of a point given relative to the canvas centre.
    static Engine::Vector2 Screen(Engine::Vector2 fromCentre) {
        return {kWidth * 0.5f + fromCentre.x, kHeight * 0.5f + fromCentre.y};
    }

    void Step() {
        Engine::Time::BeginFrame(kDelta, kDelta);
        Engine::Input::State().NewFrame();
        world.Frame(kDelta);
    }
    /// Plays every scripted gesture and one quiet frame after it.
    void Play() {
        while (input.PendingFrames() > 0) {
            Step();
        }
        Step();
    }
    void Tap(Engine::Vector2 fromCentre) {
        input.Tap(Screen(fromCentre));
        Play();
    }

private:
    // Clears what earlier tests left in the shared input before the simulator attaches to it.
    struct FreshInput {
        FreshInput() { Engine::Input::State().Reset(); }
    } freshInput;

public:
    SceneWorld world;
    Engine::InputSimulator input{Engine::Input::State()};
    Engine::EventSystem* events = nullptr;
    Engine::SceneObject* canvasObject = nullptr;
    Engine::Canvas* canvas = nullptr;
};

/// Notes every click it gets with the name of the object the pointer hit.
class ClickProbe : public Engine::Component, public Engine::IPointerClickHandler {
public:
    void OnPointerClick(Engine::PointerEventData& data) override {
        const Engine::SceneObject* hit = data.CurrentHit();
        hits.push_back(hit != nullptr ? hit->Name() : "<none>");
    }
    std::vector<std::string> hits;
};

}  // namespace QueloTest
