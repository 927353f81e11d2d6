// Checks the picture the game wrote for `--scene DemoDialog --screenshot FILE` (the path comes in
// QH_SCREENSHOT): the dialog's parts show their colours where their rectangles lie.
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Resources.h"
#include "engine/log/LogCapture.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

TEST(DemoDialogScreenshot, PartsShowTheirColoursWhereTheyAreLaidOut) {
    const char* file = std::getenv("QH_SCREENSHOT");
    ASSERT_NE(file, nullptr) << "QH_SCREENSHOT names the picture to check";
    const auto picture = Engine::Texture::LoadFile(file);

    Engine::LogCapture log;
    Engine::RegisterRenderComponents();
    Engine::RegisterUiComponents();
    Engine::SceneManager scenes([](std::string_view p) { return Engine::Resources::LoadJson(p); });
    scenes.LoadScene("DemoDialog");
    Engine::Screen::SetSize(picture->Width(), picture->Height());
    Engine::Canvas::ForceUpdateCanvases();

    // Opaque parts: a point a little inside the lower-left corner of each, clear of any label.
    for (const char* name : {"panel_Header", "btn_Close", "btn_Hire", "row_1"}) {
        const SceneObject* o = SceneObject::Find(name);
        ASSERT_NE(o, nullptr) << name;
        const auto corners = o->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        const Color32 expected = o->GetComponent<Engine::Image>()->GetColor().ToColor32();
        const Color32 actual = At(*picture, corners[0].x + 4, corners[0].y + 4);
        EXPECT_NEAR(actual.r, expected.r, 8) << name;
        EXPECT_NEAR(actual.g, expected.g, 8) << name;
        EXPECT_NEAR(actual.b, expected.b, 8) << name;
    }
    // The title's letters are drawn over the header: some pixels on its middle line are white.
    const SceneObject* header = SceneObject::Find("panel_Header");
    const auto c = header->GetComponent<Engine::RectTransform>()->GetWorldCorners();
    int light = 0;
    for (float x = c[0].x; x < c[3].x; x += 1.0f) {
        const Color32 p = At(*picture, x, (c[0].y + c[1].y) * 0.5f);
        light += (p.r > 200 && p.g > 200 && p.b > 200) ? 1 : 0;
    }
    EXPECT_GT(light, 10) << "the title is drawn";
}

}  // namespace
