// The daily booster on the scene "Game": when its HUD button shows (the booster tutorial played
// at start, its unlock day come, today's booster not yet taken), the kind drawn once a day, and
// the dialog that grants it.
#include "commerce/BoosterController.h"
#include "commerce/daily/DailyLoginBoost.h"
#include "core/controller/GameSceneFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "tutorial/Controller.h"
#include "ui/DialogContainer.h"
#include "ui/HUD.h"
#include "ui/InformationDialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace QueloTest {
namespace {

using QueloHospitalMobile::Boosters::BoosterController;
using QueloHospitalMobile::UI::DailyLoginBoostButton;
using QueloHospitalMobile::UI::DailyLoginBoostDialog;

// Fixture that starts the game from a chosen saved state. StartWith plays a first run only to
// write the save, then restarts the harness, because the button's state at start is what the tests
// are about.
class DailyLoginBoostTest : public GameSceneTest {
protected:
    // The saved state that decides whether the button shows. The defaults describe a player who
    // has played the booster tutorial and has never drawn or collected.
    struct Saved {
        bool boosterTutorialPlayed = true;
        std::optional<std::string> unlock;     // none: the key is missing
        std::optional<std::string> collected;  // none: never collected
        std::optional<std::string> created;    // none: never drawn
    };
    // Lets a case name only the values it needs; the parameters follow the order of the fields.
    static Saved With(bool played, std::optional<std::string> unlock = std::nullopt,
                      std::optional<std::string> collected = std::nullopt,
                      std::optional<std::string> created = std::nullopt) {
        return Saved{played, std::move(unlock), std::move(collected), std::move(created)};
    }
    /// A first run writes the saved values, the second run starts with them. The fake clock
    /// reads 2026-01-01 12:00 (local offset 0).
    void StartWith(const Saved& saved) {
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        Frames(2);
        auto* store = SaveHandler::Module();
        store->Set<std::string>("PlayedTutorials", saved.boosterTutorialPlayed
                                                       ? "MainTutorial|BoosterTutorial"
                                                       : "MainTutorial");
        const auto put = [&](const char* key, const std::optional<std::string>& value) {
            // A value that is not given is written as an empty text, which also replaces anything
            // the first run stored under that key.
            store->Set<std::string>(key, value.value_or(""));
        };
        put(DailyLoginBoostButton::kUnlockKey, saved.unlock);
        put(DailyLoginBoostButton::kCollectedKey, saved.collected);
        put(DailyLoginBoostButton::kCreatedKey, saved.created);
        // A fixed kind, so that a run without a new draw can be recognised by "Money" being
        // unchanged.
        store->Set<std::string>(DailyLoginBoostButton::kTypeKey, "Money");
        store->Save("test");
        Frames(2);
        // The write must be finished before the harness ends, since the second run starts from
        // what was stored.
        store->WaitForWrites();
        EndHarness();
        StartHarness();
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        Frames(2);
        // Fetched only now, because the HUD of the first run ended with its harness.
        button = ComponentExtensions::GetComponentInAnchestorsByName<DailyLoginBoostButton>(
            QueloHospitalMobile::UI::HUD::Instance(), "btn_DailyBoost");
        ASSERT_NE(button, nullptr);
    }
    bool Shown() const { return button->GetSceneObject().ActiveSelf(); }
    static std::string SavedText(const char* key) {
        return SaveHandler::Module()->Get<std::string>(key);
    }
    static DailyLoginBoostDialog* Dialog() {
        return QueloHospitalMobile::UI::DialogContainer::Instance().Get<DailyLoginBoostDialog>();
    }

    // Belongs to the current run and is set anew by StartWith.
    DailyLoginBoostButton* button = nullptr;
};

TEST_F(DailyLoginBoostTest, TheButtonShowsWhileTodaysBoosterWaits) {
    struct Case {
        const char* what;
        Saved saved;
        bool shown;
        bool drawn;  // a new kind was drawn and dated now
    };
    // The clock stands at 12:00 on 2026-01-01. An unlock time on 2026-01-02 is still ahead and
    // hides the button, while one on the day before or none at all lets it show. A draw from 07:00
    // the same day is kept, so the button shows without a new one; a draw from the day before is
    // replaced.
    const std::vector<Case> cases = {
        {"unlocked, never collected, no unlock time saved", With(true), true, true},
        {"unlocked yesterday", With(true, "2025-12-31T09:00:00Z"), true, true},
        {"unlock time still ahead", With(true, "2026-01-02T12:00:00Z"), false, false},
        {"booster tutorial not played", With(false), false, false},
        {"collected today, drawn long ago",
         With(true, std::nullopt, "2026-01-01T08:00:00", "2025-12-20T08:00:00"), false, false},
        {"drawn yesterday and not collected",
         With(true, std::nullopt, "2025-12-30T08:00:00", "2025-12-31T08:00:00"), true, true},
        {"drawn today already", With(true, std::nullopt, std::nullopt, "2026-01-01T07:00:00"), true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Ends the run left by the set-up or by the previous case, so that no case starts in the
        // game of another.
        EndHarness();
        StartHarness();
        StartWith(c.saved);
        EXPECT_EQ(Shown(), c.shown);
        // The button's own conditions must agree with what is seen on the HUD.
        EXPECT_EQ(button->IsAvailable() && button->IsActive(), c.shown);
        if (c.drawn) {
            // The date proves the draw. The kind cannot, because a new draw may give "Money"
            // again.
            EXPECT_EQ(SavedText(DailyLoginBoostButton::kCreatedKey), "2026-01-01T12:00:00");
            const std::string kind = SavedText(DailyLoginBoostButton::kTypeKey);
            EXPECT_TRUE(kind == "Time" || kind == "AutoPin" || kind == "PowerPin" ||
                        kind == "Money")
                << kind;
        } else {
            // Without a draw both the saved date, or its absence, and the saved kind stay as they
            // were.
            EXPECT_NE(SavedText(DailyLoginBoostButton::kCreatedKey), "2026-01-01T12:00:00");
            EXPECT_EQ(SavedText(DailyLoginBoostButton::kTypeKey), "Money");
        }
    }
}

TEST_F(DailyLoginBoostTest, PlayingTheBoosterTutorialLaterInTheRunShowsNothing) {
    StartWith(With(false));
    ASSERT_FALSE(Shown());
    SaveHandler::Module()->Set<std::string>("PlayedTutorials", "MainTutorial|BoosterTutorial");
    // The changed list is stored first and then loaded, so the controller can take the tutorial as
    // played.
    Tutorial::Controller::Instance().Load();
    auto* information = QueloHospitalMobile::UI::DialogContainer::Instance()
                            .Get<QueloHospitalMobile::UI::InformationDialog>();
    // The message itself does not matter: closing a dialog makes the button check again, and that
    // check must still leave it hidden.
    information->ShowMessage("message_notEnoughCurrency");
    Frames(20);
    information->Close();
    Frames(20);
    EXPECT_FALSE(Shown()) << "hidden for the rest of the run";
}

TEST_F(DailyLoginBoostTest, CollectingGrantsTheSavedKindAndHidesTheButtonUntilTomorrow) {
    // Drawn at 07:00 the same day, so the start makes no new draw and the kind to be granted is
    // sure to be "Money".
    StartWith(With(true, std::nullopt, std::nullopt, "2026-01-01T07:00:00"));
    ASSERT_TRUE(Shown());
    // Not while another dialog is open.
    auto* information = QueloHospitalMobile::UI::DialogContainer::Instance()
                            .Get<QueloHospitalMobile::UI::InformationDialog>();
    information->ShowMessage("message_notEnoughCurrency");
    Frames(20);
    // This press must be ignored and not kept for later: the booster dialog stays closed until the
    // button is pressed again.
    button->OnClick();
    Frames(2);
    EXPECT_FALSE(Dialog()->IsOpen());
    information->Close();
    Frames(20);

    button->OnClick();
    Frames(20);
    ASSERT_TRUE(Dialog()->IsOpen());
    auto* collect = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(
        Dialog(), "btn_Collect");
    ASSERT_NE(collect, nullptr);
    // Pressed twice before any frame runs. A second grant would show below either as another entry
    // or as a stack of 2.
    collect->onClick.Invoke();
    collect->onClick.Invoke();
    Frames(20);
    EXPECT_FALSE(Dialog()->IsOpen());
    ASSERT_EQ(BoosterController::Instance().Data().size(), 1u) << "granted once";
    EXPECT_EQ(BoosterController::Instance().Data().front().Name(), "Money");
    EXPECT_EQ(BoosterController::Instance().Data().front().Stack(), 1);
    // Written as local time without a zone, like the draw date, at the moment of collecting.
    EXPECT_EQ(SavedText(DailyLoginBoostButton::kCollectedKey), "2026-01-01T12:00:00");
    EXPECT_FALSE(Shown()) << "the close checks again";

    // The next local day, after any dialog closes, it is back with a new draw.
    clock.AdvanceSeconds(24 * 3600);
    // Moving the clock alone is not relied on; the button is checked again when this dialog
    // closes.
    information->ShowMessage("message_notEnoughCurrency");
    Frames(20);
    information->Close();
    Frames(20);
    EXPECT_TRUE(Shown());
    // 12:00 plus 24 hours is 12:00 on the next date. The collection now lies on the day before, so
    // a new kind is drawn and dated.
    EXPECT_EQ(SavedText(DailyLoginBoostButton::kCreatedKey), "2026-01-02T12:00:00");
}

}  // namespace
}  // namespace QueloTest
