// The settings dialog and the news popup drawn offscreen: the muted music button shows its red
// "off" bar, and the news popup (portrait, 600 x 800) shows the stand-in's picture and "1 / 3".
#include "support/LocalServer.h"
#include "support/TempDir.h"

#include "app/GameHarness.h"
#include "core/resources/PrefabResources.h"
#include "core/sound/SoundManager.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/presentation/SdlPresentation.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "ui/DialogContainer.h"
#include "ui/NewsModule.h"
#include "ui/SettingsDialog.h"
#include "ui/StartScreen.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <thread>

namespace {

namespace UI = QueloHospitalMobile::UI;

// Alpha is dropped, since the colour tests below look only at red, green and blue.
struct Pixel {
    int r, g, b;
};

// The interface counts y up from the bottom while the pixels are stored from the top row, so on a
// picture 960 high y 0 reads row 959 and y 959 reads row 0. Points off the picture are clamped to
// its edge.
Pixel At(const Engine::Texture& picture, int x, int yFromBottom) {
    const int column = std::clamp(x, 0, picture.Width() - 1);
    const int row = std::clamp(picture.Height() - 1 - yFromBottom, 0, picture.Height() - 1);
    const auto* p = picture.Pixels().data() + (row * picture.Width() + column) * 4;
    return {p[0], p[1], p[2]};
}

/// The pixels inside a rectangle (screen corners) that `match` accepts.
template <class Match>
int Count(const Engine::Texture& picture, const std::array<Engine::Vector3, 4>& c, Match match) {
    int found = 0;
    // Corner 0 is the lower left and corner 2 the upper right. The far edge is left out: x from
    // 10.7 to 20.2 visits columns 10 to 19. An empty rectangle counts 0.
    for (int y = static_cast<int>(c[0].y); y < static_cast<int>(c[2].y); ++y) {
        for (int x = static_cast<int>(c[0].x); x < static_cast<int>(c[2].x); ++x) {
            found += match(At(picture, x, y)) ? 1 : 0;
        }
    }
    return found;
}

// Runs frames until the start screen exists and offers Play, 400 at most, then presses it. Running
// out of frames is not reported here; the settings test notices it by requiring the start screen
// to be gone.
void PressPlay(Quelo::GameHarness& game) {
    for (int i = 0; i < 400; ++i) {
        game.Loop().RunFrame();
        auto* screen = UI::StartScreen::Instance();
        if (screen != nullptr && screen->PlayEnabled()) {
            screen->OnPlay();
            break;
        }
    }
    for (int i = 0; i < 12; ++i) {
        game.Loop().RunFrame();
    }
}

TEST(SettingsNewsScreenshot, TheSettingsShowTheMutedMusicButtonsOffIcon) {
    QueloTest::TempDir data;
    Engine::SdlPresentation presentation(Engine::SdlPresentation::Mode::Offscreen, 540, 960);
    Quelo::GameHarness game({data.Path(), data / "settings.json", {}});
    game.LeaveOutTutorialScripts();
    game.Start(presentation, {});
    game.LoadScene("Game");
    PressPlay(game);
    ASSERT_EQ(UI::StartScreen::Instance(), nullptr);
    auto* settings = UI::DialogContainer::Instance().Get<UI::SettingsDialog>();
    ASSERT_NE(settings, nullptr);
    settings->Open();
    for (int i = 0; i < 12; ++i) {
        game.Loop().RunFrame();
    }
    settings->OnChangedMusic();  // muted
    // The picture is taken only after a frame has run with the changed button.
    game.Loop().RunFrame();
    const auto file = data / "settings.png";
    presentation.SaveScreenshot(file);
    const auto picture = Engine::Texture::LoadFile(file.string());
    // World corners serve directly as picture pixels, without a camera, which suits a screen
    // canvas but not one standing in the world.
    const auto corners = [&](const char* name) {
        return ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(settings,
                                                                                          name)
            ->GetWorldCorners();
    };
    // 220,60,50 passes; white fails on green and blue, and an orange such as 230,140,40 fails on
    // green.
    const auto red = [](Pixel p) { return p.r > 190 && p.g < 120 && p.b < 110; };
    EXPECT_GT(Count(*picture, corners("btn_Music"), red), 200) << "the red bar over the note";
    // The control: with no red on the button left on, the red counted above comes from muting.
    EXPECT_EQ(Count(*picture, corners("btn_Sounds"), red), 0) << "the sounds stay on";
}

TEST(SettingsNewsScreenshot, TheNewsPopupShowsThePictureAndThePageCount) {
    const auto bytes =
        Engine::Files::ReadBytes(Engine::Resources::Root() / "Art/HUD/icon_Coin.png");
    // Built from a range, so zero bytes inside the PNG do not cut it short. Declared before the
    // server, whose handler refers to it, so it is destroyed after it.
    const std::string png(bytes.begin(), bytes.end());
    QueloTest::LocalServer server;
    server.Routes().Get(
        "/orv_partner/public/index.php", [&](const httplib::Request&, httplib::Response& res) {
            // The first literal ends with an opening quote and the next begins with the closing
            // one, putting the address inside a JSON string. The list's three entries give the "1
            // / 3" checked below.
            const std::string picture = server.Url("/coin.png");
            res.set_content(R"([{"heading": "New rooms", "text": "Build the ear room.",
                        "url_text": "Read more", "url": "https://example.test/a",
                        "img_path": ")" +
                                picture + R"("},
                        {"heading": "Two"}, {"heading": "Three"}])",
                            "application/json");
        });
    server.Routes().Get("/coin.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(png, "image/png");
    });
    server.Start();

    QueloTest::TempDir data;
    Engine::SdlPresentation presentation(Engine::SdlPresentation::Mode::Offscreen, 600, 800);
    Quelo::GameHarness game({data.Path(), data / "settings.json", {}});
    game.LeaveOutTutorialScripts();
    game.Start(presentation, {});
    // Set before the scene loads and the popup is made, so that both start with the local server's
    // address in the settings.
    Engine::Settings::SetString("newsServiceAddress", server.Base());
    Engine::Settings::SetString("newsSalt", "q7#Lm2pX!v9Zr4");
    game.LoadScene("Game");
    PressPlay(game);
    auto prefab = PrefabResources::Instance().Get("Prefabs/NewsModule");
    Engine::Ref<NewsModule::NewsModule> news(
        Engine::Instantiate(prefab).GetComponent<NewsModule::NewsModule>());
    // The wait is bounded by time, not frames: the replies come over a real connection, and quick
    // offscreen frames could run out first. The short sleep leaves the server time to answer.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until &&
           !(news && news->IsVisible() && news->Picture() != nullptr)) {
        game.Loop().RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The loop also ends on timeout, so its condition is checked again.
    ASSERT_TRUE(news && news->IsVisible() && news->Picture() != nullptr);
    // The loop stops as soon as the picture is there; this frame lets it be drawn.
    game.Loop().RunFrame();
    const auto file = data / "news.png";
    presentation.SaveScreenshot(file);
    const auto picture = Engine::Texture::LoadFile(file.string());
    const auto corners = [&](const char* name) {
        return ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(
                   news.Get(), name)
            ->GetWorldCorners();
    };
    EXPECT_EQ(
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(news.Get(), "txt_Pages")
            ->GetText(),
        "1 / 3");
    // 240,190,60 passes, while white fails on blue.
    const auto gold = [](Pixel p) { return p.r > 200 && p.g > 150 && p.b < 110; };
    EXPECT_GT(Count(*picture, corners("img_Icon"), gold), 300) << "the coin picture";
    // The looser limit on blue lets a dark navy such as 40,50,100 count as ink.
    const auto ink = [](Pixel p) { return p.r < 90 && p.g < 90 && p.b < 110; };
    EXPECT_GT(Count(*picture, corners("txt_Pages"), ink), 20) << "\"1 / 3\" is drawn";
    server.Stop();
}

}  // namespace
