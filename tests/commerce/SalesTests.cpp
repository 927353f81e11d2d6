// Sales on the scene "Game": which progress starts which sale, the cooldown, one-off sales across
// a restart, the saved form and an unreadable one, and the HUD's sale button with the shop it
// opens on the sale's tab.
#include "commerce/CommerceFixture.h"
#include "commerce/ShopDialog.h"
#include "commerce/sales/SaleButton.h"
#include "commerce/sales/SaleController.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/RecordReader.h"
#include "core/prototypes/Sale.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/json/Json.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "ui/DialogContainer.h"
#include "ui/HUD.h"
#include "ui/InformationDialog.h"
#include "world_view/pins/PinKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QueloTest {
namespace {

using QueloHospitalMobile::Offers::SaleController;
using QueloHospitalMobile::Prototype::Prototypes;
using QueloHospitalMobile::Prototype::Sale;
using QueloHospitalMobile::UI::ShopDialog;
using QueloHospitalMobile::UI::ShopItem;
using Triggers = Sale::Triggers;
using Tabs = ShopDialog::TabTypes;

// Builds a sale by reading a JSON record, so the test sales pass through the same RecordReader as
// any other record. Each base offer gets a variant with "_sale" appended at the same position:
// {"sc_pack_3", "sc_pack_4"} gives {"sc_pack_3_sale", "sc_pack_4_sale"}. The duration is in
// seconds.
std::shared_ptr<Sale> MakeSale(const std::string& id, const std::string& trigger, float value,
                               bool repeatable, std::vector<std::string> base = {"sc_pack_3"},
                               float duration = 3600.0f) {
    std::vector<std::string> variants;
    for (const auto& offer : base) {
        variants.push_back(offer + "_sale");
    }
    nlohmann::json json = {{"id", id},
                           {"type", "sale"},
                           {"name", id},
                           {"duration", duration},
                           {"paymentOffersBase", base},
                           {"paymentOffersSale", variants},
                           {"trigger", trigger},
                           {"values", value},
                           {"repeatable", repeatable}};
    auto sale = std::make_shared<Sale>();
    sale->Read(QueloHospitalMobile::Prototype::RecordReader(json));
    return sale;
}

// Fixture that puts its own sale records in place, moves the game's counters and raises the game's
// events, then looks at what SaleController has started. Time comes from the fake clock, so
// durations and cooldowns pass without waiting.
class SalesTest : public PlayedGameTest {
protected:
    SalesTest() : PlayedGameTest(2) {}
    void StartGame() override {
        PlayedGameTest::StartGame();
        // Many checks below expect that no sale starts. Without a listening controller they would
        // pass without testing anything.
        ASSERT_TRUE(Sales().IsListening());
    }
    static SaleController& Sales() { return SaleController::Instance(); }
    // Replaces the whole set of sale records, so a trigger without a record in the new set can
    // start nothing. A test that restarts the game has to call this again to have its own records
    // back.
    static void UseSales(std::vector<std::shared_ptr<Sale>> sales) {
        Prototypes::Instance().SetPaymentSales({std::move(sales)});
    }
    static QueloHospitalMobile::Core::Player& Player() {
        return QueloHospitalMobile::Game::Current()->Player();
    }
    static int CoolDown() {
        return static_cast<int>(
            QueloHospitalMobile::Prototype::Constants::Instance().Get("SaleCoolDown"));
    }
    static void SetSaved(const char* key, int value) {
        SaveHandler::Module()->Set<int>(key, value);
    }
    // The level is set before the event is raised, because the sale check runs during the raise
    // and reads the level at that moment. The other progress helpers keep the same order.
    void LevelUpTo(int level) {
        Player().SetLevel(level);
        Player().LeveledUp.Raise(Player());
    }
    // Looks the button up on the current HUD at each call and returns null when it is not there. A
    // pointer from before a restart must not be used afterwards.
    static Engine::SceneObject* SaleButtonObject() {
        auto* hud = QueloHospitalMobile::UI::HUD::Instance();
        auto* rect = ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(
            hud, "btn_Sale");
        return rect != nullptr ? &rect->GetSceneObject() : nullptr;
    }
    void TapSaleButton() {
        auto* button = SaleButtonObject();
        ASSERT_NE(button, nullptr);
        const auto c = button->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        // Corners 0 and 2 lie opposite each other, so their average is the centre of the button.
        // With (100, 40) and (180, 100) the click lands at (140, 70).
        hand.Click({(c[0].x + c[2].x) / 2.0f, (c[0].y + c[2].y) / 2.0f});
        Frames(2);
    }
    static ShopDialog& Shop() {
        return *QueloHospitalMobile::UI::DialogContainer::Instance().Get<ShopDialog>();
    }

    // Works on the engine's shared input state, so its clicks reach the UI as real ones would.
    Engine::InputSimulator hand{Engine::Input::State()};
};

TEST_F(SalesTest, EachTriggerCountsItsOwnProgress) {
    // A repeatable sale of each trigger with the step 5: the game's event with a counter that is
    // no multiple starts nothing, with a multiple it starts the sale.
    struct Case {
        const char* trigger;
        const char* id;                     // record ids read in lower case
        std::function<void(int)> progress;  // sets the counter, then raises the game's event
    };
    // Four of the cases raise an event of the game and so also test that the controller is
    // subscribed to it. The treatments case calls Trigger directly and tests the counting alone.
    const std::vector<Case> cases = {
        {"LevelUp", "sale_levelup", [this](int n) { LevelUpTo(n); }},
        {"XP", "sale_xp",
         [](int n) {
             Player().SetXp(n);
             Player().RecievedCurrency.Raise(Currencies::Experience, 1.0f);
         }},
        {"Pins", "sale_pins",
         [](int n) {
             SetSaved("ActivityPinsCollected", n);
             QueloHospitalMobile::Hospital::UI::ActivityPin::Collected.Raise();
         }},
        {"Logins", "sale_logins",
         [](int n) {
             SetSaved("Started", n);
             QueloHospitalMobile::Game::Started.Raise();
         }},
        {"Treatments", "sale_treatments",
         [](int n) {
             SetSaved("PatientsCured", n);
             Sales().Trigger(Triggers::Treatments);
         }},
    };
    // Data keeps the sales that have ended as well as the running one, so the number grows by one
    // with each case and does not drop back when a sale ends.
    int started = static_cast<int>(Sales().Data().size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        // Each case begins after the previous sale and its cooldown are over.
        clock.AdvanceSeconds(3600 + CoolDown() + 1);
        UseSales({MakeSale(c.id, c.trigger, 5.0f, true)});
        // With a step of 5, a counter of 7 leaves a remainder and starts nothing, while 10 is a
        // multiple and starts the sale.
        c.progress(7);
        EXPECT_EQ(static_cast<int>(Sales().Data().size()), started);
        EXPECT_FALSE(Sales().IsActive());
        c.progress(10);
        ASSERT_EQ(static_cast<int>(Sales().Data().size()), started + 1);
        ++started;
        EXPECT_TRUE(Sales().IsActive());
        EXPECT_EQ(Sales().Current()->Id(), c.id);
        // The clock has not moved since the start, so the full duration is left.
        EXPECT_EQ(Sales().Remaining(), 3600);
    }
    // Other currencies than experience do not count for an experience sale.
    clock.AdvanceSeconds(3600 + CoolDown() + 1);
    UseSales({MakeSale("sale_xp", "XP", 5.0f, true)});
    // 20 is a multiple of 5 and the cooldown is over, so the currency named in the event is the
    // one thing that can hold the sale back.
    Player().SetXp(20);
    Player().RecievedCurrency.Raise(Currencies::SoftCurrency, 100.0f);
    EXPECT_FALSE(Sales().IsActive());
}

TEST_F(SalesTest, ARepeatableSaleWaitsForTheCooldownAndNoSaleStartsWhileOneRuns) {
    // The pins sale has a step of 1, which any whole count meets. If it does not start while the
    // first sale runs, the running sale is the reason and not the counter.
    UseSales({MakeSale("sale_cured", "Treatments", 25.0f, true, {"sc_pack_3"}, 600.0f),
              MakeSale("sale_pins", "Pins", 1.0f, true, {"books_pack_3"})});
    const auto cured = [](int n) {
        SetSaved("PatientsCured", n);
        Sales().Trigger(Triggers::Treatments);
    };
    cured(25);
    ASSERT_TRUE(Sales().IsActive());
    EXPECT_EQ(Sales().Data().size(), 1u);
    // While it runs: neither the same nor another trigger starts a sale.
    QueloHospitalMobile::Hospital::UI::ActivityPin::Collected.Raise();
    // 50 is a multiple of 25, so the counter alone would allow a second start here.
    cured(50);
    EXPECT_EQ(Sales().Data().size(), 1u);
    // Ended, but within the cooldown: nothing; and nothing starts later without a new event.
    clock.AdvanceSeconds(600 + CoolDown() - 10);
    EXPECT_FALSE(Sales().IsActive());
    EXPECT_EQ(Sales().Remaining(), -1);
    // 75 fits the step but falls within the cooldown, so this chance is lost. The next 20 seconds
    // carry the clock ten seconds past the cooldown, and the frames show that no update makes up
    // for it.
    cured(75);
    clock.AdvanceSeconds(20);
    Frames(3);
    EXPECT_EQ(Sales().Data().size(), 1u);
    cured(76);
    EXPECT_EQ(Sales().Data().size(), 1u) << "76 is no step of 25";
    // The first fitting count after the cooldown starts the same record again, and Data now holds
    // both runs.
    cured(100);
    ASSERT_EQ(Sales().Data().size(), 2u);
    EXPECT_EQ(Sales().Current()->Id(), "sale_cured");
}

// For a one-off sale the value is a threshold and not a step: level 12 starts the sale with the
// value 10, although 12 is no multiple of 10.
TEST_F(SalesTest, AOneOffSaleStartsOnceAndOnlyTheFirstSaleOfATriggerIsUsed) {
    UseSales({MakeSale("sale_level", "LevelUp", 10.0f, false, {"books_pack_3"}),
              MakeSale("sale_level_2", "LevelUp", 2.0f, true, {"sc_pack_3"})});
    LevelUpTo(9);
    EXPECT_TRUE(Sales().Data().empty()) << "the second record (every 2 levels) is never used";
    // Both records would accept level 12, the first because 12 is at least 10 and the second
    // because 12 is even. The first in the list wins.
    LevelUpTo(12);
    ASSERT_EQ(Sales().Data().size(), 1u);
    EXPECT_EQ(Sales().Current()->Id(), "sale_level");
    EXPECT_EQ(Sales().ShopTabType(), Tabs::Books);
    clock.AdvanceSeconds(3600 + CoolDown() + 1);
    // The first sale and its cooldown are over and 20 is even, yet nothing starts. A one-off that
    // has already run does not make way for the next record of its trigger.
    LevelUpTo(20);
    EXPECT_EQ(Sales().Data().size(), 1u);
    // The started sale is saved and counts after a restart too.
    Restart();
    // The one-off is offered again after the restart. What keeps it from starting at level 21 is
    // its entry in the loaded Data, so losing that entry would start the sale twice.
    UseSales({MakeSale("sale_level", "LevelUp", 10.0f, false, {"books_pack_3"})});
    ASSERT_EQ(Sales().Data().size(), 1u);
    EXPECT_EQ(Sales().Data().front()->Id(), "sale_level");
    LevelUpTo(21);
    EXPECT_EQ(Sales().Data().size(), 1u);
}

TEST_F(SalesTest, TheShopTabIsThatOfTheFirstBaseOffer) {
    struct Case {
        const char* offer;
        Tabs tab;
    };
    // An offer the shop does not know falls back to the hard currency tab.
    const std::vector<Case> cases = {
        {"sc_pack_3", Tabs::SoftCurrency},
        {"books_pack_4", Tabs::Books},
        {"qhmhardcurrencypack02", Tabs::HardCurrency},
        {"timeboost01", Tabs::Boosters},
        {"no_such_offer", Tabs::HardCurrency},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offer);
        clock.AdvanceSeconds(3600 + CoolDown() + 1);
        // Add starts a sale directly, without a trigger or progress. The second offer is always a
        // soft currency pack, so the books, hard currency and booster rows show that only the
        // first offer decides. The clock is moved on first so that the sale of the previous row
        // has ended.
        Sales().Add(MakeSale("sale", "Rooms", 1.0f, true, {c.offer, "sc_pack_4"}));
        EXPECT_EQ(Sales().ShopTabType(), c.tab);
    }
}

TEST_F(SalesTest, TheSaleButtonShowsTheTimeLeftAndOpensTheShopOnTheSalesTab) {
    auto* button = SaleButtonObject();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->ActiveSelf()) << "no sale runs";
    Sales().Add(MakeSale("sale_coins", "Rooms", 1.0f, true, {"sc_pack_3", "sc_pack_4"}, 7200.0f));
    EXPECT_TRUE(button->ActiveSelf());
    Frames(1);
    auto* timer = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(
        &button->GetTransform(), "panel_Timer");
    ASSERT_NE(timer, nullptr);
    // The text shows the largest unit alone and keeps the space after it: 7200 seconds give "2h ",
    // and the 90 seconds left further down give "1m " with the other 30 dropped.
    EXPECT_EQ(timer->GetText(), "2h ");
    clock.AdvanceSeconds(7200 - 90);
    Frames(1);
    EXPECT_EQ(timer->GetText(), "1m ");

    // A tap while another dialog is open does nothing.
    auto* information = QueloHospitalMobile::UI::DialogContainer::Instance()
                            .Get<QueloHospitalMobile::UI::InformationDialog>();
    ASSERT_NE(information, nullptr);
    information->ShowMessage("message_notEnoughCurrency");
    Frames(20);
    ASSERT_TRUE(information->IsOpen());
    // The handler is called directly, so its own check for an open dialog is what is tested, and
    // not whether the other dialog catches the tap.
    button->GetComponent<QueloHospitalMobile::UI::SaleButton>()->OnClick();
    Frames(2);
    EXPECT_FALSE(Shop().IsOpen());
    information->Close();
    Frames(20);

    TapSaleButton();
    ASSERT_TRUE(Shop().IsOpen());
    ASSERT_NE(Shop().Tabs(), nullptr);
    EXPECT_EQ(Shop().Tabs()->ActiveIndex, static_cast<int>(Tabs::SoftCurrency));
    // The sale's base offers show their sale variants.
    std::vector<std::string> sold;
    // The best price item is kept apart from the rows, so it is added to this copy of the list to
    // look at every item in one loop. It may be missing, hence the null check.
    auto rows = Shop().Rows();
    rows.push_back(Shop().BestPrice());
    for (auto* row : rows) {
        if (row != nullptr && row->IsSaleOffer()) {
            sold.push_back(row->Data()->Id());
        }
    }
    // Sorted because the check is about which offers are on sale and not about the order the shop
    // shows them in.
    std::sort(sold.begin(), sold.end());
    EXPECT_EQ(sold, (std::vector<std::string>{"sc_pack_3_sale", "sc_pack_4_sale"}));
    Shop().Close();
    Frames(20);

    // At its end the button hides within a frame, and stays hidden through a restart.
    clock.AdvanceSeconds(91);
    Frames(1);
    EXPECT_FALSE(button->ActiveSelf());
    Restart();
    // The object is fetched anew, because the pointer held since the start of the test belongs to
    // the scene before the restart.
    ASSERT_NE(SaleButtonObject(), nullptr);
    EXPECT_FALSE(SaleButtonObject()->ActiveSelf());
}

TEST_F(SalesTest, ARunningSaleComesBackAfterARestart) {
    Sales().Add(MakeSale("sale_coins", "Rooms", 1.0f, true, {"sc_pack_3"}, 7200.0f));
    // The text is taken before the clock moves and must be the same after the restart. That holds
    // because it stores the start and end times and nothing that counts down.
    const std::string saved = Sales().ToJsonText();
    const auto json = nlohmann::json::parse(saved);
    for (const char* member : {"current", "startTime", "endTime", "duration", "data"}) {
        EXPECT_TRUE(json.contains(member)) << member;
    }
    EXPECT_EQ(json["duration"], 7200);
    EXPECT_EQ(json["current"]["trigger"], "Rooms");
    EXPECT_EQ(json["current"]["paymentOffersSale"][0], "sc_pack_3_sale");
    clock.AdvanceSeconds(100);
    Restart();
    EXPECT_EQ(Sales().ToJsonText(), saved);
    EXPECT_TRUE(Sales().IsActive());
    // The 100 seconds before the restart count as well: 7200 - 100 = 7100.
    EXPECT_EQ(Sales().Remaining(), 7100);
    ASSERT_NE(SaleButtonObject(), nullptr);
    EXPECT_TRUE(SaleButtonObject()->ActiveSelf());
}

TEST_F(SalesTest, AnUnreadableSavedStateIsKeptAsideAndTheSalesStartAfresh) {
    const std::string good = Sales().ToJsonText();
    // The list goes from text that is no JSON, through a wrong top level and a missing or wrong
    // "data", to single bad members: a date, a negative duration and an unknown trigger.
    const std::vector<std::string> bad = {
        "not json",
        "[]",
        "{}",
        R"({"data": {}})",
        R"({"data": [{"id": "x"}]})",
        R"({"data": [], "endTime": "tomorrow"})",
        R"({"data": [], "duration": -5})",
        R"({"data": [], "current": {"id": "s", "duration": 1, "paymentOffersBase": [],
            "paymentOffersSale": [], "trigger": "Sometimes", "values": 1, "repeatable": true}})",
    };
    for (const auto& text : bad) {
        SCOPED_TRACE(text);
        // Reading is all or nothing. In the entry with the duration -5 the "data" list is fine by
        // itself, but the state must not take over a part of it before the bad member is found.
        EXPECT_FALSE(Sales().ReadText(text));
        EXPECT_EQ(Sales().ToJsonText(), good) << "the state is untouched";
    }
    // This time the bad text goes through the store and a real start instead of ReadText. The
    // start must copy it to the second key, or the next save of the sales would overwrite the
    // player's data for good.
    SaveHandler::Module()->Set<std::string>(SaleController::kKey, "{\"data\": 3}");
    SaveHandler::Module()->Save("test");
    Restart();
    EXPECT_EQ(SaveHandler::Module()->Get<std::string>(SaleController::kUnreadableKey),
              "{\"data\": 3}");
    EXPECT_TRUE(Sales().Data().empty());
    EXPECT_FALSE(Sales().IsActive());
    // The controller still counts as loaded after a failed read, with an empty state.
    EXPECT_TRUE(Sales().IsLoaded());
}

}  // namespace
}  // namespace QueloTest
