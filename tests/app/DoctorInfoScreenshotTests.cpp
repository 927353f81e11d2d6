// The doctor info dialog drawn offscreen: the stamina ring of the starting doctor (five levels,
// so a mark every 72 degrees after the first) shows a dark mark where each mark is turned to and
// the ring's green between two marks, the same after each of three openings; the picture is kept
// as doctor_info.png beside the test.
#include "support/TempDir.h"

#include "app/GameHarness.h"
#include "core/controller/GameController.h"
#include "dialogs/doctors/DoctorInfoDialog.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/presentation/SdlPresentation.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "ui/StartScreen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Engine::Color32;
using Engine::Vector2;

// Screen points count y up from the bottom, while the picture's rows count down from the top, so y
// is turned over here. In a picture 960 high, y = 100.4 gives 859.6 and so row 859.
Color32 At(const Engine::Texture& picture, Vector2 screen) {
    const int column = std::clamp(static_cast<int>(screen.x), 0, picture.Width() - 1);
    // At y = 0 the subtraction gives the full height, one past the last row; the clamp brings it
    // back, and a point outside the picture reads the nearest edge pixel.
    const int row = std::clamp(static_cast<int>(static_cast<float>(picture.Height()) - screen.y), 0,
                               picture.Height() - 1);
    const auto* p = picture.Pixels().data() + (row * picture.Width() + column) * 4;
    return Color32(p[0], p[1], p[2], p[3]);
}

// Alpha is left out, so the comparison of openings at the end looks at red, green and blue only.
std::string Text(Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

bool Dark(Color32 c) {
    return c.r < 90 && c.g < 90 && c.b < 110;
}

// Green must lead both other channels by more than 40, which keeps white and grey out: (120, 190,
// 80) passes, (230, 240, 225) does not.
bool Green(Color32 c) {
    return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40;
}

/// Where a mark is on the screen: its foot (the ring's middle) and a point near its tip.
struct MarkOnScreen {
    Vector2 foot;
    Vector2 tip;
};

// Edge midpoints follow the mark's rotation. The tip stops at nine tenths of the length so that
// the sample falls inside the mark: foot (100, 100) and top (100, 200) give (100, 190).
MarkOnScreen Place(const Engine::SceneObject& mark) {
    const auto* rect = mark.GetComponent<Engine::RectTransform>();
    const auto c = Engine::UiGeometry::ScreenCorners(*rect, nullptr);
    // Corners: bottom left, top left, top right, bottom right.
    const Vector2 foot = (c[0] + c[3]) * 0.5f;
    const Vector2 top = (c[1] + c[2]) * 0.5f;
    return {foot, foot + (top - foot) * 0.9f};
}

TEST(DoctorInfoScreenshot, TheStaminaRingShowsItsMarksAtTheirAnglesOverThreeOpenings) {
    QueloTest::TempDir data;
    Engine::SdlPresentation presentation(Engine::SdlPresentation::Mode::Offscreen);
    Quelo::GameHarness game({data.Path(), data / "settings.json", {}});
    game.LeaveOutTutorialScripts();
    Engine::FrameLoop::Options options;
    game.Start(presentation, options);
    game.LoadScene("Game");
    auto* controller = QueloHospitalMobile::GameController::Instance();
    ASSERT_NE(controller, nullptr);
    using QueloHospitalMobile::UI::StartScreen;
    for (int frames = 0;
         (StartScreen::Instance() == nullptr || !StartScreen::Instance()->PlayEnabled()) &&
         frames < 300;
         ++frames) {
        game.Loop().RunFrame();
    }
    ASSERT_NE(StartScreen::Instance(), nullptr);
    controller->PerformResume();
    StartScreen::Instance()->GetSceneObject().SetActive(false);
    auto* tower = QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
    ASSERT_NE(tower, nullptr);
    QueloHospitalMobile::Hospital::HospitalRoom* practice = tower->Levels().at(0)->Right();
    ASSERT_NE(practice, nullptr);
    auto* dialog = QueloHospitalMobile::UI::DialogContainer::Instance()
                       .Get<QueloHospitalMobile::UI::DoctorInfoDialog>();
    ASSERT_NE(dialog, nullptr);

    std::vector<std::vector<Color32>> shots;
    const std::filesystem::path shot = data / "doctor_info.png";
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        dialog->Setup(practice);
        dialog->Open();
        for (int i = 0; i < 30; ++i) {  // the opening animation is over
            game.Loop().RunFrame();
        }
        const auto marks = dialog->StaminaMarks();
        // Fatal on a mismatch: four marks and the three gaps between them make the seven samples
        // of an opening.
        ASSERT_EQ(marks.size(), 4U);
        // Each opening overwrites the same file, so the picture kept at the end is the third
        // one's.
        presentation.SaveScreenshot(shot);
        const auto picture = Engine::Texture::LoadFile(shot.string());
        ASSERT_NE(picture, nullptr);
        std::vector<Color32> seen;
        std::vector<MarkOnScreen> placed;
        for (auto* mark : marks) {
            placed.push_back(Place(*mark));
        }
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const Vector2 tip = placed[i].tip;
            const Color32 onMark = At(*picture, tip);
            EXPECT_TRUE(Dark(onMark))
                << "mark " << i << " at " << tip.x << ", " << tip.y << ": " << Text(onMark);
            // Between this mark and the next, at the same distance from the middle: the ring.
            if (i + 1 < placed.size()) {
                const Vector2 foot = placed[i].foot;
                const float radius = (tip - foot).Magnitude();
                // The midpoint of two tips lies nearer the middle than the tips do: 72 degrees
                // apart at radius 100, it is about 81 out. Normalizing and scaling by the radius
                // pushes it back to the tips' distance.
                const Vector2 between =
                    foot + (((tip + placed[i + 1].tip) * 0.5f) - foot).Normalized() * radius;
                const Color32 onRing = At(*picture, between);
                EXPECT_TRUE(Green(onRing))
                    << "between marks " << i << " and " << i + 1 << ": " << Text(onRing);
                seen.push_back(onRing);
            }
            // Samples go in as gap, then mark, in the same order at each opening, so equal indices
            // mean the same point.
            seen.push_back(onMark);
            // The marks are 72 degrees apart.
            if (i > 0) {
                const Vector2 a = (placed[i - 1].tip - placed[i - 1].foot).Normalized();
                const Vector2 b = (tip - placed[i].foot).Normalized();
                // The dot product of two unit vectors is the cosine of their angle, here about
                // 0.309; the tolerance of 0.01 allows roughly 0.6 degrees.
                EXPECT_NEAR(a.x * b.x + a.y * b.y, std::cos(72.0f * 3.14159265f / 180.0f), 0.01f);
            }
        }
        shots.push_back(seen);
        dialog->Close();
        for (int i = 0; i < 30; ++i) {
            game.Loop().RunFrame();
        }
    }
    // The first opening is the reference, and the colours must match it exactly, with no
    // tolerance.
    for (std::size_t i = 1; i < shots.size(); ++i) {
        ASSERT_EQ(shots[i].size(), shots[0].size());
        for (std::size_t j = 0; j < shots[i].size(); ++j) {
            EXPECT_EQ(Text(shots[i][j]), Text(shots[0][j]))
                << "opening " << i + 1 << ", point " << j;
        }
    }
    const std::filesystem::path kept = QH_DOCTOR_INFO_PICTURE;
    // The picture is copied under a name carrying the process id, then renamed into place:
    // parallel runs don't share a half-written file, and the rename stays within one directory.
    // Failed EXPECT checks still reach this point, so their picture is kept too; a failed ASSERT
    // returns before it.
    const std::filesystem::path copy = kept.string() + "." + std::to_string(::getpid());
    std::filesystem::copy_file(shot, copy, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(copy, kept);
    game.Quit();
}

}  // namespace
