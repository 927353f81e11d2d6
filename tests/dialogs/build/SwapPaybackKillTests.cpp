// The swap payback's save killed at each of its write steps: a forked child collects the
// payback with the process killed at write step k; the next start has either paid the refund
// and put the swap count back to 1, or done neither and offers the payback again.
#include "support/KillAtWrite.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include "app/GameHarness.h"
#include "core/controller/GameController.h"
#include "core/player/Player.h"
#include "dialogs/build/SwapModePanel.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Random.h"
#include "engine/time/Clock.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "ui/DialogContainer.h"
#include "ui/StartScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace UI = QueloHospitalMobile::UI;

class SwapPaybackKillTest : public ::testing::Test {
protected:
    static constexpr int kRefund = 1190;  // the second swap's price (count 2)
    enum Exit { kNoPlay = 2, kNoDialog = 3 };

    void SetUp() override {
        Engine::Random::Seed(7);
        // The game every child starts from: two swaps made (count 3), quit.
        Launch(base.Path());
        ASSERT_GT(PressPlay(), 0);
        start = Soft();
        Engine::Prefs::SetInt(UI::SwapPrices::kCountKey, 3);
        Engine::Application::Quitting().Raise();
        Stop();
    }
    void TearDown() override { Stop(); }

    void Launch(const std::filesystem::path& home) {
        game = std::make_unique<Quelo::GameHarness>(
            Quelo::GameHarness::Folders{home, home / "settings.json", QueloTest::ResourcesDir()});
        game->LeaveOutTutorialScripts();
        game->StartHeadless();
        game->Scenes().LoadScene("Game");
    }
    void Stop() { game.reset(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            game->Loop().RunFrame();
        }
    }
    int PressPlay(int limit = 300) {
        for (int i = 1; i <= limit; ++i) {
            game->Loop().RunFrame();
            auto* screen = UI::StartScreen::Instance();
            if (screen != nullptr && screen->PlayEnabled()) {
                screen->OnPlay();
                Frames(9);
                return i;
            }
        }
        return -1;
    }
    static int Soft() {
        return QueloHospitalMobile::GameController::Instance()->Player().Get(
            Currencies::SoftCurrency);
    }
    static UI::SwapRoomPaybackDialog* Payback() {
        return UI::DialogContainer::Instance().Get<UI::SwapRoomPaybackDialog>();
    }

    QueloTest::TempDir base;
    Engine::FakeClock clock;
    std::unique_ptr<Quelo::GameHarness> game;
    int start = 0;
};

TEST_F(SwapPaybackKillTest, AKillAtAnyWriteOfThePaybacksSavePaysOnceOrNotAtAll) {
    Engine::LogCapture quiet;
    const int killedInThePayback = QueloTest::KillAtWrite::Run(
        base.Path(), 40,
        [this](const std::filesystem::path& home) -> QueloTest::KillAtWrite::Exit {
            Launch(home);
            if (PressPlay() <= 0) {
                return kNoPlay;
            }
            auto* payback = Payback();
            return payback != nullptr && payback->IsOpen() ? 0 : kNoDialog;
        },
        [this] {
            Payback()->OnClickedCollect();
            Frames(3);
            SaveHandler::Module()->WaitForWrites();
        },
        [this](const std::filesystem::path& home, const QueloTest::KilledRun& run) {
            Launch(home);
            ASSERT_GT(PressPlay(), 0);
            Frames(2);
            auto* payback = Payback();
            ASSERT_NE(payback, nullptr);
            const bool offeredAgain = payback->IsOpen();
            if (run.step == 0) {
                EXPECT_TRUE(offeredAgain) << "closed by a kill, the refund is still owed";
            }
            if (run.written) {
                EXPECT_FALSE(offeredAgain) << "the refund was saved with the count";
            }
            if (offeredAgain) {
                EXPECT_EQ(Soft(), start) << "nothing paid with the payback still offered";
                EXPECT_EQ(Engine::Prefs::GetInt(UI::SwapPrices::kCountKey, -1), 3);
                EXPECT_EQ(payback->Refund(), kRefund);
                payback->OnClickedCollect();
                Frames(3);
            }
            EXPECT_EQ(Soft(), start + kRefund) << "paid once";
            EXPECT_EQ(Engine::Prefs::GetInt(UI::SwapPrices::kCountKey, -1), 1);
            Stop();
        });
    // The save writes the save file and the preferences (open, write, sync and rename each);
    // a kill at any of them leaves the save before it or the one after.
    EXPECT_GE(killedInThePayback, 8);
}

}  // namespace
