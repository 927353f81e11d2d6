// The pharmacy's dialog drawn offscreen with a production running: the machine stands over
// the running slot 0, and nowhere over slot 1.
#include "support/TempDir.h"

#include "app/GameHarness.h"
#include "core/controller/GameController.h"
#include "core/player/Player.h"
#include "dialogs/pharmacy/MedShelf.h"
#include "dialogs/pharmacy/MedicineItem.h"
#include "dialogs/pharmacy/PharmacyDialog.h"
#include "dialogs/pharmacy/ProdSlot.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/presentation/SdlPresentation.h"
#include "engine/render/Texture.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "ui/StartScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

namespace UI = QueloHospitalMobile::UI;

// Starts the game offscreen, builds a pharmacy, starts a production through the dialog and then
// judges the saved screenshot by colour. The test takes world corners from the live interface and
// MachinePoints samples the picture between them, reading each sample through At. The corners are
// used directly as picture pixels, so the interface's world units and the screenshot's pixels have
// to coincide. The order matters: the dialog's frames must have run before the screenshot is
// saved.
struct Pixel {
    int r, g, b;
};

// Flips y, because the interface counts upwards and the picture's rows count downwards: in a
// picture 960 high, y 0 reads row 959 and y 959 reads row 0. Points outside the picture are
// clamped to its nearest edge pixel, so they still return a colour.
Pixel At(const Engine::Texture& picture, float x, float yFromBottom) {
    const int column = std::clamp(static_cast<int>(x), 0, picture.Width() - 1);
    const int row =
        std::clamp(picture.Height() - 1 - static_cast<int>(yFromBottom), 0, picture.Height() - 1);
    // Four bytes a pixel, row after row; the fourth byte is left out of the result.
    const auto* p = picture.Pixels().data() + (row * picture.Width() + column) * 4;
    return {p[0], p[1], p[2]};
}

// How many of a 5 x 5 grid of points inside the rectangle show the machine's tint.
int MachinePoints(const Engine::Texture& picture, const std::array<Engine::Vector3, 4>& c) {
    // The machine's skin tint (0.62, 0.78, 0.9) on a white graphic.
    const Pixel tint{158, 199, 230};
    int found = 0;
    for (int i = 1; i <= 5; ++i) {
        for (int j = 1; j <= 5; ++j) {
            // Corners 0 and 2 are diagonal opposites. The steps run from 1/6 to 5/6 of each side,
            // so no sample falls on the border: a side from 0 to 60 is read at 10, 20, 30, 40 and
            // 50.
            const float x = c[0].x + (c[2].x - c[0].x) * static_cast<float>(i) / 6.0f;
            const float y = c[0].y + (c[2].y - c[0].y) * static_cast<float>(j) / 6.0f;
            const Pixel p = At(picture, x, y);
            // Each channel may be off by at most 11, so red passes from 147 to 169.
            if (std::abs(p.r - tint.r) < 12 && std::abs(p.g - tint.g) < 12 &&
                std::abs(p.b - tint.b) < 12) {
                ++found;
            }
        }
    }
    return found;
}

TEST(PharmacyScreenshot, TheMachineStandsOverTheRunningSlot) {
    // Declared first and so destroyed last: the folder outlives the game that keeps its settings
    // there.
    QueloTest::TempDir data;
    Engine::FakeClock clock;
    Engine::SdlPresentation presentation(Engine::SdlPresentation::Mode::Offscreen, 540, 960);
    Quelo::GameHarness game({data.Path(), data / "settings.json", {}});
    game.LeaveOutTutorialScripts();
    game.Start(presentation, {});
    game.LoadScene("Game");
    for (int i = 0; i < 600; ++i) {
        game.Loop().RunFrame();
        auto* screen = UI::StartScreen::Instance();
        if (screen != nullptr && screen->PlayEnabled()) {
            screen->OnPlay();
            break;
        }
    }
    for (int i = 0; i < 30; ++i) {
        game.Loop().RunFrame();
    }
    auto* controller = QueloHospitalMobile::Hospital::HospitalController::Instance();
    ASSERT_NE(controller, nullptr);
    auto& floor = *controller->Active()->Data()->Levels()[0];
    floor.SetLeft("pharmacy_04");
    auto* pharmacy = floor.Left().get();
    pharmacy->BuildEnd();
    pharmacy->SetBuildFinished();
    QueloHospitalMobile::GameController::Instance()->Player().Add(Currencies::SoftCurrency, 1000);
    // A frame between the change to the data and the search for the room's view.
    game.Loop().RunFrame();
    QueloHospitalMobile::Hospital::HospitalRoom* view = nullptr;
    for (auto* room : controller->Active()->Rooms()) {
        // Matched by address: the view must show this very data object, not merely the same kind
        // of room.
        if (room != nullptr && room->Data().get() == pharmacy) {
            view = room;
        }
    }
    ASSERT_NE(view, nullptr);
    QueloHospitalMobile::Hospital::HospitalRoom::OpenPharmacyDialog(*view);
    auto* dialog = UI::DialogContainer::Instance().Get<PharmacyDialog>();
    ASSERT_TRUE(dialog->IsOpen());
    dialog->Items()[0]->OnClick();
    for (int i = 0; i < 40; ++i) {
        game.Loop().RunFrame();  // opened, and the machine's appear and on are over
    }
    ASSERT_EQ(dialog->Slots()[0]->State(), UI::ProdSlot::States::Current);
    auto* machine = dialog->Shelves()[0]->Machine();
    ASSERT_NE(machine, nullptr);
    ASSERT_TRUE(machine->ActiveInHierarchy());

    const auto file = data / "pharmacy.png";
    presentation.SaveScreenshot(file);
    const auto picture = Engine::Texture::LoadFile(file.string());
    ASSERT_NE(picture, nullptr);
    const auto over = machine->GetComponent<Engine::RectTransform>()->GetWorldCorners();
    const auto slot0 = dialog->Slots()[0]
                           ->GetSceneObject()
                           .GetComponent<Engine::RectTransform>()
                           ->GetWorldCorners();
    const auto slot1 = dialog->Slots()[1]
                           ->GetSceneObject()
                           .GetComponent<Engine::RectTransform>()
                           ->GetWorldCorners();
    // The machine's rectangle lies over slot 0's, and is drawn there.
    const float middleX = (over[0].x + over[2].x) / 2.0f;
    EXPECT_GT(middleX, slot0[0].x);
    EXPECT_LT(middleX, slot0[2].x);
    // 15 of the 25 samples are enough, which leaves room for parts of the rectangle showing other
    // colours.
    EXPECT_GE(MachinePoints(*picture, over), 15) << "the machine is drawn over slot 0";
    EXPECT_EQ(MachinePoints(*picture, slot1), 0) << "nothing of it over slot 1";
}

}  // namespace
