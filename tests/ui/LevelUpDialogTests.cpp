// The level-up dialog in the scene "Game" after Play, headless on the shipped resources: the
// debug level-up opens it with its cards popping in, "btn_Ok" pays once and saves, and the save
// key "LevelUpPaidLevel" keeps a level from being paid twice or never, also when the game is
// killed at any point of the payout and started again on the same data folder.
#include "support/KillAtWrite.h"

#include "characters/doctors/DoctorController.h"
#include "characters/doctors/DoctorData.h"
#include "core/controller/GameSceneFixture.h"
#include "core/game/Game.h"
#include "core/input/PlayerInputEvent.h"
#include "core/player/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "ui/DialogContainer.h"
#include "ui/EffectLayer.h"
#include "ui/InformationDialog.h"
#include "ui/LevelUpDialog.h"
#include "world_view/RoomOverlays.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace UI = QueloHospitalMobile::UI;
using QueloHospitalMobile::Events::PlayerInputEvent;

class LevelUpTest : public QueloTest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        dialog = UI::DialogContainer::Instance().Get<UI::LevelUpDialog>();
        ASSERT_NE(dialog, nullptr);
        saves = QueloHospitalMobile::Game::Save.Add([this] { ++saved; });
    }
    static QueloHospitalMobile::Core::Player& ThePlayer() { return Controller().Player(); }
    struct Balances {
        int soft, hard, medicines;
        bool operator==(const Balances&) const = default;
    };
    static Balances Now() {
        return {ThePlayer().Get(Currencies::SoftCurrency),
                ThePlayer().Get(Currencies::HardCurrency),
                QueloHospitalMobile::Medicine::Medicines::Instance().CollectedCount()};
    }
    void TapOk() {
        auto* ok = ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(
            dialog, "btn_Ok");
        const auto c = ok->GetWorldCorners();
        hand.Click({(c[0].x + c[2].x) / 2.0f, (c[0].y + c[2].y) / 2.0f});
        Frames(3);
    }
    /// Starts the game on `home` (without Play).
    void Launch(const std::filesystem::path& home) {
        game = std::make_unique<Quelo::GameHarness>(
            Quelo::GameHarness::Folders{home, home / "settings.json", QueloTest::ResourcesDir()});
        game->LeaveOutTutorialScripts();
        game->StartHeadless();
        scenes = &game->Scenes();
        loop = &game->Loop();
        LoadGame();
    }
    void Stop() {
        scenes = nullptr;
        loop = nullptr;
        game.reset();
    }
    /// A new game after Play on a fresh data folder, for the next case of a table.
    void LoadFresh() {
        Stop();
        fresh = std::make_unique<QueloTest::TempDir>();
        Launch(fresh->Path());
        ASSERT_GT(PressPlay(), 0);
        dialog = UI::DialogContainer::Instance().Get<UI::LevelUpDialog>();
        ASSERT_NE(dialog, nullptr);
    }
    static QueloHospitalMobile::Hospital::Hospital& Tower() {
        return *QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
    }
    static int PaidKey() {
        return SaveHandler::Module()->Get<int>(UI::LevelUpDialog::kPaidLevelKey);
    }

    std::unique_ptr<QueloTest::TempDir> fresh;
    UI::LevelUpDialog* dialog = nullptr;
    Engine::InputSimulator hand{Engine::Input::State()};
    Engine::Connection saves;
    int saved = 0;
};

TEST_F(LevelUpTest, TheDebugLevelUpShowsTheCardsAndOkPaysOnceAndSaves) {
    const Balances before = Now();
#ifndef NDEBUG
    hand.PressKey(Engine::KeyCode::Space, 1, true);  // the debug level-up
#else
    ThePlayer().ForceLevelUp(1);  // release builds have no debug keys
#endif
    Frames(2);
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(ThePlayer().Level(), 2);
    EXPECT_FALSE(PlayerInputEvent::Instance().IsClickEnabled());
    const auto cards = dialog->Cards();
    ASSERT_GE(cards.size(), 3u) << "level 2 pays coins, diamonds and a medicine";
    // Card i pops at 0.5 + 0.25 i seconds.
    const auto scale = [](const Engine::SceneObject* card) {
        return card->GetTransform().LocalScale().x;
    };
    Frames(12);  // 0.47 s after the level-up
    EXPECT_EQ(scale(cards[0]), 0.0f);
    Frames(3);  // 0.57 s
    EXPECT_GT(scale(cards[0]), 0.0f);
    EXPECT_EQ(scale(cards[1]), 0.0f);
    Frames(8);  // 0.83 s
    EXPECT_GT(scale(cards[1]), 0.0f);
    Frames(60);

    saved = 0;
    TapOk();
    EXPECT_FALSE(dialog->IsOpen());
    const Balances after = Now();
    EXPECT_EQ(after, (Balances{before.soft + 180, before.hard + 2, before.medicines + 5}));
    EXPECT_EQ(PaidKey(), 2);
    EXPECT_GT(UI::EffectLayer::Instance()->Queued(), 0u) << "the rewards fly";
    Frames(90);  // 23 icons leave one a frame and live about a second each
    EXPECT_EQ(UI::EffectLayer::Instance()->GetSceneObject().ChildCount(), 0u)
        << "every icon reached its counter and vanished";
    EXPECT_TRUE(dialog->Cards().empty()) << "cleared a second after the close";
    EXPECT_FALSE(dialog->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(PlayerInputEvent::Instance().IsClickEnabled()) << "input returns";
    EXPECT_EQ(saved, 1) << "one save holds the key and the payout";

    // Nothing is paid a second time.
    dialog->Open();
    Frames(10);
    dialog->Close();
    Frames(40);
    EXPECT_EQ(Now(), after);
}

TEST_F(LevelUpTest, ThreeLevelsAtOnceAndTwoLevelUpsInAFramePayEachLevelOnce) {
    const Balances before = Now();
    ThePlayer().ForceLevelUp(3);  // one credit across three levels: 2, 3 and 4
    ThePlayer().ForceLevelUp(1);  // and another in the same frame: 5
    Frames(2);
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(ThePlayer().Level(), 5);
    dialog->OnOk();
    Frames(40);
    // Levels 2 to 5 of the shipped table: 180 + 220 + 260 + ... coins and 2 diamonds each.
    const Balances after = Now();
    EXPECT_EQ(after.hard - before.hard, 8);
    EXPECT_GT(after.soft - before.soft, 180 + 220 + 260);
    EXPECT_EQ(PaidKey(), 5);
    // A level-up while the cards are being cleared keeps the new dialog open.
    ThePlayer().ForceLevelUp(1);
    dialog->OnOk();
    ThePlayer().ForceLevelUp(1);
    Frames(45);
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_FALSE(dialog->Cards().empty());
}

// Level 2 unlocks four things, one more than the row shows: the row starts at its first card,
// inside the window and clear of the arrows, and the cards past its view are clipped by it.
TEST_F(LevelUpTest, TheUnlockedRowStartsAtItsFirstCardBetweenTheArrows) {
    ThePlayer().ForceLevelUp(1);
    Frames(60);
    ASSERT_TRUE(dialog->IsOpen());
    const auto span = [&](std::string_view name) {
        auto* rect = ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(
            dialog, name);
        EXPECT_NE(rect, nullptr) << name;
        const auto c = rect != nullptr ? rect->GetWorldCorners() : std::array<Engine::Vector3, 4>{};
        return std::pair{c[0].x, c[2].x};
    };
    const auto window = span("panel_Window");
    const auto view = span("panel_UnlockedItems");
    const auto left = span("btn_RewardsLeft");
    const auto right = span("btn_RewardsRight");
    EXPECT_GE(view.first, left.second) << "the left arrow stands beside the row";
    EXPECT_LE(view.second, right.first) << "the right arrow stands beside the row";
    EXPECT_GE(view.first, window.first);
    EXPECT_LE(view.second, window.second);
    std::vector<Engine::SceneObject*> unlocked;
    for (auto* card : dialog->Cards()) {
        if (card->Parent() != nullptr && card->Parent()->Name() == "panel_UnlockedItemsContainer") {
            unlocked.push_back(card);
        }
    }
    ASSERT_EQ(unlocked.size(), 4u) << "orthopaedics, the break room, a disease, its medicine";
    const auto first = unlocked.front()->GetComponent<Engine::RectTransform>()->GetWorldCorners();
    const auto last = unlocked.back()->GetComponent<Engine::RectTransform>()->GetWorldCorners();
    EXPECT_NEAR(first[0].x, view.first, 1.0f) << "the first card at the row's start";
    EXPECT_GT(last[2].x, view.second) << "the last card waits past the view";
    EXPECT_TRUE(ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(
                    dialog, "btn_RewardsRight")
                    ->GetSceneObject()
                    .ActiveSelf());
}

TEST_F(LevelUpTest, TheSavedKeyDecidesWhatIsOwed_Table) {
    struct Case {
        const char* name;
        std::function<void()> store;
        bool owed;
        bool warned;
    };
    auto* store = SaveHandler::Module();
    const std::vector<Case> cases{
        {"a level below the player's: that level is owed",
         [&] { store->Set<int>("LevelUpPaidLevel", 1); }, true, false},
        {"the player's level", [&] { store->Set<int>("LevelUpPaidLevel", 2); }, false, false},
        {"text", [&] { store->Set<std::string>("LevelUpPaidLevel", "two"); }, false, true},
        {"negative", [&] { store->Set<int>("LevelUpPaidLevel", -4); }, false, true},
        {"above the level", [&] { store->Set<int>("LevelUpPaidLevel", 99); }, false, true},
    };
    ThePlayer().ForceLevelUp(1);
    Frames(2);
    dialog->OnOk();
    Frames(40);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Balances before = Now();
        Engine::LogCapture log;
        c.store();
        dialog->ReadPaidLevel(ThePlayer());  // as the load after a restart reads it
        EXPECT_EQ(log.Contains("LevelUpPaidLevel"), c.warned);
        dialog->CheckOwedLevels(ThePlayer());  // as Play does
        Frames(2);
        EXPECT_EQ(dialog->IsOpen(), c.owed);
        dialog->OnOk();
        Frames(40);
        EXPECT_EQ(Now().hard - before.hard, c.owed ? 2 : 0);
        EXPECT_EQ(dialog->PaidLevel(), 2);
        if (c.owed) {
            EXPECT_EQ(PaidKey(), 2);
        }
    }
}

// A level that unlocks a room the player may build sets the player's new-content flag and lights
// the hint of every empty side of the tower; the break room counts only once its tutorial was
// played, or with tutorials switched off.
TEST_F(LevelUpTest, UnlockedRoomsLightTheNewContentHint_Table) {
    struct Case {
        const char* name;
        int from;
        bool tutorialsOff;
        bool lit;
    };
    const Case cases[] = {
        {"level 2 unlocks orthopedics", 1, false, true},
        {"level 4 unlocks no room", 3, false, false},
        {"level 14 unlocks only the break room, its tutorial not played", 13, false, false},
        {"the same with tutorials switched off", 13, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFresh();
        if (c.from > 1) {
            ThePlayer().ForceLevelUpTo(c.from);
            Frames(2);
            dialog->OnOk();
            Frames(40);
        }
        ThePlayer().SetUnlockedNewContent(false);
        std::vector<QueloHospitalMobile::Hospital::UI::INewContentHint*> placeholders;
        Tower().GetSceneObject().GetComponentsInChildren(placeholders, true);
        ASSERT_FALSE(placeholders.empty()) << "the starting tower has an empty side";
        for (auto* placeholder : placeholders) {
            placeholder->SetHint(false);
        }
        Engine::Prefs::SetInt("TutorialsEnabled", c.tutorialsOff ? 0 : 1);
        ThePlayer().ForceLevelUp(1);
        Frames(2);
        ASSERT_TRUE(dialog->IsOpen());
        EXPECT_EQ(ThePlayer().UnlockedNewContent(), c.lit);
        for (auto* placeholder : placeholders) {
            EXPECT_EQ(placeholder->HintShown(), c.lit);
            const auto* component = dynamic_cast<const Engine::Component*>(placeholder);
            ASSERT_NE(component, nullptr);
            const auto* hint = component->GetSceneObject().FindChild("panel_NewContent");
            ASSERT_NE(hint, nullptr);
            EXPECT_EQ(hint->ActiveSelf(), c.lit);
        }
    }
}

// Closing the dialog at level 3 sends a doctor to rest when none needs recovery yet, so the break
// room's tutorial can begin; at other levels, or with a tired doctor, nobody is sent.
TEST_F(LevelUpTest, AtLevelThreeADoctorIsSentToRestUnlessOneIsTired_Table) {
    struct Case {
        const char* name;
        int to;
        bool tired;
        int sent;
    };
    const Case cases[] = {
        {"level 2", 2, false, 0},
        {"level 3", 3, false, 1},
        {"level 3 with a tired doctor", 3, true, 0},
        {"levels 2 to 4 at once", 4, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFresh();
        int sent = 0;
        const auto sendToRest = UI::LevelUpDialog::SendADoctorToRest;
        ASSERT_TRUE(sendToRest) << "set by the game";
        UI::LevelUpDialog::SendADoctorToRest = [&sent, sendToRest] {
            ++sent;
            sendToRest();
        };
        const auto& doctors = NonPlayerCharacter::DoctorController::Instance().Data();
        ASSERT_FALSE(doctors.empty()) << "the starting doctor";
        if (c.tired) {
            doctors.front()->SetCurrentStamina(0);
            ASSERT_TRUE(doctors.front()->NeedsRecovery());
        }
        ThePlayer().ForceLevelUpTo(c.to);
        Frames(2);
        ASSERT_TRUE(dialog->IsOpen());
        dialog->OnOk();
        Frames(2);
        EXPECT_EQ(sent, c.sent);
        if (c.sent > 0) {
            EXPECT_EQ(doctors.front()->CurrentStamina(), 0) << "the starting doctor rests";
        }
    }
}

// A forked child plays on a copy of one data folder: Play, a level-up, a save at a focus loss
// with the dialog open, then it is killed (SIGKILL) at a chosen point. The next start on that
// folder pays level 2 exactly once: the dialog reopens after Play when the payout was not saved,
// and stays closed when it was.
class LevelUpKillTest : public LevelUpTest {
protected:
    void SetUp() override {
        Engine::Random::Seed(7);
        // The game every child starts from: a new game played once and quit at level 1.
        Launch(base.Path());
        ASSERT_GT(PressPlay(), 0);
        start = Now();
        Engine::Application::Quitting().Raise();
        Stop();
    }

    /// The child's ends besides the kill.
    enum Exit { kNoPlay = 2, kNoDialog = 3 };

    QueloTest::TempDir base;
    Balances start{};
};

TEST_F(LevelUpKillTest, AKillAtAnyPointOfThePayoutPaysTheLevelOnceAfterTheRestart) {
    Engine::LogCapture quiet;
    const int killedInThePayout = QueloTest::KillAtWrite::Run(
        base.Path(), 40,
        // Plays, levels up and saves at a focus loss with the dialog open.
        [this](const std::filesystem::path& home) -> QueloTest::KillAtWrite::Exit {
            Launch(home);
            if (PressPlay() <= 0) {
                return kNoPlay;
            }
            ThePlayer().ForceLevelUp(1);
            Frames(30);
            auto* levelUp = UI::DialogContainer::Instance().Get<UI::LevelUpDialog>();
            if (levelUp == nullptr || !levelUp->IsOpen()) {
                return kNoDialog;
            }
            Engine::Application::FocusChanged().Raise(false);  // saves and waits for the write
            return 0;
        },
        // The payout.
        [this] {
            UI::DialogContainer::Instance().Get<UI::LevelUpDialog>()->OnOk();
            Frames(3);
            SaveHandler::Module()->WaitForWrites();
        },
        [this](const std::filesystem::path& home, const QueloTest::KilledRun& run) {
            Launch(home);
            ASSERT_GT(PressPlay(), 0);
            Frames(2);
            dialog = UI::DialogContainer::Instance().Get<UI::LevelUpDialog>();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(ThePlayer().Level(), 2) << "the focus loss saved the level";
            const bool reopened = dialog->IsOpen();
            if (run.step == 0) {
                EXPECT_TRUE(reopened) << "a level reached and not paid is owed";
            }
            if (run.written) {
                EXPECT_FALSE(reopened) << "the payout was saved with its key";
            }
            if (reopened) {
                EXPECT_EQ(Now(), start) << "the dialog is open again on an unpaid level";
                dialog->OnOk();
                Frames(40);
            }
            EXPECT_EQ(Now(), (Balances{start.soft + 180, start.hard + 2, start.medicines + 5}))
                << "level 2 paid once";
            EXPECT_EQ(PaidKey(), 2);
            Stop();
        });
    // The payout's save writes the save file and the preferences (open, write, sync and rename
    // each); a kill at any of them leaves the save before it or the one after.
    EXPECT_GE(killedInThePayout, 8);
}

}  // namespace
