// The build-rooms catalogue drawn offscreen on each of its three tabs at level 8 (the pictures
// are kept as build_rooms_0.png, build_rooms_1.png and build_rooms_2.png beside the test): the
// first row of each tab is an affordable new kind, drawn with its new mark; a tab holding a new
// kind is marked.
#include "support/TempDir.h"

#include "app/GameHarness.h"
#include "core/controller/GameController.h"
#include "core/player/Player.h"
#include "core/prototypes/Room.h"
#include "dialogs/build/BuildRoomsDialog.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/presentation/SdlPresentation.h"
#include "engine/render/Texture.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ComponentExtensions.h"
#include "ui/DialogContainer.h"
#include "ui/StartScreen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace UI = QueloHospitalMobile::UI;

struct Pixel {
    int r, g, b;
};

// The y axis counts from the bottom while picture rows count from the top, hence the flip: in a
// picture 960 high, y 0 reads row 959 and y 959 reads row 0. Points outside are clamped to the
// nearest edge pixel, and each pixel takes four bytes.
Pixel At(const Engine::Texture& picture, float x, float yFromBottom) {
    const int column = std::clamp(static_cast<int>(x), 0, picture.Width() - 1);
    const int row =
        std::clamp(picture.Height() - 1 - static_cast<int>(yFromBottom), 0, picture.Height() - 1);
    const auto* p = picture.Pixels().data() + (row * picture.Width() + column) * 4;
    return {p[0], p[1], p[2]};
}

/// Whether the middle of a mark is drawn in the marks' red (0.9, 0.25, 0.2).
bool DrawnRed(const Engine::Texture& picture, const Engine::SceneObject& mark) {
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle. The corners serve
    // directly as picture coordinates, which needs a canvas whose world units are the picture's
    // pixels.
    const auto c = mark.GetComponent<Engine::RectTransform>()->GetWorldCorners();
    const Pixel p = At(picture, (c[0].x + c[2].x) / 2.0f, (c[0].y + c[2].y) / 2.0f);
    // The red as bytes: 0.9, 0.25 and 0.2 times 255 round to 230, 64 and 51. Each channel may be
    // off by up to 13, so red passes from 217 to 243.
    return std::abs(p.r - 230) < 14 && std::abs(p.g - 64) < 14 && std::abs(p.b - 51) < 14;
}

// Asks for the Transform, so the lookup does not depend on which widgets the named object carries.
// Gives null when nothing is found, which the test asserts against before using the result.
Engine::SceneObject* Below(const Engine::Component& root, std::string_view name) {
    auto* t = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(&root, name);
    return t != nullptr ? &t->GetSceneObject() : nullptr;
}

TEST(BuildRoomsScreenshot, EachTabDrawsItsRowsWithTheirNewMarks) {
    QueloTest::TempDir data;
    // Declared before the presentation and the game, so it is destroyed after both.
    Engine::FakeClock clock;
    Engine::SdlPresentation presentation(Engine::SdlPresentation::Mode::Offscreen, 540, 960);
    Quelo::GameHarness game({data.Path(), data / "settings.json", {}});
    game.LeaveOutTutorialScripts();
    game.Start(presentation, {});
    game.LoadScene("Game");
    // Play is pressed on the first frame that offers it, within at most 600 frames.
    for (int i = 0; i < 600; ++i) {
        game.Loop().RunFrame();
        auto* screen = UI::StartScreen::Instance();
        if (screen != nullptr && screen->PlayEnabled()) {
            screen->OnPlay();
            break;
        }
    }
    // Lets the start screen hand over to the game before the player is changed.
    for (int i = 0; i < 30; ++i) {
        game.Loop().RunFrame();
    }
    auto& player = QueloHospitalMobile::GameController::Instance()->Player();
    // Level and money are set before the dialog opens, so its rows are made for a player who has
    // both.
    player.SetLevel(8);
    player.Add(Currencies::SoftCurrency, 5000);
    auto* dialog = UI::DialogContainer::Instance().Get<UI::BuildRoomsDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->Open();
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        dialog->SetTab(tab, {});
        for (int i = 0; i < 30; ++i) {
            game.Loop().RunFrame();  // opened, and every row made
        }
        ASSERT_TRUE(dialog->Filled());
        // Only the first row is examined, so the list must not be empty before front() is called.
        const auto rows = dialog->CreatedItems();
        ASSERT_FALSE(rows.empty());
        const auto& first = *rows.front()->Data();
        EXPECT_LE(first.UnlockLevel(), 8) << first.Id() << " is the first row";

        const std::string name = "build_rooms_" + std::to_string(tab) + ".png";
        const std::filesystem::path shot = data / name;
        presentation.SaveScreenshot(shot);
        const auto picture = Engine::Texture::LoadFile(shot.string());
        ASSERT_NE(picture, nullptr);
        auto* mark = Below(*rows.front(), "panel_NewContent");
        ASSERT_NE(mark, nullptr);
        // Compares in both directions: an active mark must show red in the picture, and an
        // inactive one must not.
        EXPECT_EQ(DrawnRed(*picture, *mark), mark->ActiveInHierarchy())
            << first.Id() << ": its new mark is drawn as it is shown";
        // Tabs are counted from 0 but their objects from 1, so tab 0 is "btn_Tab1".
        auto* tabObject = Below(*dialog, "btn_Tab" + std::to_string(tab + 1));
        ASSERT_NE(tabObject, nullptr);
        // Rows and tabs use the same name for their marks. Searching from the tab's own object
        // keeps a row's mark from being found instead.
        auto* tabMark = Below(tabObject->GetTransform(), "panel_NewContent");
        ASSERT_NE(tabMark, nullptr);
        EXPECT_EQ(DrawnRed(*picture, *tabMark), tabMark->ActiveInHierarchy());
        // Only the first tab must have its marks shown; on the other two it is enough that picture
        // and state agree.
        if (tab == 0) {
            EXPECT_TRUE(mark->ActiveInHierarchy()) << "the tower has no " << first.Id();
            EXPECT_TRUE(tabMark->ActiveInHierarchy());
        }
        // Each run draws into its own folder, then puts its picture where it is kept in one step.
        const std::filesystem::path kept = std::filesystem::path(QH_BUILD_ROOMS_PICTURES) / name;
        // The process id keeps runs at the same time from writing to one copy. The copy lies
        // beside the kept picture because a rename works only within one file system, and the
        // test's own folder may be on another.
        const std::filesystem::path copy = kept.string() + "." + std::to_string(::getpid());
        std::filesystem::copy_file(shot, copy, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::rename(copy, kept);
    }
    game.Quit();
}

}  // namespace
