/*
 * Drives the camera and the mouse of a scene from a component's hooks. The first update runs
 * Begin, which copies the sizes read from the scene into CameraControl's static fields and
 * switches input on; every update then polls the mouse before it ticks the camera. The begun flag
 * keeps that setup to one run and tells OnDestroy whether there is input to switch off.
 */
#include "app/CameraDemo.h"

#include "core/input/CameraControl.h"
#include "core/input/InputControl.h"
#include "core/input/PlayerInputEvent.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace Quelo {

using QueloHospitalMobile::Events::CameraControl;
using QueloHospitalMobile::Events::PlayerInputEvent;

CameraDemo::CameraDemo() = default;
// Defined here because the header only forward-declares InputControl, and destroying the
// unique_ptr needs the complete type.
CameraDemo::~CameraDemo() = default;

void CameraDemo::Register() {
    Engine::ComponentRegistry::Instance()
        .Register<CameraDemo>("CameraDemo")
        .Field("levelWidth", &CameraDemo::levelWidth)
        .Field("levelHeight", &CameraDemo::levelHeight)
        .Field("towerHeight", &CameraDemo::towerHeight);
}

void CameraDemo::Begin() {
    begun = true;
    // Set before CalculateZoomPositions below, so the zoom limits can draw on this tower's size.
    CameraControl::LevelWidth = levelWidth;
    CameraControl::LevelHeight = levelHeight;
    CameraControl::TowerHeight = towerHeight;
    // The mouse as the game controller sets it up on a desktop.
    control = std::make_unique<QueloHospitalMobile::Events::MouseControl>();
    control->SetThreshold(0.25f);
    control->SetZoomSensitivity(0.65f);
    control->SetEnabled(true);
    PlayerInputEvent::EnableAll(true);
    if (CameraControl* camera = CameraControl::Instance()) {
        camera->CalculateZoomPositions();
        camera->EnableCamera();
    }
}

void CameraDemo::OnUpdate() {
    // Every component has started by the first update, the camera's screen shape included.
    if (!begun) {
        Begin();
    }
    const float dt = Engine::Time::DeltaTime();
    control->Check(dt);
    // Looked up anew each frame, so a scene without a camera still polls its mouse.
    if (CameraControl* camera = CameraControl::Instance()) {
        camera->Tick(dt);
    }
}

void CameraDemo::OnDestroy() {
    // A component destroyed before its first update never enabled input, so it leaves the shared
    // switch alone.
    if (begun) {
        PlayerInputEvent::EnableAll(false);
    }
}

}  // namespace Quelo
