// Checks the picture the game wrote for `--scene DemoTower --frames N --screenshot FILE` (the path
// comes in QH_SCREENSHOT, N in QH_SCREENSHOT_FRAMES): after the same N frames, every room shows
// its interior's picture, the lobby its facade's, every character its sheet and the lawn its
// drawn grass where the scene's camera sees them; the sky and the caption are where they were.
#include "support/TempDir.h"
#include "support/WorldPictures.h"

#include "app/GameHarness.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

namespace {

using Engine::Color32;
using Engine::SceneObject;
using Engine::Vector3;
using QueloTest::At;
using QueloTest::Near;

const SceneObject& Object(const std::string& path) {
    const SceneObject* tower = SceneObject::Find("Tower");
    const SceneObject* found = tower != nullptr ? tower->FindChild(path) : nullptr;
    if (found == nullptr) {
        throw std::runtime_error("no Tower/" + path);
    }
    return *found;
}

/// Whether the screen shows, at the middle of a character's body, a texel of the frame its
/// billboard draws from its sheet (the idle frame facing screen-right).
bool ShowsSheetAt(const Engine::Texture& shot, const Engine::SkeletonAnimation& figure,
                  std::string& seen) {
    const Engine::Texture* sheet = figure.Sheet();
    if (sheet == nullptr || figure.Data() == nullptr) {
        seen = "no sheet";
        return false;
    }
    const auto* camera = Engine::Camera::Main();
    const Vector3 foot = figure.GetTransform().Position();
    const float height = figure.billboardSize.y;
    const Vector3 screen = camera->WorldToScreenPoint(foot + Vector3(0, height * 0.55f, 0));
    const float across = std::abs(camera->WorldToScreenPoint(foot + Vector3(0, height, 0)).y -
                                  camera->WorldToScreenPoint(foot).y);
    const int columns = figure.Data()->SheetColumns();
    const int rows = figure.Data()->SheetRows();
    const int frameWidth = sheet->Width() / columns;
    const int frameHeight = sheet->Height() / rows;
    const int x = figure.FrameColumn() * frameWidth + frameWidth / 2;
    const int y = (rows - 1) * frameHeight + static_cast<int>(0.45f * frameHeight);
    const int reach = static_cast<int>(std::ceil(2.0f * frameHeight / std::max(across, 1.0f)));
    const Color32 onScreen = At(shot, screen);
    seen = QueloTest::Text(onScreen) + " at " + std::to_string(screen.x) + ", " +
           std::to_string(screen.y);
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const Color32 texel = sheet->GetPixel(std::clamp(x + dx, 0, sheet->Width() - 1),
                                                  std::clamp(y + dy, 0, sheet->Height() - 1));
            if (texel.a == 255 && Near(onScreen, texel)) {
                return true;
            }
        }
    }
    return false;
}

TEST(DemoTowerScreenshot, TheDrawnTowerShowsWhereTheCameraProjectsIt) {
    const char* file = std::getenv("QH_SCREENSHOT");
    ASSERT_NE(file, nullptr) << "QH_SCREENSHOT names the picture to check";
    const auto picture = Engine::Texture::LoadFile(file);

    const char* frames = std::getenv("QH_SCREENSHOT_FRAMES");
    ASSERT_NE(frames, nullptr) << "QH_SCREENSHOT_FRAMES says after how many frames it was taken";

    Engine::LogCapture log;
    QueloTest::TempDir data;
    Quelo::GameHarness game({data.Path(), data / "settings.json", {}});
    game.LeaveOutTutorialScripts();
    Engine::Screen::SetSize(picture->Width(), picture->Height());
    // The camera flies in over the first second; the picture shows where it is after the run.
    Engine::FrameLoop::Options options;
    options.maxFrames = std::stoi(frames);
    game.StartHeadless(options);
    game.LoadScene("DemoTower");
    game.Run();
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    const Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);

    // The four rooms: a point of each interior's picture in its lower half, 5 units (of the
    // tower's own size) towards -x from its middle, where no character stands; each its own.
    std::set<const Engine::Texture*> interiors;
    for (const char* room :
         {"floor_1/room_left", "floor_1/room_right", "floor_2/room_left", "floor_2/room_right"}) {
        SCOPED_TRACE(room);
        const auto* interior =
            Object(std::string(room) + "/interior").GetComponent<Engine::SpriteRenderer>();
        ASSERT_NE(interior, nullptr);
        const auto corners = interior->WorldCorners(camera->GetProjection());  // bl, tl, tr, br
        const Vector3 middle =
            (corners[0] * 3.0f + corners[1] + corners[2] + corners[3] * 3.0f) / 8.0f;
        const float scale = Object(room).GetTransform().LossyScale().x;
        const Vector3 at = middle + Vector3(-5.0f * scale, 0, 0);
        std::string seen;
        EXPECT_TRUE(
            QueloTest::ShowsPictureAt(*picture, camera->WorldToScreenPoint(at), *interior, seen))
            << seen;
        EXPECT_TRUE(QueloTest::ReadsAsDrawn(*interior) ==
                    (std::string(room).find("right") != std::string::npos))
            << "right rooms show their picture as drawn, left ones mirrored";
        interiors.insert(interior->GetSprite()->GetTexture().get());
    }
    EXPECT_EQ(interiors.size(), 4u);

    // The lobby from outside: its facade's picture, below the middle of its face (the sign and
    // the entrance are there).
    const auto* facade = Object("lobby/building_front_lobby").GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(facade, nullptr);
    for (const float across : {-0.3f, 0.0f, 0.3f}) {
        const auto bounds = facade->Bounds();
        const Vector3 face = bounds.center + Vector3(bounds.extents.x * across,
                                                     -bounds.extents.y * 0.3f, bounds.extents.z);
        std::string seen;
        EXPECT_TRUE(QueloTest::ShowsFacePictureAt(*picture, camera->WorldToScreenPoint(face),
                                                  *facade, seen))
            << across << ": " << seen;
    }

    // Every character shows its sheet's idle frame.
    int figures = 0;
    for (const auto& [path, skin] :
         {std::tuple{"floor_1/doctor", "FemaleDoc_3"}, std::tuple{"floor_1/patient", "Male_4"},
          std::tuple{"floor_1/pharmacist", "FemaleNurseOfficer_1"},
          std::tuple{"floor_2/nurse", "FemaleNurse_1"}, std::tuple{"floor_2/patient", "Female_2"},
          std::tuple{"floor_2/doctor", "MaleDoc_2"}}) {
        SCOPED_TRACE(path);
        const auto* figure = Object(path).GetComponent<Engine::SkeletonAnimation>();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->SkinName(), skin);
        std::string seen;
        EXPECT_TRUE(ShowsSheetAt(*picture, *figure, seen)) << seen;
        ++figures;
    }
    EXPECT_EQ(figures, 6);

    // The lawn in front of the tower is drawn grass, not one flat green: a band of it shows
    // many greens.
    const Vector3 lawnA = camera->WorldToScreenPoint(Vector3(7, 0, 5));
    const Vector3 lawnB = camera->WorldToScreenPoint(Vector3(3, 0, 5));
    ASSERT_GT(std::abs(lawnA.x - lawnB.x), 20.0f);
    std::set<int> greens;
    for (float x = std::min(lawnA.x, lawnB.x); x < std::max(lawnA.x, lawnB.x); x += 1.0f) {
        const Color32 c = At(*picture, Vector3(x, lawnA.y, 0));
        EXPECT_GT(c.g, c.r);
        EXPECT_GT(c.g, c.b);
        greens.insert(c.r << 16 | c.g << 8 | c.b);
    }
    EXPECT_GT(greens.size(), 5u);

    // The sky at the top of the picture, and the caption drawn over it in its dark colour.
    const Color32 sky = At(*picture, Vector3(5, static_cast<float>(picture->Height()) - 5, 0));
    EXPECT_TRUE(Near(sky, camera->BackgroundColor().ToColor32())) << QueloTest::Text(sky);
    int captionPixels = 0;
    const int top = picture->Height();
    for (int y = top - 200; y < top; ++y) {
        for (int x = 0; x < picture->Width(); ++x) {
            captionPixels +=
                At(*picture, Vector3(static_cast<float>(x), static_cast<float>(y), 0)).b < 100;
        }
    }
    EXPECT_GT(captionPixels, 500);
}

}  // namespace
