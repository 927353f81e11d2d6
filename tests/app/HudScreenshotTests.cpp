// The HUD drawn offscreen after a scripted tap on Play, at 540 x 960 and 1080 x 1920: the
// counters' digits are big enough and inside their bars, the menu button sits at the bottom, and
// the tower shows behind them. Once the camera has flown in, the tower's front stands whole on
// the screen.
#include "support/TempDir.h"

#include "app/GameHarness.h"
#include "app/ScriptedInput.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/presentation/SdlPresentation.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ComponentExtensions.h"
#include "ui/HUD.h"
#include "ui/StartScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

namespace UI = QueloHospitalMobile::UI;

struct Pixel {
    int r, g, b;
};

Pixel At(const Engine::Texture& picture, int x, int yFromBottom) {
    const int column = std::clamp(x, 0, picture.Width() - 1);
    const int row = std::clamp(picture.Height() - 1 - yFromBottom, 0, picture.Height() - 1);
    const auto* p = picture.Pixels().data() + (row * picture.Width() + column) * 4;
    return {p[0], p[1], p[2]};
}

std::array<Engine::Vector3, 4> Corners(const UI::HUD& hud, const char* name) {
    auto* rect =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(&hud, name);
    EXPECT_NE(rect, nullptr) << name;
    return rect != nullptr ? rect->GetWorldCorners() : std::array<Engine::Vector3, 4>{};
}

class HudScreenshot : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(HudScreenshot, PlayShowsTheHudOverTheTower) {
    const auto [width, height] = GetParam();
    QueloTest::TempDir data;
    Engine::SdlPresentation presentation(Engine::SdlPresentation::Mode::Offscreen, width, height);
    Quelo::GameHarness game({data.Path(), data / "settings.json", {}});
    game.LeaveOutTutorialScripts();
    game.Start(presentation, {});
    game.LoadScene("Game");
    const auto script =
        Quelo::ScriptedInput::Read(R"([{"frame": 100, "tap": "btn_Play"}])", "play.json");
    Engine::InputSimulator hand(Engine::Input::State());
    for (long long frame = 1; frame <= 130; ++frame) {
        script.Play(frame, hand, game.Scenes().ActiveScene());
        game.Loop().RunFrame();
    }
    ASSERT_EQ(UI::StartScreen::Instance(), nullptr) << "the tap on Play handed over";
    auto* hud = UI::HUD::Instance();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->GetSceneObject().ActiveInHierarchy());
    const auto file = data / "hud.png";
    presentation.SaveScreenshot(file);
    const auto picture = Engine::Texture::LoadFile(file.string());
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->Width(), width);
    ASSERT_EQ(picture->Height(), height);

    // The coins' digits: white on the bar's navy, found row by row inside the bar.
    const auto bar = Corners(*hud, "bar_Coins");
    int top = -1;
    int bottom = height;
    int left = width;
    int right = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Pixel p = At(*picture, x, y);
            if (p.r > 215 && p.g > 215 && p.b > 215 && y > height / 2) {
                const bool inside =
                    x >= bar[0].x && x <= bar[2].x && y >= bar[0].y && y <= bar[2].y;
                if (inside) {
                    top = std::max(top, y);
                    bottom = std::min(bottom, y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
    }
    ASSERT_GE(top, 0) << "no digits drawn in the coins' bar";
    EXPECT_GE(top - bottom + 1, 18 * height / 960) << "digits at least 18 px high at 960";
    EXPECT_GT(left, static_cast<int>(bar[0].x));
    EXPECT_LT(right, static_cast<int>(bar[2].x));

    // The main-menu button sits at the bottom of the screen, wholly on it.
    const auto menu = Corners(*hud, "btn_MainMenu");
    EXPECT_GE(menu[0].y, 0.0f);
    EXPECT_LT(menu[0].y, 0.05f * static_cast<float>(height));
    EXPECT_LE(menu[2].x, static_cast<float>(width));

    // Behind the HUD, the middle of the screen is the tower's scene, not the start screen.
    const Pixel middle = At(*picture, width / 2, height / 2);
    const bool startBlue =
        std::abs(middle.r - 56) < 6 && std::abs(middle.g - 115) < 6 && std::abs(middle.b - 184) < 6;
    EXPECT_FALSE(startBlue) << middle.r << " " << middle.g << " " << middle.b;
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudScreenshot,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}));

class StartingFraming : public ::testing::TestWithParam<std::pair<int, int>> {};

// Once the camera has flown in after Play, the front of the lobby and of floor 1 (where their
// end walls meet the facade) stands whole on the screen and spans most of its width: a front
// wider than the view shows the floors' slabs and walls as lines running off both edges.
TEST_P(StartingFraming, TheTowersFrontStandsWithinTheScreen) {
    const auto [width, height] = GetParam();
    QueloTest::TempDir data;
    Engine::SdlPresentation presentation(Engine::SdlPresentation::Mode::Offscreen, width, height);
    Quelo::GameHarness game({data.Path(), data / "settings.json", {}});
    game.LeaveOutTutorialScripts();
    game.Start(presentation, {});
    game.LoadScene("Game");
    const auto script =
        Quelo::ScriptedInput::Read(R"([{"frame": 100, "tap": "btn_Play"}])", "play.json");
    Engine::InputSimulator hand(Engine::Input::State());
    // The tap, the flight (one second) and a few frames more.
    for (long long frame = 1; frame <= 140; ++frame) {
        script.Play(frame, hand, game.Scenes().ActiveScene());
        game.Loop().RunFrame();
    }
    ASSERT_EQ(UI::StartScreen::Instance(), nullptr) << "the tap on Play handed over";
    const Engine::SceneObject* tower = Engine::SceneObject::Find("HospitalController");
    ASSERT_NE(tower, nullptr);
    for (const char* part : {"Hospital - 0/Lobby(center)", "Hospital - 0/HospitalLevel-1"}) {
        SCOPED_TRACE(part);
        float left = static_cast<float>(width);
        float right = 0.0f;
        for (const char* end : {"end_wall_left", "end_wall_right"}) {
            const Engine::SceneObject* wall = tower->FindChild(std::string(part) + "/" + end);
            ASSERT_NE(wall, nullptr) << end;
            const auto* renderer = wall->GetComponent<Engine::MeshRenderer>();
            ASSERT_NE(renderer, nullptr) << end;
            const Engine::Bounds box = renderer->Bounds();
            const Engine::Vector3 lo = box.Min();
            const Engine::Vector3 hi = box.Max();
            for (const float x : {lo.x, hi.x}) {
                for (const float y : {lo.y, hi.y}) {
                    const Engine::Vector3 at =
                        Engine::Camera::Main()->WorldToScreenPoint({x, y, hi.z});
                    EXPECT_GE(at.x, 0.0f) << end << " runs off the screen's left";
                    EXPECT_LE(at.x, static_cast<float>(width)) << end << " runs off its right";
                    left = std::min(left, at.x);
                    right = std::max(right, at.x);
                }
            }
        }
        EXPECT_GE(right - left, 0.85f * static_cast<float>(width)) << "the front looks small";
    }
}

// The default window and the reference layout.
INSTANTIATE_TEST_SUITE_P(Sizes, StartingFraming,
                         ::testing::Values(std::pair{735, 980}, std::pair{1080, 1920}));

}  // namespace
