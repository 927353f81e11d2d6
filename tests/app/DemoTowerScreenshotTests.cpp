// Checks the picture the game wrote for `--scene DemoTower --frames N --screenshot FILE` (the path
// comes in QH_SCREENSHOT, N in QH_SCREENSHOT_FRAMES): every box shows its colour where the
// scene's camera projects it after the same N frames.
#include "support/TempDir.h"

#include "app/GameHarness.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldCollector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Engine::Color32;
using Engine::SceneObject;
using Engine::Vector3;

Color32 At(const Engine::Texture& picture, float x, float y) {
    const int column = std::clamp(static_cast<int>(x), 0, picture.Width() - 1);
    const int row = std::clamp(static_cast<int>(static_cast<float>(picture.Height()) - y), 0,
                               picture.Height() - 1);
    const auto* p = picture.Pixels().data() + (row * picture.Width() + column) * 4;
    return Color32(p[0], p[1], p[2], p[3]);
}

void ExpectColour(Color32 actual, Color32 expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 8) << what;
    EXPECT_NEAR(actual.g, expected.g, 8) << what;
    EXPECT_NEAR(actual.b, expected.b, 8) << what;
}

TEST(DemoTowerScreenshot, BoxesShowWhereTheCameraProjectsThem) {
    const char* file = std::getenv("QH_SCREENSHOT");
    ASSERT_NE(file, nullptr) << "QH_SCREENSHOT names the picture to check";
    const auto picture = Engine::Texture::LoadFile(file);

    const char* frames = std::getenv("QH_SCREENSHOT_FRAMES");
    ASSERT_NE(frames, nullptr) << "QH_SCREENSHOT_FRAMES says after how many frames it was taken";

    Engine::LogCapture log;
    QueloTest::TempDir data;
    Quelo::GameHarness game({data.Path(), data / "settings.json", {}});
    Engine::Screen::SetSize(picture->Width(), picture->Height());
    // The camera flies in over the first second; the picture shows where it is after the run.
    Engine::FrameLoop::Options options;
    options.maxFrames = std::stoi(frames);
    game.StartHeadless(options);
    game.LoadScene("DemoTower");
    game.Run();
    Engine::SceneManager& scenes = game.Scenes();
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
    const Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const auto projection = camera->GetProjection();

    // The rooms and the cabinet: the middle of the face turned to the camera.
    int boxes = 0;
    for (std::size_t i = 0; i < scenes.ActiveScene().RootCount(); ++i) {
        const SceneObject& o = scenes.ActiveScene().GetRoot(i);
        const auto* renderer = o.GetComponent<Engine::MeshRenderer>();
        if (renderer == nullptr || (o.Layer() != 9 && o.Layer() != 10)) {
            continue;
        }
        ++boxes;
        const auto bounds = renderer->Bounds();
        const Vector3 face = bounds.center + Vector3(0, 0, bounds.extents.z);
        const Vector3 screen = camera->WorldToScreenPoint(face);
        ASSERT_GT(screen.z, 0) << o.Name();
        const float shade = Engine::WorldCollector::Shade(projection, Vector3(0, 0, 1));
        ExpectColour(At(*picture, screen.x, screen.y), (renderer->DrawColor() * shade).ToColor32(),
                     o.Name());
    }
    EXPECT_EQ(boxes, 4);
    // The top of the floor in front of the boxes, and the sky at the top of the picture.
    const SceneObject* floor = SceneObject::Find("Floor");
    ASSERT_NE(floor, nullptr);
    const auto* floorRenderer = floor->GetComponent<Engine::MeshRenderer>();
    const Vector3 onFloor = camera->WorldToScreenPoint(Vector3(6, 0, 3));
    ExpectColour(
        At(*picture, onFloor.x, onFloor.y),
        (floorRenderer->DrawColor() * Engine::WorldCollector::Shade(projection, Vector3(0, 1, 0)))
            .ToColor32(),
        "floor");
    ExpectColour(At(*picture, 5, static_cast<float>(picture->Height()) - 5),
                 camera->BackgroundColor().ToColor32(), "sky");
    // The caption is drawn over the sky in the top band of the picture, in its dark colour.
    int captionPixels = 0;
    const int top = picture->Height();
    for (int y = top - 200; y < top; ++y) {
        for (int x = 0; x < picture->Width(); ++x) {
            captionPixels += At(*picture, static_cast<float>(x), static_cast<float>(y)).b < 100;
        }
    }
    EXPECT_GT(captionPixels, 500);
}

}  // namespace
