// The swap payback's save killed at each of its write steps: a forked child collects the
// payback with the process killed at write step k; the next start has either paid the refund
// and put the swap count back to 1, or done neither and offers the payback again.
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include "app/GameHarness.h"
#include "core/controller/GameController.h"
#include "core/player/Player.h"
#include "dialogs/build/SwapModePanel.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Application.h"
#include "engine/io/FileOps.h"
#include "engine/io/Prefs.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Random.h"
#include "engine/time/Clock.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "ui/DialogContainer.h"
#include "ui/StartScreen.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace UI = QueloHospitalMobile::UI;

/// Real file operations that kill the process (SIGKILL) instead of taking the k-th write step
/// (open, write, sync and rename each count as one).
class KillAtStep final : public Engine::FileOps {
public:
    explicit KillAtStep(int k) : k(k) {}
    int Open(const std::filesystem::path& path, int flags, mode_t mode) override {
        Step();
        return FileOps::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        Step();
        return FileOps::Write(fd, data, size);
    }
    int Sync(int fd) override {
        Step();
        return FileOps::Sync(fd);
    }
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        Step();
        return FileOps::Rename(from, to);
    }

private:
    void Step() {
        if (++steps == k) {
            ::raise(SIGKILL);
        }
    }
    int k;
    int steps = 0;
};

class SwapPaybackKillTest : public ::testing::Test {
protected:
    static constexpr int kRefund = 1190;  // the second swap's price (count 2)
    static constexpr int kOpenOnly = 0;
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

    [[noreturn]] void Child(const std::filesystem::path& home, int killStep, int pipe) {
        Launch(home);
        if (PressPlay() <= 0) {
            ::_exit(kNoPlay);
        }
        auto* payback = Payback();
        if (payback == nullptr || !payback->IsOpen()) {
            ::_exit(kNoDialog);
        }
        if (killStep != kOpenOnly) {
            static KillAtStep kill(killStep);
            Engine::FileOps::Install(&kill);
            payback->OnClickedCollect();
            Frames(3);
            SaveHandler::Module()->WaitForWrites();
            const char paid = 'P';
            (void)!::write(pipe, &paid, 1);
        }
        ::raise(SIGKILL);
        ::_exit(1);
    }

    QueloTest::TempDir base;
    Engine::FakeClock clock;
    std::unique_ptr<Quelo::GameHarness> game;
    int start = 0;
};

TEST_F(SwapPaybackKillTest, AKillAtAnyWriteOfThePaybacksSavePaysOnceOrNotAtAll) {
    Engine::LogCapture quiet;
    int killedInThePayback = 0;
    bool paybackWritten = false;
    for (int k = kOpenOnly; !paybackWritten && k <= 40; ++k) {
        SCOPED_TRACE(k == kOpenOnly ? std::string("killed while open")
                                    : "killed at write step " + std::to_string(k));
        QueloTest::TempDir home;
        std::filesystem::copy(base.Path(), home.Path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            Child(home.Path(), k, fds[1]);
        }
        ::close(fds[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        char paid = 0;
        paybackWritten = ::read(fds[0], &paid, 1) == 1 && paid == 'P';
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        killedInThePayback += k != kOpenOnly && !paybackWritten ? 1 : 0;

        Launch(home.Path());
        ASSERT_GT(PressPlay(), 0);
        Frames(2);
        auto* payback = Payback();
        ASSERT_NE(payback, nullptr);
        const bool offeredAgain = payback->IsOpen();
        if (k == kOpenOnly) {
            EXPECT_TRUE(offeredAgain) << "closed by a kill, the refund is still owed";
        }
        if (paybackWritten) {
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
    }
    EXPECT_TRUE(paybackWritten) << "the payback's save took more write steps than were tried";
    // The save writes the save file and the preferences (open, write, sync and rename each);
    // a kill at any of them leaves the save before it or the one after.
    EXPECT_GE(killedInThePayback, 8);
}

}  // namespace
