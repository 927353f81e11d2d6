// The rooms' overlays drawn offscreen: a room still being built on the left of floor 1 shows its
// build bar, and the starting practice, idle without a patient, its standby marker, each in its
// colour (the marker in its picture's) where the camera projects it; the picture is kept as
// rooms.png beside the test.
#include "support/TempDir.h"

#include "app/GameHarness.h"
#include "core/controller/GameController.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "engine/presentation/SdlPresentation.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/StartScreen.h"
#include "world_view/overlays/RoomStandby.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using Engine::Color32;
using Engine::Vector2;
using Engine::Vector3;
using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalRoom;

Color32 At(const Engine::Texture& picture, Vector2 screen) {
    const int column = std::clamp(static_cast<int>(screen.x), 0, picture.Width() - 1);
    const int row = std::clamp(static_cast<int>(static_cast<float>(picture.Height()) - screen.y), 0,
                               picture.Height() - 1);
    const auto* p = picture.Pixels().data() + (row * picture.Width() + column) * 4;
    return Color32(p[0], p[1], p[2], p[3]);
}

bool Near(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) <= 10 && std::abs(a.g - b.g) <= 10 && std::abs(a.b - b.b) <= 10;
}

std::string Text(Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

/// Where the middle of a world interface rectangle lands on the screen.
/// Where a point of the rectangle (u across from its left edge, v up from its bottom, each
/// 0..1) lands on the screen.
Vector2 OnScreen(const Engine::RectTransform& rect, float u = 0.5f, float v = 0.5f) {
    const Engine::Camera* camera = Engine::Camera::Main();
    const std::function<Vector3(Vector3)> project = [camera](Vector3 p) {
        return camera->WorldToScreenPoint(p);
    };
    // Bottom-left, top-left, top-right, bottom-right.
    const auto c = Engine::UiGeometry::ScreenCorners(rect, &project);
    return c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
}

Engine::Image* NamedImage(const Engine::SceneObject& root, std::string_view name) {
    return ComponentExtensions::FirstBelow<Engine::Image>(root, &name);
}

TEST(RoomsScreenshot, ABuildBarAndAStandbyMarkerShowInTheirColours) {
    Engine::LogCapture log;
    QueloTest::TempDir data;
    Engine::SdlPresentation presentation(Engine::SdlPresentation::Mode::Offscreen);
    Quelo::GameHarness game({data.Path(), data / "settings.json", {}});
    game.LeaveOutTutorialScripts();
    Engine::FrameLoop::Options options;
    game.Start(presentation, options);
    game.LoadScene("Game");
    auto* controller = QueloHospitalMobile::GameController::Instance();
    ASSERT_NE(controller, nullptr);
    int frames = 0;
    using QueloHospitalMobile::UI::StartScreen;
    while ((StartScreen::Instance() == nullptr || !StartScreen::Instance()->PlayEnabled()) &&
           frames < 300) {
        game.Loop().RunFrame();
        ++frames;
    }
    ASSERT_NE(StartScreen::Instance(), nullptr);
    // The tower, not the interface: the game runs on behind the start screen, set aside.
    controller->PerformResume();
    StartScreen::Instance()->GetSceneObject().SetActive(false);

    auto* tower = HospitalController::Instance()->Active();
    ASSERT_NE(tower, nullptr);
    auto& floor = *tower->Data()->Levels()[0];
    floor.SetLeft("orthopedics");
    ASSERT_FALSE(floor.Left()->Builded());
    tower->DeactivateFaccade();
    for (int i = 0; i < 40; ++i) {
        game.Loop().RunFrame();
    }
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);

    HospitalRoom* building = nullptr;
    HospitalRoom* practice = nullptr;
    for (HospitalRoom* room : tower->Rooms()) {
        if (room->Data()->RoomId() == "orthopedics") {
            building = room;
        } else if (room->Data()->RoomId() == "general_medical_practice") {
            practice = room;
        }
    }
    ASSERT_NE(building, nullptr);
    ASSERT_NE(practice, nullptr);
    Engine::Image* fill = NamedImage(*building->Overlay(), "img_Fill");
    ASSERT_NE(fill, nullptr);
    auto* standby = ComponentExtensions::FirstBelow<QueloHospitalMobile::Hospital::UI::RoomStandby>(
        *practice->Overlay(), nullptr);
    ASSERT_NE(standby, nullptr);
    ASSERT_TRUE(standby->IsOpen()) << "the practice has no patient yet";
    const auto* marker = standby->GetSceneObject().GetComponent<Engine::Image>();
    ASSERT_NE(marker, nullptr);

    // Each run draws into its own folder (the cases also run all in one process, at the same
    // time), then puts its picture where it is kept in one step.
    const std::filesystem::path shot = data / "rooms.png";
    presentation.SaveScreenshot(shot);
    const auto picture = Engine::Texture::LoadFile(shot.string());
    ASSERT_NE(picture, nullptr);

    const Vector2 barAt = OnScreen(*fill->GetSceneObject().GetComponent<Engine::RectTransform>());
    // The marker is a picture, an orange disc with a pause sign: a fifth of the way across its
    // middle row is on the disc, clear of the sign (the picture is the same mirrored).
    const Vector2 markerAt =
        OnScreen(*standby->GetSceneObject().GetComponent<Engine::RectTransform>(), 0.2f);
    EXPECT_TRUE(Near(At(*picture, barAt), fill->GetColor().ToColor32()))
        << Text(At(*picture, barAt)) << " against the bar's " << Text(fill->GetColor().ToColor32());
    ASSERT_NE(marker->GetSprite(), nullptr);
    const auto& markerPicture = *marker->GetSprite()->GetTexture();
    const Color32 markerDisc = (Engine::Color(markerPicture.GetPixel(markerPicture.Width() / 5,
                                                                     markerPicture.Height() / 2)) *
                                marker->GetColor())
                                   .ToColor32();
    EXPECT_TRUE(Near(At(*picture, markerAt), markerDisc))
        << Text(At(*picture, markerAt)) << " against the marker's " << Text(markerDisc);
    // The building room is on the left of the floor (screen left of the practice's marker).
    EXPECT_LT(barAt.x, markerAt.x);
    const std::filesystem::path kept = QH_ROOMS_PICTURE;
    const std::filesystem::path copy = kept.string() + "." + std::to_string(::getpid());
    std::filesystem::copy_file(shot, copy, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(copy, kept);
    game.Quit();
}

}  // namespace
