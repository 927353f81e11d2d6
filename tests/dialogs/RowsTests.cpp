// The career dialog's achievement rows and the quests dialog's animated overlays and power-pin
// row in the played game.
#include "core/controller/GameSceneFixture.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Achievement.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/Quest.h"
#include "core/prototypes/QuestGoal.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "core/statistics/GameLogger.h"
#include "dialogs/career/AchievementItem.h"
#include "dialogs/quests/QuestItem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "tutorial/quests/QuestData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace UI = QueloHospitalMobile::UI;
namespace Prototype = QueloHospitalMobile::Prototype;
using QueloHospitalMobile::Core::GameLogger;

// Builds single rows outside their dialogs, mostly from the templates, and checks what they show,
// what they pay and when they disappear. SetUp starts the game first and then hangs a parent
// object under its HUD, where the tests place their rows. Rows and tests share the save store, the
// player's balance and the logged counts, so a test writes its starting state there before it sets
// up or refreshes a row. Overlay lifetimes and the star's pop are measured in frames run by the
// fixture.
class RowsInTheGame : public QueloTest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        Frames(1);
        // Made only after PressPlay, because Canvas looks for the HUD of the running game.
        parent = &Engine::SceneObject::Create("panel_Rows", Canvas());
        parent->AddComponent<Engine::RectTransform>();
    }
    /// The HUD's canvas, so that the rows' effects have a layer to fly on.
    static Engine::SceneObject* Canvas() {
        auto* hud = Engine::SceneObject::Find("HUD");
        return hud;
    }
    // Gives a reference to a component that belongs to the new scene object, so it may be used
    // only while that object lives.
    template <class T>
    T& Make(const char* path, Engine::SceneObject& under) {
        const auto prefab = PrefabResources::Instance().Get(path);
        if (!prefab.Valid()) {
            // Google Test's fatal assertions work only in functions returning void, so a missing
            // template or component is thrown instead. The test then fails with the path as the
            // message.
            throw std::runtime_error(path);
        }
        auto* row = Engine::Instantiate(prefab, &under).GetComponent<T>();
        if (row == nullptr) {
            throw std::runtime_error(path);
        }
        return *row;
    }
    // Returns null for an unknown name. The tests that use the result directly rely on names which
    // the template test at the end looks up as well.
    static Engine::SceneObject* Named(const Engine::Component& root, std::string_view name) {
        auto* t =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(&root, name);
        return t != nullptr ? &t->GetSceneObject() : nullptr;
    }
    static std::string TextOf(const Engine::Component& root, std::string_view name) {
        auto* text = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(&root, name);
        return text != nullptr ? text->GetText() : std::string("?");
    }
    static int Hard() {
        return QueloHospitalMobile::Game::Current()->Player().Get(Currencies::HardCurrency);
    }
    // Returns a reference, so that a value set here reaches the store the rows read and not a copy
    // of it.
    static auto& Store() { return *SaveHandler::Module(); }

    Engine::SceneObject* parent = nullptr;
};

// Below the count the row shows its bar on light blue; at the count, yellow with the wiggling
// collect button and no bar.
TEST_F(RowsInTheGame, AnAchievementShowsItsBarBelowTheCountAndItsCollectButtonAtIt_Table) {
    const auto tier =
        Prototype::Prototypes::Instance().Get<Prototype::Achievement>("ach_diseaseobserved_2");
    ASSERT_NE(tier, nullptr);
    // The two cases below are built around this 50. If the record changes, the test stops here
    // with a clear cause.
    ASSERT_EQ(tier->Amount(), 50);
    auto& sprites = SpriteResources::Instance();
    struct Case {
        float count;
        bool collectable;
        Tints background;
    };
    // 49 is the last count below the tier's 50, and 50 the first that may be collected, so
    // reaching the amount exactly is enough.
    for (const Case& c : {Case{49.0f, false, Tints::LightBlue}, Case{50.0f, true, Tints::Yellow}}) {
        SCOPED_TRACE(c.count);
        // Each case gets a row of its own, so no button, tint or wiggle is left over from the case
        // before.
        auto& row = Make<UI::AchievementItem>(UI::AchievementItem::kTemplate, *parent);
        row.Setup(tier, c.count);
        EXPECT_EQ(row.CanBeCollected(), c.collectable);
        EXPECT_EQ(Named(row, "btn_Collect")->ActiveSelf(), c.collectable);
        EXPECT_EQ(Named(row, "slider_Progressbar")->ActiveSelf(), !c.collectable);
        EXPECT_EQ(row.WiggleStarted(), c.collectable);
        EXPECT_EQ(ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(
                      &row, "img_Background")
                      ->GetSprite(),
                  sprites.GetSlotBackground(c.background));
        if (!c.collectable) {
            // 49 / 50 = 0.98.
            EXPECT_FLOAT_EQ(ComponentExtensions::GetComponentInAnchestorsByName<Engine::Slider>(
                                &row, "slider_Progressbar")
                                ->Value(),
                            0.98f);
            // Children are found by name, so this must match the template's spelling letter for
            // letter.
            EXPECT_EQ(TextOf(row, "txt_Progess"), "49/50");
        }
        EXPECT_EQ(TextOf(row, "txt_Level"), "2");
        EXPECT_EQ(TextOf(row, "txt_Reward1Amount"), "10");
        EXPECT_FALSE(Named(row, "panel_Reward2")->ActiveSelf());
    }
}

// A tier pays once, however many rows show it or taps it gets: the row turns into the next
// tier; after the last tier it shows that tier complete, without a collect button.
TEST_F(RowsInTheGame, EachTierPaysOnceAndTheLastTierTappedTwicePaysOnce) {
    // Forty hires are enough for the first tier and also for the fifth, which the later assert
    // depends on.
    for (int i = 0; i < 40; ++i) {
        GameLogger::Log("DoctorsHire");
    }
    const float count = GameLogger::Get("DoctorsHire");
    // At least, not exactly, because the played game may have counted hires of its own.
    ASSERT_GE(count, 40.0f);
    auto& prototypes = Prototype::Prototypes::Instance();
    auto first = prototypes.Get<Prototype::Achievement>("ach_doctorshire_1");
    ASSERT_NE(first, nullptr);
    auto& row = Make<UI::AchievementItem>(UI::AchievementItem::kTemplate, *parent);
    // Both rows are set up before any payment, so the twin still shows the first tier when the
    // other row has already been paid for it.
    auto& twin = Make<UI::AchievementItem>(UI::AchievementItem::kTemplate, *parent);
    row.Setup(first, count);
    twin.Setup(first, count);
    ASSERT_TRUE(row.CanBeCollected());
    const int before = Hard();
    row.OnClick();
    EXPECT_EQ(Hard(), before + 5);
    // The payment is marked in the store under "collected_" and the tier's id, the same kind of
    // key the loop below writes by hand.
    EXPECT_TRUE(Store().Get<bool>("collected_ach_doctorshire_1", false));
    EXPECT_EQ(row.Prototype()->Id(), "ach_doctorshire_2") << "the next tier";
    twin.OnClick();
    EXPECT_EQ(Hard(), before + 5) << "the twin row's tier was paid already";

    // Marks tiers 2 to 4 as collected without paying them, which brings the row to the fifth tier
    // while leaving the balance alone.
    for (int tier = 2; tier <= 4; ++tier) {
        std::string key = "collected_ach_doctorshire_";
        key += std::to_string(tier);
        Store().Set<bool>(key, true);
    }
    // The row still shows tier 2 at this point; it takes up the new marks when it is refreshed.
    row.Refresh();
    ASSERT_EQ(row.Prototype()->Id(), "ach_doctorshire_5");
    ASSERT_TRUE(row.CanBeCollected());
    // Read anew, so that the 80 of the last tier is measured apart from the 5 paid before.
    const int last = Hard();
    row.OnClick();
    EXPECT_EQ(Hard(), last + 80);
    // There is no sixth tier to turn into, so the second tap meets the same tier again and must
    // find it already paid.
    row.OnClick();
    EXPECT_EQ(Hard(), last + 80) << "the last tier pays once";
    EXPECT_EQ(row.Prototype()->Id(), "ach_doctorshire_5");
    EXPECT_FALSE(row.CanBeCollected());
    EXPECT_FALSE(Named(row, "btn_Collect")->ActiveSelf());
    // A paid last tier is a third state beside the two in the table above: the count is reached,
    // yet there is no collect button, and the bar stands at 1.
    EXPECT_FLOAT_EQ(ComponentExtensions::GetComponentInAnchestorsByName<Engine::Slider>(
                        &row, "slider_Progressbar")
                        ->Value(),
                    1.0f);
    // The tap popped the tier's star; it eases back to its size.
    auto* star = Named(row, "panel_Level");
    // No frame has run since the taps, so the star still has the size the pop gave it. After 60
    // frames it must be within 0.01 of its normal size.
    EXPECT_GT(star->GetTransform().LocalScale().x, 2.0f);
    Frames(60);
    EXPECT_NEAR(star->GetTransform().LocalScale().x, 1.0f, 0.01f);
}

// Three goals of one quest done: their overlays go after 60, 120 and 180 frames, each moving
// the row's step on and popping its star.
TEST_F(RowsInTheGame, AQuestRowsOverlaysGoOneAfterAnotherAt60And120And180Frames) {
    // This row is put together by hand with just the star and the step text the test reads.
    // QuestItem is added last, so both children are in place whenever it looks for them.
    auto& rowObject = Engine::SceneObject::Create("panel_QuestPart", parent);
    rowObject.AddComponent<Engine::RectTransform>();
    auto& star = Engine::SceneObject::Create("img_Star", &rowObject);
    star.AddComponent<Engine::RectTransform>();
    auto& step = Engine::SceneObject::Create("txt_Step", &rowObject);
    step.AddComponent<Engine::RectTransform>();
    step.AddComponent<Engine::Text>();
    auto& row = rowObject.AddComponent<UI::QuestItem>();
    // The quest of slot 1 from level 4: build a room, then two more goals.
    const auto& prototypes = Prototype::Prototypes::Instance();
    const auto record = prototypes.Get<Prototype::Quest>("daily_1_04");
    ASSERT_NE(record, nullptr);
    std::vector<Quests::QuestGoalData> goals;
    for (const auto& goal : record->Goals()) {
        goals.emplace_back(goal);
    }
    // The goals are moved into the quest, which owns them from here on. Any goal used later has to
    // be taken from the quest, not from the emptied vector.
    auto quest = std::make_shared<Quests::QuestData>(record, std::move(goals));
    // Taken while the first goal is still current. The checks below move the quest on, but the
    // overlays are set up with this goal and show its reward.
    const Quests::QuestGoalData& goal = quest->Current();
    ASSERT_EQ(goal.Condition(), "roomBuild");
    // One built room finishes the first goal. The next call reports the full amount for whichever
    // goal has become current, which brings the step from 1 to 2 and leaves the third goal open.
    quest->Check("roomBuild", 1);
    quest->Check(quest->Current().Condition(), quest->Current().RequiredAmount());
    ASSERT_EQ(quest->Step(), 2);
    row.Setup(*quest, quest->Current());
    row.SetStep(1);  // shown one lower while overlays are pending
    // Overlays remove themselves while the test runs, so they are held by Ref: Get gives null once
    // the object is gone, which is what alive counts.
    std::vector<Engine::Ref<UI::AnimatedQuestItem>> overlays;
    // The multiplier sets how long an overlay lives, (multiplier + 1) * 60 frames: 0 gives 60, 1
    // gives 120 and 2 gives 180. All three are made in the same frame, so nothing else puts them
    // in order.
    for (int multiplier = 0; multiplier < 3; ++multiplier) {
        auto& overlay = Make<UI::AnimatedQuestItem>(UI::AnimatedQuestItem::kTemplate, rowObject);
        overlay.Setup(*quest, goal, multiplier);
        overlays.emplace_back(&overlay);
    }
    EXPECT_EQ(overlays[0]->GetSceneObject().Name(), "panel_Quest_Daily104");
    EXPECT_EQ(TextOf(*overlays[0], "txt_Reward"), std::to_string(goal.Prototype().RewardAmount()));
    EXPECT_EQ(TextOf(*overlays[0], "txt_Step"), "2");
    auto alive = [&] {
        int n = 0;
        for (const auto& overlay : overlays) {
            n += overlay.Get() != nullptr ? 1 : 0;
        }
        return n;
    };
    // Each ending is caught from both sides: one frame earlier the overlay must still be there,
    // and on the frame itself it must be gone.
    const std::vector<std::pair<int, int>> checkpoints{{59, 3},  {60, 2},  {119, 2},
                                                       {120, 1}, {179, 1}, {180, 0}};
    int frames = 0;
    for (const auto& [at, expected] : checkpoints) {
        // Checkpoints count from the overlays' creation, so only the difference is run: 59 frames,
        // then 1, then 59 again, and so on.
        Frames(at - frames);
        frames = at;
        EXPECT_EQ(alive(), expected) << "after " << at << " frames";
        // Looked at in the very frame the first overlay ends, because the pop eases away in the
        // frames that follow. The step was set to 1 above and must now read 2.
        if (at == 60) {
            EXPECT_EQ(TextOf(row, "txt_Step"), "2") << "the row shows its quest's step";
            EXPECT_GT(star.GetTransform().LocalScale().x, 2.0f) << "the row's star pops";
        }
    }
}

// The power pins of the day in steps of ten.
TEST_F(RowsInTheGame, ThePowerPinRowCountsTodaysPinsInTens_Table) {
    struct Case {
        int pins;
        const char* step;
        const char* status;
        float bar;
    };
    // Full tens go to the step, the rest to the status and the bar: 23 pins give step 2, "3 / 10"
    // and 0.3. At 30 the rest is 0, so the row starts over at "0 / 10" on step 3 and does not show
    // a full bar.
    for (const Case& c : {Case{0, "0", "0 / 10", 0.0f}, Case{23, "2", "3 / 10", 0.3f},
                          Case{30, "3", "0 / 10", 0.0f}}) {
        SCOPED_TRACE(c.pins);
        // Stored before Setup, since the row is read straight afterwards without a frame in
        // between.
        Store().Set<int>("DailyPowerPins", c.pins);
        auto& row = Make<UI::PowerPinQuestItem>(UI::PowerPinQuestItem::kTemplate, *parent);
        row.Setup();
        EXPECT_EQ(row.GetSceneObject().Name(), "panel_Quest_PowerPin");
        EXPECT_EQ(TextOf(row, "txt_Step"), c.step);
        EXPECT_EQ(TextOf(row, "txt_QuestStatus"), c.status);
        EXPECT_FLOAT_EQ(row.GetSceneObject().GetComponentInChildren<Engine::Slider>(true)->Value(),
                        c.bar);
        EXPECT_EQ(row.GetSceneObject().GetComponent<Engine::Button>(), nullptr)
            << "the power-pin row takes no taps";
    }
}

// Every row template carries its component and the children its code looks for.
TEST_F(RowsInTheGame, EveryRowTemplateCarriesItsChildren_Table) {
    struct Case {
        const char* path;
        std::vector<const char*> children;
    };
    // The paths are the classes' own kTemplate constants, so the table checks the very templates
    // the tests above build their rows from.
    const std::vector<Case> cases{
        {UI::AchievementItem::kTemplate,
         {"panel_Level", "txt_Level", "btn_Collect", "img_AchievementIcon", "txt_Header",
          "txt_Description", "panel_Reward1", "txt_Reward1Amount", "img_Reward1Icon",
          "panel_Reward2", "txt_Reward2Amount", "img_Reward2Icon", "img_Background",
          "slider_Progressbar", "txt_Progess"}},
        {UI::AnimatedQuestItem::kTemplate,
         {"img_Star", "txt_Description", "txt_Reward", "img_Reward", "img_Condition", "txt_Step",
          "txt_QuestStatus"}},
        {UI::PowerPinQuestItem::kTemplate,
         {"img_Star", "txt_Description", "txt_Step", "txt_QuestStatus"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto prefab = PrefabResources::Instance().Get(c.path);
        ASSERT_TRUE(prefab.Valid());
        auto& made = Engine::Instantiate(prefab, parent);
        // One lookup through UIItem serves all three templates, so the cases need no component
        // check of their own.
        EXPECT_NE(made.GetComponent<UI::UIItem>(), nullptr);
        for (const char* child : c.children) {
            EXPECT_NE(Named(made.GetTransform(), child), nullptr) << child;
        }
    }
}

}  // namespace
