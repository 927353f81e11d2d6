#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace QueloHospitalMobile::Events {
class InputControl;
}

namespace Quelo {

/// Lets a player pan and zoom the demo tower: it does for the scene "DemoTower" what the game
/// controller, the tower and the start screen do in the game. It reports the tower's size to
/// the camera, switches world input on, has the camera compute its zoom limits and start its
/// opening flight, then each frame polls the mouse and moves the camera.
class CameraDemo final : public Engine::Component {
public:
    CameraDemo();
    ~CameraDemo() override;
    CameraDemo(const CameraDemo&) = delete;
    CameraDemo& operator=(const CameraDemo&) = delete;

    /// Makes "CameraDemo" known to scene files, with the tower's size as its members.
    static void Register();

    // The tower's size in world units: one floor's width and height, the whole tower's height.
    float levelWidth = 0.0f;
    float levelHeight = 0.0f;
    float towerHeight = 0.0f;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Begin();

    std::unique_ptr<QueloHospitalMobile::Events::InputControl> control;
    bool begun = false;
};

}  // namespace Quelo
