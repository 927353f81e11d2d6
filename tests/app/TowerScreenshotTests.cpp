// The starting tower drawn offscreen: from outside, the facade covers floor 1; once the facade
// has faded out (36 ticks), the lobby, the general practice on the right of floor 1 and the free
// left side's placeholder each show their colour where the camera projects them.
#include "support/TempDir.h"

#include "app/GameHarness.h"
#include "core/controller/GameController.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/log/LogCapture.h"
#include "engine/presentation/SdlPresentation.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldCollector.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "ui/StartScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using Engine::Color32;
using Engine::SceneObject;
using Engine::Vector3;

Color32 At(const Engine::Texture& picture, Vector3 screen) {
    const int column = std::clamp(static_cast<int>(screen.x), 0, picture.Width() - 1);
    const int row = std::clamp(static_cast<int>(static_cast<float>(picture.Height()) - screen.y), 0,
                               picture.Height() - 1);
    const auto* p = picture.Pixels().data() + (row * picture.Width() + column) * 4;
    return Color32(p[0], p[1], p[2], p[3]);
}

bool Near(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

std::string Text(Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

/// The renderer named `part` below the object at `path`.
const Engine::MeshRenderer& Part(const std::string& path, const std::string& part) {
    const SceneObject* object = SceneObject::Find("HospitalController");
    EXPECT_NE(object, nullptr);
    const SceneObject* found = object != nullptr ? object->FindChild(path) : nullptr;
    if (found == nullptr) {
        throw std::runtime_error("no " + path);
    }
    const SceneObject* holder = found->Name() == part ? found : found->FindChild(part);
    if (holder == nullptr || holder->GetComponent<Engine::MeshRenderer>() == nullptr) {
        throw std::runtime_error("no " + part + " below " + path);
    }
    return *holder->GetComponent<Engine::MeshRenderer>();
}

/// Where the middle of the renderer's face towards the camera lands on the screen, a little
/// below the middle (the room's name is written across its upper part).
Vector3 FaceOnScreen(const Engine::MeshRenderer& renderer) {
    const auto bounds = renderer.Bounds();
    const Vector3 face =
        bounds.center + Vector3(0, -bounds.extents.y * 0.4f, bounds.extents.z + 0.01f);
    return Engine::Camera::Main()->WorldToScreenPoint(face);
}

Color32 Lit(const Engine::MeshRenderer& renderer) {
    const auto projection = Engine::Camera::Main()->GetProjection();
    return (renderer.DrawColor() * Engine::WorldCollector::Shade(projection, Vector3(0, 0, 1)))
        .ToColor32();
}

TEST(TowerScreenshot, TheFacadeFadesOutToShowTheLobbyAndTheRoomsOfFloorOne) {
    Engine::LogCapture log;
    QueloTest::TempDir data;
    Engine::SdlPresentation presentation(Engine::SdlPresentation::Mode::Offscreen);
    Quelo::GameHarness game({data.Path(), data / "settings.json", {}});
    Engine::FrameLoop::Options options;
    game.Start(presentation, options);
    game.LoadScene("Game");
    auto* controller = QueloHospitalMobile::GameController::Instance();
    ASSERT_NE(controller, nullptr);
    int frames = 0;
    while (!controller->IsRunning() && frames < 300) {
        game.Loop().RunFrame();
        ++frames;
    }
    ASSERT_TRUE(controller->IsRunning());
    // This looks at the tower, not at the interface: once the start screen offers Play, the
    // game runs on behind it (as when its pause is refused) and the screen is set aside, so
    // the camera stays where the start put it.
    using QueloHospitalMobile::UI::StartScreen;
    while ((StartScreen::Instance() == nullptr || !StartScreen::Instance()->PlayEnabled()) &&
           frames < 300) {
        game.Loop().RunFrame();
        ++frames;
    }
    ASSERT_NE(StartScreen::Instance(), nullptr);
    controller->PerformResume();
    StartScreen::Instance()->GetSceneObject().SetActive(false);
    game.Loop().RunFrame();
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);

    const std::string floor = "Hospital - 0/HospitalLevel-1";
    const auto& practice = Part(floor + "/GeneralMedicalPractice(right)", "room_right");
    const auto& placeholder = Part(floor + "/Placeholder(left)", "room_left");
    const auto& lobbyWall = Part("Hospital - 0/Lobby(center)", "lobby_wall");
    const auto& facade = Part(floor, "building_front_floor");

    // From outside: the facade stands in front of the practice.
    const auto outside = data / "outside.png";
    presentation.SaveScreenshot(outside);
    const auto before = Engine::Texture::LoadFile(outside.string());
    EXPECT_TRUE(Near(At(*before, FaceOnScreen(practice)), Lit(facade)))
        << Text(At(*before, FaceOnScreen(practice))) << " against the facade's "
        << Text(Lit(facade));

    auto* tower = QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
    ASSERT_NE(tower, nullptr);
    tower->DeactivateFaccade();
    for (int i = 0; i < 36; ++i) {
        game.Loop().RunFrame();
    }
    EXPECT_FALSE(facade.GetSceneObject().ActiveInHierarchy());
    const auto inside = data / "inside.png";
    presentation.SaveScreenshot(inside);
    const auto after = Engine::Texture::LoadFile(inside.string());

    const Vector3 practiceAt = FaceOnScreen(practice);
    const Vector3 placeholderAt = FaceOnScreen(placeholder);
    const Vector3 lobbyAt = FaceOnScreen(lobbyWall);
    EXPECT_TRUE(Near(At(*after, practiceAt), Lit(practice)))
        << Text(At(*after, practiceAt)) << " against " << Text(Lit(practice));
    EXPECT_TRUE(Near(At(*after, lobbyAt), Lit(lobbyWall)))
        << Text(At(*after, lobbyAt)) << " against " << Text(Lit(lobbyWall));
    // The placeholder is see-through grey: neutral, and not the wall behind it.
    const Color32 free = At(*after, placeholderAt);
    EXPECT_LE(std::abs(free.r - free.g), 12) << Text(free);
    EXPECT_LE(std::abs(free.g - free.b), 12) << Text(free);
    EXPECT_FALSE(Near(free, Lit(practice))) << Text(free);
    // +x is screen-left: the right room is drawn right of the middle, the left one left of it,
    // both above the lobby.
    const float middle = static_cast<float>(after->Width()) * 0.5f;
    EXPECT_GT(practiceAt.x, middle);
    EXPECT_LT(placeholderAt.x, middle);
    EXPECT_GT(practiceAt.y, lobbyAt.y);
    EXPECT_GT(placeholderAt.y, lobbyAt.y);
    game.Quit();
}

}  // namespace
