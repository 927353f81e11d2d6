// The daily login calendar on the scene "Game": the day it offers after which previous
// collection, the marks on its tiles, what collecting pays and saves (once), day 9's doctor, and
// its opening when Play hands over to the game.
#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "characters/scene/NPCController.h"
#include "commerce/CommerceFixture.h"
#include "commerce/daily/DailyLoginDialog.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "tutorial/Controller.h"
#include "tutorial/Tutorials.h"
#include "ui/DialogContainer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace QueloTest {
namespace {

using QueloHospitalMobile::UI::DailyLoginDialog;

// Fixture for a game that is already being played. The dialog is fetched once the base set-up has
// run and is kept as a plain pointer that the fixture does not own. The tests steer the calendar
// through the two saved keys and the fake clock, then read the result from the tiles, the player
// and the store.
class DailyLoginTest : public PlayedGameTest {
protected:
    DailyLoginTest() : PlayedGameTest(2) {}
    void SetUp() override {
        PlayedGameTest::SetUp();
        dialog = QueloHospitalMobile::UI::DialogContainer::Instance().Get<DailyLoginDialog>();
        ASSERT_NE(dialog, nullptr) << "the scene has its calendar";
    }
    static auto* Store() { return SaveHandler::Module(); }
    static QueloHospitalMobile::Core::Player& Player() {
        return QueloHospitalMobile::Game::Current()->Player();
    }
    /// The local date `days` from today at midnight, as the calendar saves it (the fake clock
    /// reads 2026-01-01 12:00 UTC, the local offset 0).
    static std::string Midnight(int days) {
        using namespace std::chrono;
        // The shift goes through sys_days because a year_month_day has no arithmetic in days, so
        // -1 crosses the year: Midnight(-1) gives "2025-12-31T00:00:00". The base is a fixed date
        // and does not follow the fake clock, so Midnight(0) stays 1 January after a test advances
        // the time.
        const year_month_day date{sys_days{year{2026} / January / 1} + std::chrono::days{days}};
        char text[32];
        // Zero padding keeps month and day at two digits. The text has 19 characters, which fits
        // the buffer with its terminator.
        std::snprintf(text, sizeof text, "%04d-%02u-%02uT00:00:00", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
        return text;
    }
    // The open state is checked 20 frames after the call. A failed ASSERT here leaves just this
    // helper, so the calling test runs on.
    void Open() {
        dialog->Open();
        Frames(20);
        ASSERT_TRUE(dialog->IsOpen());
    }
    void CloseAndSettle() {
        dialog->Close();
        Frames(20);
    }
    Engine::SceneObject* Tile(int day) const {
        auto* transform = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
            dialog, "item_Day" + std::to_string(day));
        return transform != nullptr ? &transform->GetSceneObject() : nullptr;
    }
    // False can mean three things: no such tile, no such mark on it, or a mark that is switched
    // off. A test that expects false should therefore first assert that the tile exists, as the
    // first test does.
    bool Marked(int day, const char* mark) const {
        auto* tile = Tile(day);
        auto* transform =
            tile != nullptr
                ? ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
                      &tile->GetTransform(), mark)
                : nullptr;
        return transform != nullptr && transform->GetSceneObject().ActiveSelf();
    }
    Engine::Button* Collect() const {
        return ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(dialog,
                                                                                   "btn_Collect");
    }
    int Doctors() const {
        int count = 0;
        for (auto* npc : NonPlayerCharacter::NPCController::Instance().All()) {
            // HasData is asked first, so Data is not dereferenced for a character without a
            // record. The conditional covers the whole && expression and adds 1 or 0.
            count += npc->HasData() && npc->Data()->IsDoctor() ? 1 : 0;
        }
        return count;
    }

    DailyLoginDialog* dialog = nullptr;
};

TEST_F(DailyLoginTest, TheDayOfferedFollowsTheLastCollection) {
    struct Case {
        const char* what;
        std::string saved;
        int current;
        int offered;
    };
    // The saved day moves on by one only when the saved date is yesterday: 4 gives 5, and 9 wraps
    // round to 1. With any other date here, whether older, today, in the future, empty or
    // unreadable, the calendar starts again at day 1, whatever day was saved.
    const std::vector<Case> cases = {
        {"never collected", "", 1, 1},
        {"yesterday day 4", Midnight(-1), 4, 5},
        {"yesterday day 9", Midnight(-1), 9, 1},
        {"yesterday, an older date form", "12/31/2025 00:00:00", 2, 3},
        {"two days ago", Midnight(-2), 6, 1},
        {"in the future", Midnight(1), 3, 1},
        {"today already (an opener skipped its check)", Midnight(0), 3, 1},
        {"no date", "last tuesday", 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both keys are in place before Open, since each opening works out the day from what is
        // saved at that moment.
        Store()->Set<std::string>(DailyLoginDialog::kDateKey, c.saved);
        Store()->Set<int>(DailyLoginDialog::kDayKey, c.current);
        Open();
        EXPECT_EQ(dialog->CurrentDay(), c.offered);
        // With day 5 on offer, tiles 1 to 4 carry the collected mark, tiles 6 to 9 the next mark,
        // and tile 5 neither. With day 1 on offer no tile is marked collected.
        for (int day = 1; day <= DailyLoginDialog::days; ++day) {
            ASSERT_NE(Tile(day), nullptr) << day;
            EXPECT_EQ(Marked(day, "img_Collected"), day < c.offered) << day;
            EXPECT_EQ(Marked(day, "img_Next"), day > c.offered) << day;
        }
        // Opening again builds the calendar afresh: still nine tiles.
        auto* items = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
            dialog, "panel_Items");
        ASSERT_NE(items, nullptr);
        Frames(1);
        // From the second case on, the panel was already filled by an earlier opening. Tiles that
        // were added to instead of replaced would show up here as 18.
        EXPECT_EQ(items->GetSceneObject().ChildCount(), 9u);
        // The dialog is the same object in each case, so it has to be closed before the next case
        // can open it with new saved values.
        CloseAndSettle();
    }
}

TEST_F(DailyLoginTest, CollectingPaysTheDayOnceSavesItAndCloses) {
    Store()->Set<std::string>(DailyLoginDialog::kDateKey, Midnight(-1));
    // Day 7 was collected yesterday, so day 8 is on offer, a day that pays a currency.
    Store()->Set<int>(DailyLoginDialog::kDayKey, 7);
    Open();
    ASSERT_EQ(dialog->CurrentDay(), 8);
    ASSERT_TRUE(dialog->CurrentReward().has_value());
    const auto currency = dialog->CurrentReward()->Currency();
    const int value = static_cast<int>(dialog->CurrentReward()->Value());
    ASSERT_GT(value, 0);
    auto* amount = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(
        &Tile(8)->GetTransform(), "txt_Amount");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->GetText(), std::to_string(value));
    // The balance is read after opening and before the click, so the difference checked below is
    // what collecting alone has paid.
    const int before = Player().Get(currency);
    ASSERT_NE(Collect(), nullptr);
    Collect()->onClick.Invoke();
    // No frame passes between the two calls, so the first must block a second payment at once and
    // cannot leave that to a later update.
    Collect()->onClick.Invoke();
    EXPECT_EQ(Player().Get(currency), before + value) << "credited once";
    EXPECT_FALSE(Collect()->Interactable());
    // The clock reads noon, but the date is saved as midnight of the same day, the form that the
    // next opening compares with.
    EXPECT_EQ(Store()->Get<std::string>(DailyLoginDialog::kDateKey), Midnight(0));
    EXPECT_EQ(Store()->Get<int>(DailyLoginDialog::kDayKey, 0), 8);
    EXPECT_TRUE(dialog->IsOpen()) << "it stays a second";
    // The test does not call Close here; the dialog has to close by itself within these 45 frames.
    Frames(45);
    EXPECT_FALSE(dialog->IsOpen());
    // Tomorrow the calendar offers day 9, and collecting again is possible.
    clock.AdvanceSeconds(24 * 3600);
    Open();
    EXPECT_EQ(dialog->CurrentDay(), 9);
    EXPECT_TRUE(Collect()->Interactable());
}

TEST_F(DailyLoginTest, DayNineGivesAFemaleDoctorAndNoCurrency) {
    Store()->Set<std::string>(DailyLoginDialog::kDateKey, Midnight(-1));
    Store()->Set<int>(DailyLoginDialog::kDayKey, 8);
    Open();
    ASSERT_EQ(dialog->CurrentDay(), 9);
    // An empty reward is how the dialog reports a day without a currency, so callers must test it
    // before reading Currency or Value.
    EXPECT_FALSE(dialog->CurrentReward().has_value());
    const int soft = Player().Get(Currencies::SoftCurrency);
    const int hard = Player().Get(Currencies::HardCurrency);
    const int books = Player().Get(Currencies::Books);
    const int doctors = Doctors();
    // This is a reference to the registry's own list, so it shows the new doctor after the click,
    // whereas the size below is a copy from before it.
    const auto& all = NonPlayerCharacter::NPCController::Instance().All();
    const std::size_t known = all.size();
    Collect()->onClick.Invoke();
    EXPECT_EQ(Player().Get(Currencies::SoftCurrency), soft);
    EXPECT_EQ(Player().Get(Currencies::HardCurrency), hard);
    EXPECT_EQ(Player().Get(Currencies::Books), books);
    ASSERT_EQ(Doctors(), doctors + 1);
    ASSERT_GT(all.size(), known);
    // The list must have grown before its last entry can be taken for the new doctor. This relies
    // on new characters being added at the end.
    const auto& doctor = *all.back()->Data();
    EXPECT_EQ(doctor.Gender(), NPCGenders::Female);
    EXPECT_TRUE(doctor.Skin() == "FemaleDoc_21" || doctor.Skin() == "FemaleDoc_22")
        << doctor.Skin();
    EXPECT_EQ(Store()->Get<int>(DailyLoginDialog::kDayKey, 0), 9);
}

// Built on the fixture below a played game, because this test has to load the game and press Play
// itself, twice.
class DailyLoginAtPlayTest : public GameSceneTest {};

TEST_F(DailyLoginAtPlayTest, PlayOpensTheCalendarOnceTheTransferTutorialWasPlayed) {
    // A first run, the transfer tutorial not yet played: Play shows no calendar.
    LoadGame();
    ASSERT_GT(PressPlay(), 0);
    Frames(2);
    auto* first = QueloHospitalMobile::UI::DialogContainer::Instance().Get<DailyLoginDialog>();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsOpen());
    SaveHandler::Module()->Set<std::string>("PlayedTutorials",
                                            "MainTutorial|TransferPatientsTutorial");
    // The played tutorials must be on disk before the harness ends, or the second start could load
    // the state without them. Hence the save, two frames and the wait for the writes.
    SaveHandler::Module()->Save("test");
    Frames(2);
    SaveHandler::Module()->WaitForWrites();
    EndHarness();
    StartHarness();
    LoadGame();
    ASSERT_GT(PressPlay(), 0);
    Frames(2);
    // The dialog is looked up again, since the pointer from before belongs to the harness that was
    // ended.
    auto* dialog = QueloHospitalMobile::UI::DialogContainer::Instance().Get<DailyLoginDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsOpen());
    // Nothing has been collected yet, so the calendar starts at day 1.
    EXPECT_EQ(dialog->CurrentDay(), 1);
}

}  // namespace
}  // namespace QueloTest
