#include "controller/GameSceneFixture.h"

#include "core/input/InputControl.h"
#include "core/input/InputInterfaces.h"
#include "core/input/PlayerInputEvent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Vector3;
using QueloHospitalMobile::Events::IDoubleClick;
using QueloHospitalMobile::Events::MouseControl;
using QueloHospitalMobile::Events::PlayerInputEvent;
using QueloTest::GameSceneTest;

class TappedRoom final : public Engine::Component, public virtual IDoubleClick {
public:
    bool Interactable() const override { return true; }
    void SetInteractable(bool) override {}
    void OnClick(Vector3) override { taps.emplace_back("click"); }
    void OnDoubleClick(Vector3) override { taps.emplace_back("double"); }
    void OnDoubleClickInterrupted(Vector3) override { taps.emplace_back("interrupted"); }
    std::vector<std::string> taps;
};

// On a desktop the game polls the mouse with the mouse's thresholds, and a click travels from the
// controller's poll through its raycast handler to a room; two quick clicks are a double click.
TEST_F(GameSceneTest, DesktopMouseClicksReachARoomThroughTheController) {
    Engine::InputSimulator hand(Engine::Input::State());
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    auto* mouse = dynamic_cast<MouseControl*>(&Controller().Control());
    ASSERT_NE(mouse, nullptr);
    EXPECT_TRUE(mouse->Enabled());
    EXPECT_FLOAT_EQ(mouse->ClickThreshold(), 0.25f);
    EXPECT_FLOAT_EQ(mouse->ZoomSensitivity(), 0.65f);
    EXPECT_FALSE(PlayerInputEvent::Instance().IsClickEnabled()) << "off until the player plays";

    // A room of its own between the scene's camera and the tower, so that nothing else is hit.
    const Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Vector3 eye = camera->GetTransform().Position();
    const Vector3 centre =
        eye + camera->GetTransform().TransformDirection(Vector3(0, 0, 1)) * 12.0f;
    auto& box = Engine::SceneObject::Create("Room");
    box.SetLayer(9);
    box.GetTransform().SetPosition(centre);
    box.AddComponent<Engine::BoxCollider>().SetSize(Vector3(8, 4, 3));
    auto& room = box.AddComponent<TappedRoom>();
    const Vector3 s = camera->WorldToScreenPoint(centre);
    Engine::Vector2 at(s.x, s.y);

    hand.Click(at);
    Frames(20);
    EXPECT_TRUE(room.taps.empty()) << "world input is still switched off";

    // Play hands the world over; the room moves to where the camera has flown to since.
    ASSERT_GT(PressPlay(), 0);
    Frames(90);
    const Vector3 flown = camera->GetTransform().Position() +
                          camera->GetTransform().TransformDirection(Vector3(0, 0, 1)) * 12.0f;
    box.GetTransform().SetPosition(flown);
    const Vector3 p = camera->WorldToScreenPoint(flown);
    at = Engine::Vector2(p.x, p.y);
    hand.Click(at);
    hand.Wait(4);
    hand.Click(at);
    Frames(40);
    hand.Click(at);
    Frames(40);
    EXPECT_EQ(room.taps, (std::vector<std::string>{"click", "double", "click"}));
}

}  // namespace
