#include "support/TempDir.h"

#include "engine/core/SceneManager.h"
#include "engine/io/Settings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWorld.h"
#include "platform/DesktopRewardedAds.h"
#include "platform/IRewardedAds.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Platform::AdResult;
using Platform::DesktopAdvertOverlay;
using Platform::DesktopRewardedAds;
using Platform::IRewardedAds;

class DesktopRewardedAdsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Settings::UseFile(dir / "settings.json"); }
    void TearDown() override { Engine::Settings::Reset(); }

    void TurnOn() { Engine::Settings::SetString(IRewardedAds::kGameIdSetting, "1234567"); }

    /// Shows an advert and records every answer it gives.
    void ShowRecording(DesktopRewardedAds& ads) {
        // The callback writes into the fixture, which outlives the adverts object each test makes
        // locally.
        ads.Show(IRewardedAds::kPlacement, [this](AdResult result) { answers.push_back(result); });
    }

    /// Runs frames until `seconds` of real time have passed.
    void Run(float seconds) {
        // Only whole frames are run, so the time can go slightly past `seconds`. The tests stay
        // about half a second away from the moments where something changes.
        for (float t = 0.0f; t < seconds; t += QueloTest::UiWorld::kDelta) {
            ui.Step();
        }
    }

    QueloTest::TempDir dir;
    QueloTest::UiWorld ui;
    std::vector<AdResult> answers;
};

// IsOn and IsReady are separate questions: the first follows the setting alone, the second also
// needs an id from Initialize and the game's own placement. With the setting made but no
// Initialize, adverts are on and yet not ready.
TEST_F(DesktopRewardedAdsTest, AdvertsAreReadyOnlyWithTheSettingAnIdAndTheGamesPlacement) {
    struct Case {
        const char* name;
        std::optional<std::string> setting;
        std::optional<std::string> initialisedWith;
        const char* placement;
        bool on;
        bool ready;
    };
    const Case cases[] = {
        {"no setting", std::nullopt, "1234567", "rewardedVideo", false, false},
        {"empty setting", "", "1234567", "rewardedVideo", false, false},
        {"set, not initialised", "1234567", std::nullopt, "rewardedVideo", true, false},
        {"set, initialised without an id", "1234567", "", "rewardedVideo", true, false},
        {"set and initialised", "1234567", "1234567", "rewardedVideo", true, true},
        {"another placement", "1234567", "1234567", "video", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Settings::Reset();
        Engine::Settings::UseFile(dir / "settings.json");
        if (c.setting) {
            Engine::Settings::SetString(IRewardedAds::kGameIdSetting, *c.setting);
        }
        // A new object for each row, so that no id carries over from the row before.
        DesktopRewardedAds ads;
        if (c.initialisedWith) {
            ads.Initialize(*c.initialisedWith);
        }
        EXPECT_EQ(ads.IsOn(), c.on);
        EXPECT_EQ(ads.IsReady(c.placement), c.ready);

        // Asked anyway, an advert that is not ready fails at once and shows nothing.
        if (!c.ready) {
            std::vector<AdResult> got;
            ads.Show(c.placement, [&got](AdResult result) { got.push_back(result); });
            // No frame is run between Show and this check, so the failure must have been answered
            // inside the call.
            EXPECT_EQ(got, std::vector<AdResult>{AdResult::Failed});
            EXPECT_EQ(ads.Showing(), nullptr);
        }
    }
}

TEST_F(DesktopRewardedAdsTest, AWatchedAdvertCountsDownAndFinishesOnce) {
    TurnOn();
    DesktopRewardedAds ads;
    ads.Initialize(IRewardedAds::ConfiguredGameId());
    ShowRecording(ads);
    ASSERT_NE(ads.Showing(), nullptr);
    EXPECT_TRUE(answers.empty()) << "the answer never comes from inside Show";
    EXPECT_FALSE(ads.IsReady(IRewardedAds::kPlacement)) << "one advert at a time";

    // Stops half a second before the end, where nothing may have been answered yet. The next run
    // of 2 seconds goes about 1.5 seconds past the end.
    Run(DesktopAdvertOverlay::kSeconds - 0.5f);
    EXPECT_TRUE(answers.empty());
    EXPECT_NE(ads.Showing(), nullptr);

    Run(2.0f);
    EXPECT_EQ(answers, std::vector<AdResult>{AdResult::Finished});
    EXPECT_EQ(ads.Showing(), nullptr);
    EXPECT_TRUE(ads.IsReady(IRewardedAds::kPlacement)) << "the next advert is ready again";
    // Time for a second answer to turn up, if the finished advert were still counting.
    Run(1.0f);
    EXPECT_EQ(answers.size(), 1U);
}

// Seconds are rounded up: a countdown that starts at "5" has about 3.5 seconds left after 1.5 and
// shows "4", where cutting off the fraction would give "3".
TEST_F(DesktopRewardedAdsTest, TheCountdownShowsTheWholeSecondsLeft) {
    TurnOn();
    DesktopRewardedAds ads;
    ads.Initialize("1234567");
    ShowRecording(ads);
    Engine::Text* countdown = nullptr;
    std::vector<Engine::Text*> texts;
    ads.Showing()->GetSceneObject().GetComponentsInChildren(texts);
    // The overlay may hold several texts, so the countdown is picked by its object's name. The
    // pointer belongs to the overlay and is good only while the advert is showing, which it still
    // is after 1.5 seconds.
    for (Engine::Text* text : texts) {
        if (text->GetSceneObject().Name() == "txt_Countdown") {
            countdown = text;
        }
    }
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->GetText(), "5");
    Run(1.5f);
    EXPECT_EQ(countdown->GetText(), "4");
}

TEST_F(DesktopRewardedAdsTest, TappingSkipAnswersSkippedAndRemovesTheAdvert) {
    TurnOn();
    DesktopRewardedAds ads;
    ads.Initialize("1234567");
    ShowRecording(ads);
    ui.Step();
    // The skip button sits a quarter of the screen's height above its bottom edge.
    ui.Tap({0.0f, -QueloTest::UiWorld::kHeight * 0.25f});
    // The tap alone settles it: the answer is in and the overlay gone without another frame being
    // run here.
    EXPECT_EQ(answers, std::vector<AdResult>{AdResult::Skipped});
    EXPECT_EQ(ads.Showing(), nullptr);
    // Runs past the advert's full length, because a countdown that outlived the skip would add
    // Finished to the list.
    Run(DesktopAdvertOverlay::kSeconds + 1.0f);
    EXPECT_EQ(answers, std::vector<AdResult>{AdResult::Skipped}) << "no second answer";
}

}  // namespace
