// Checks the pictures the game wrote (the path comes in QH_SCREENSHOT): for `--scene
// DemoInterface` the information dialog's window, its coin and its message; for a start that
// cannot complete the error notice; each where its template lays it out.
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Resources.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Engine::Color32;
using Engine::SceneObject;

Color32 At(const Engine::Texture& picture, float x, float y) {
    const int column = std::clamp(static_cast<int>(x), 0, picture.Width() - 1);
    const int row = std::clamp(static_cast<int>(static_cast<float>(picture.Height()) - y), 0,
                               picture.Height() - 1);
    const auto* p = picture.Pixels().data() + (row * picture.Width() + column) * 4;
    return Color32(p[0], p[1], p[2], p[3]);
}

// The layout of the dialog's template, read from the template itself on a screen of the
// picture's size.
struct Layout {
    Layout(const Engine::Texture& picture, const char* path)
        : scenes([](std::string_view p) { return Engine::Resources::LoadJson(p); }) {
        Engine::RegisterUiComponents();
        SceneObject& canvas = SceneObject::Create("UI");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        auto& scaler = canvas.AddComponent<Engine::CanvasScaler>();
        scaler.SetMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetMatchWidthOrHeight(1);
        Engine::Screen::SetSize(picture.Width(), picture.Height());
        // The template without its game components: only its rectangles and images.
        auto tree = *Engine::Resources::LoadJson(path);
        Strip(tree);
        root = &Engine::Instantiate(Engine::Template("demo", std::make_shared<const Json>(tree)),
                                    &canvas);
        if (SceneObject* buy = root->FindChild("panel_Window/btn_Buy")) {
            buy->SetActive(false);
        }
        Engine::Canvas::ForceUpdateCanvases();
    }
    using Json = nlohmann::ordered_json;
    static void Strip(Json& object) {
        Json kept = Json::array();
        for (const auto& c : object["components"]) {
            const std::string type = c["type"];
            if (type == "RectTransform" || type == "Image" || type == "Text") {
                kept.push_back(c);
            }
        }
        object["components"] = kept;
        if (object.contains("children")) {
            for (auto& child : object["children"]) {
                Strip(child);
            }
        }
    }
    [[nodiscard]] std::array<Engine::Vector3, 4> Corners(const char* path) const {
        return root->FindChild(path)->GetComponent<Engine::RectTransform>()->GetWorldCorners();
    }

    Engine::LogCapture log;
    Engine::SceneManager scenes;
    SceneObject* root = nullptr;
};

TEST(DemoInterfaceScreenshot, TheNotEnoughCoinsPromptIsDrawn) {
    const char* file = std::getenv("QH_SCREENSHOT");
    ASSERT_NE(file, nullptr) << "QH_SCREENSHOT names the picture to check";
    const auto picture = Engine::Texture::LoadFile(file);
    const Layout layout(*picture, "Prefabs/UI/Dialogs/dialog_Information");

    // The window's own colour inside its top-left corner (past the corner's curve), below the
    // header band.
    const auto window = layout.Corners("panel_Window");
    const Color32 paper = At(*picture, window[1].x + 48, window[1].y - 48);
    EXPECT_NEAR(paper.r, 255, 8);  // the dialog panel's cream
    EXPECT_NEAR(paper.g, 243, 8);
    EXPECT_NEAR(paper.b, 220, 8);

    // The coin: gold at the centre of the currency icon.
    const auto icon = layout.Corners("panel_Window/panel_Currency/img_Currency");
    const Color32 coin = At(*picture, (icon[0].x + icon[2].x) / 2, (icon[0].y + icon[2].y) / 2);
    EXPECT_GT(coin.r, 180);
    EXPECT_GT(coin.g, 120);
    EXPECT_LT(coin.b, 90);

    // Letters: dark pixels on the message's middle line, and light ones on the shop button.
    const auto count = [&](const char* path, auto&& test) {
        const auto c = layout.Corners(path);
        int n = 0;
        for (float x = c[0].x; x < c[3].x; x += 1.0f) {
            n += test(At(*picture, x, (c[0].y + c[1].y) * 0.5f)) ? 1 : 0;
        }
        return n;
    };
    EXPECT_GT(count("panel_Window/txt_Message", [](Color32 p) { return p.r < 90 && p.g < 90; }), 20)
        << "the message is drawn";
    EXPECT_GT(count("panel_Window/panel_Currency/txt_Currency",
                    [](Color32 p) { return p.r > 100 && p.b < 60; }),
              10)
        << "the amount is drawn";
    EXPECT_GT(count("panel_Window/btn_Action", [](Color32 p) { return p.r > 220 && p.b > 220; }),
              10)
        << "the button's label is drawn";
}

int CountOnMiddleLine(const Engine::Texture& picture, const std::array<Engine::Vector3, 4>& c,
                      bool (*test)(Color32)) {
    int n = 0;
    for (float x = c[0].x; x < c[3].x; x += 1.0f) {
        n += test(At(picture, x, (c[0].y + c[1].y) * 0.5f)) ? 1 : 0;
    }
    return n;
}

TEST(StartFailedScreenshot, TheErrorNoticeIsDrawnOverTheGame) {
    const char* file = std::getenv("QH_SCREENSHOT");
    ASSERT_NE(file, nullptr) << "QH_SCREENSHOT names the picture to check";
    const auto picture = Engine::Texture::LoadFile(file);
    const Layout layout(*picture, "Prefabs/UI/Tooltips/ErrorNotification");

    // The window inside its top-left corner, past the corner's curve; the button's blue face
    // left of its label, between its gloss and its darker lower edge.
    const auto window = layout.Corners("panel_Window");
    const Color32 paper = At(*picture, window[1].x + 48, window[1].y - 48);
    EXPECT_NEAR(paper.r, 255, 8);  // the dialog panel's cream
    EXPECT_NEAR(paper.g, 243, 8);
    EXPECT_NEAR(paper.b, 220, 8);
    const auto button = layout.Corners("panel_Window/btn_Ok");
    const Color32 blue = At(*picture, button[0].x + 30, (button[0].y + button[1].y) * 0.5f);
    EXPECT_NEAR(blue.r, 47, 8);
    EXPECT_NEAR(blue.g, 102, 8);
    EXPECT_NEAR(blue.b, 179, 8);
    const auto dark = [](Color32 p) { return p.r < 120 && p.g < 120 && p.b < 140; };
    EXPECT_GT(CountOnMiddleLine(*picture, layout.Corners("panel_Window/txt_Errorcode"), dark), 10)
        << "the code line is drawn";
    EXPECT_GT(CountOnMiddleLine(*picture, layout.Corners("panel_Window/txt_UserId"), dark), 10)
        << "the player's id is drawn";
}

}  // namespace
