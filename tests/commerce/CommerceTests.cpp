// Boosters and the shop on the scene "Game": merging, using up and running out of boosters, what
// a restart keeps, the HUD's icons; the shop's tabs, what a purchase charges and grants, and a
// real-money purchase on a device without a store.
#include "commerce/BoosterController.h"
#include "commerce/CommerceFixture.h"
#include "commerce/ShopDialog.h"
#include "commerce/purchases/PaymentManager.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Offer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "ui/DialogContainer.h"
#include "ui/HUD.h"
#include "ui/InformationDialog.h"
#include "ui/PlayerInformationPanel.h"
#include "ui/TabBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace QueloTest {
namespace {

using QueloHospitalMobile::Boosters::BoosterController;
using QueloHospitalMobile::Boosters::BoosterData;
using QueloHospitalMobile::Boosters::BoosterItem;
using QueloHospitalMobile::Boosters::Boosts;
using QueloHospitalMobile::UI::ShopDialog;
using QueloHospitalMobile::UI::ShopItem;
using Tabs = ShopDialog::TabTypes;

// The helpers look the controller, player, shop and HUD up again at every call and keep nothing.
// That matters because Restart tears the game down: a reference taken before it must not be used
// after it.
class CommerceTest : public PlayedGameTest {
protected:
    static BoosterController& Boosters() { return BoosterController::Instance(); }
    // Finds a booster by name, or null when none of that kind is held. Being held is not the same
    // as being usable: a spent or expired booster stays in the list until a tick drops it, so the
    // cases ask HasActive as well. Look it up again after an Add, a frame or a restart instead of
    // keeping the pointer.
    static const BoosterData* Held(std::string_view name) {
        for (const auto& booster : Boosters().Data()) {
            if (booster.Name() == name) {
                return &booster;
            }
        }
        return nullptr;
    }
    static float Constant(const char* name) {
        return QueloHospitalMobile::Prototype::Constants::Instance().Get(name);
    }
    static QueloHospitalMobile::Core::Player& Player() {
        return QueloHospitalMobile::Game::Current()->Player();
    }
    static ShopDialog& Shop() {
        auto* shop = QueloHospitalMobile::UI::DialogContainer::Instance().Get<ShopDialog>();
        // EXPECT, since the fatal ASSERT form returns without a value and does not compile in a
        // function that returns a reference.
        EXPECT_NE(shop, nullptr);
        return *shop;
    }
    /// The HUD's booster icons, by object name.
    static std::vector<std::string> Icons() {
        std::vector<std::string> names;
        auto* panel = QueloHospitalMobile::UI::HUD::Instance()->BoosterPanel();
        // Names come in child order, which is not sorted; a case with more than one booster sorts
        // them before comparing.
        for (std::size_t i = 0; i < panel->GetSceneObject().ChildCount(); ++i) {
            names.push_back(panel->GetSceneObject().GetChild(i).Name());
        }
        return names;
    }
    /// The offer ids the open tab lists: the best-price panel's, then the rows'.
    static std::vector<std::string> Listed() {
        std::vector<std::string> ids;
        if (auto* best = Shop().BestPrice();
            best != nullptr && best->GetSceneObject().ActiveSelf() && best->Data() != nullptr) {
            ids.push_back(best->Data()->Id());
        }
        for (auto* row : Shop().Rows()) {
            // A row's id carries its number while the panel's id stays bare, so "sc_pack_5" is the
            // panel and "sc_pack_1#2" the row numbered 2. One comparison of the list then checks
            // offers, order and numbers together.
            ids.push_back(row->Data()->Id() + "#" + std::to_string(row->Number()));
        }
        return ids;
    }
};

// Adding a booster of a kind already held merges into it. For Time that moves the end further out;
// for AutoPin it raises the number of uses. The expected values come from the constants, so
// retuning a length does not break the case.
TEST_F(CommerceTest, TimeBoostersMergeFromTheirEndAndUseBoostersAddTheirUses) {
    const int timeLength = static_cast<int>(Constant("TimeBoostDuration"));
    const int autoUses = static_cast<int>(Constant("AutoPinBoostNumber"));
    // Keeps the remaining third above 20 seconds, well clear of the one-second tolerance below.
    ASSERT_GT(timeLength, 60);
    Boosters().Add(BoosterData(Boosts::Time));
    // With a third of its time left, a second booster adds its whole length to the old end.
    clock.AdvanceSeconds(timeLength * 2 / 3);
    Boosters().Add(BoosterData(Boosts::Time));
    const auto* time = Held("Time");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->Stack(), 2);
    // Duration is the sum of both lengths, including the part that has already run; the time left
    // has to be worked out from EndTime.
    EXPECT_EQ(time->Duration(), 2 * timeLength);
    const double left =
        std::chrono::duration<double>(time->EndTime() - QueloHospitalMobile::Game::GlobalTime())
            .count();
    // The two thirds are an integer division, repeated exactly as it was for the clock. With a
    // length of 100, 66 seconds have passed, 34 are left, and the second booster makes it 134.
    EXPECT_NEAR(left, timeLength - timeLength * 2 / 3 + timeLength, 1.0);
    Boosters().Add(BoosterData(Boosts::AutoPin));
    Boosters().Add(BoosterData(Boosts::AutoPin));
    ASSERT_NE(Held("AutoPin"), nullptr);
    // For this kind Duration counts uses, not seconds, and Reduce takes from it.
    EXPECT_EQ(Held("AutoPin")->Duration(), 2 * autoUses);
    EXPECT_TRUE(Boosters().Reduce(Boosts::AutoPin, 1));
    EXPECT_EQ(Held("AutoPin")->Duration(), 2 * autoUses - 1);
    EXPECT_EQ(Boosters().Data().size(), 2u) << "one booster a kind";
    Frames(1);
    // Its icon's fill shows the time left of both lengths.
    auto* panel = QueloHospitalMobile::UI::HUD::Instance()->BoosterPanel();
    auto* icon = panel->GetSceneObject().FindChild("item_Time");
    ASSERT_NE(icon, nullptr);
    auto* item = icon->GetComponent<BoosterItem>();
    ASSERT_NE(item, nullptr);
    // Time left over the merged length: with a length of 100 that is 134 / 200 = 0.67. The value
    // was measured before the frame ran, which the tolerance allows for.
    EXPECT_NEAR(item->Usage(), left / (2.0 * timeLength), 0.01);
    // And its text the time left.
    std::vector<Engine::Text*> texts;
    icon->GetComponentsInChildren(texts, true);
    const auto lifetime = std::find_if(texts.begin(), texts.end(), [](const Engine::Text* t) {
        return t->GetSceneObject().Name() == "txt_Lifetime";
    });
    ASSERT_NE(lifetime, texts.end());
    EXPECT_FALSE(item->LifetimeText().empty());
    EXPECT_EQ((*lifetime)->GetText(), item->LifetimeText());
}

// With length L the first booster ends at L and the clock stands at L + 10. The second moves the
// end to 2L, leaving L - 10 seconds, so the kind is active again.
TEST_F(CommerceTest, AnExpiredBoosterIsExtendedFromItsOldEndUntilATickDropsIt) {
    const int length = static_cast<int>(Constant("PowerPinBoostDuration"));
    Boosters().Add(BoosterData(Boosts::PowerPin));
    // No frame may run between here and the second Add: a tick would drop the expired booster, and
    // the new one would start afresh with a stack of 1.
    clock.AdvanceSeconds(length + 10);
    EXPECT_FALSE(Boosters().HasActive(Boosts::PowerPin));
    // No tick yet: still held, and a new one adds its length to the passed end.
    Boosters().Add(BoosterData(Boosts::PowerPin));
    EXPECT_TRUE(Boosters().HasActive(Boosts::PowerPin));
    ASSERT_NE(Held("PowerPin"), nullptr);
    EXPECT_EQ(Held("PowerPin")->Stack(), 2);
    // The clock is now at 2L + 10, ten seconds past the merged end of 2L.
    clock.AdvanceSeconds(length);
    Frames(1);
    EXPECT_EQ(Held("PowerPin"), nullptr) << "dropped at the tick after its end";
    EXPECT_TRUE(Icons().empty());
}

TEST_F(CommerceTest, ReducingWithoutABoosterChangesNothingAndTheLastUseEndsAtOnce) {
    int changes = 0;
    connections.push_back(Boosters().HasChanged.Add([&] { ++changes; }));
    // Nothing is held yet, so Reduce reports false and HasChanged is not raised.
    EXPECT_FALSE(Boosters().Reduce(Boosts::Money, 1));
    EXPECT_EQ(changes, 0);
    Boosters().Add(BoosterData(Boosts::Money));
    Frames(1);
    EXPECT_EQ(Icons(), std::vector<std::string>{"item_Money"});
    // Read once before the loop, because Reduce lowers Duration. Compared afresh on each pass, a
    // booster with 10 uses would stop the loop after 5.
    const int uses = Held("Money")->Duration();
    for (int i = 0; i < uses; ++i) {
        EXPECT_TRUE(Boosters().HasActive(Boosts::Money));
        Boosters().Reduce(Boosts::Money, 1);
    }
    EXPECT_FALSE(Boosters().HasActive(Boosts::Money)) << "spent at once";
    EXPECT_NE(Held("Money"), nullptr) << "held until the next tick";
    Frames(2);
    EXPECT_EQ(Held("Money"), nullptr);
    EXPECT_TRUE(Icons().empty());
}

TEST_F(CommerceTest, BoostersComeBackAfterARestartAndThoseThatRanOutMeanwhileGo) {
    Boosters().Add(BoosterData(Boosts::Time));
    Boosters().Add(BoosterData(Boosts::Money));
    // Takes some uses off first, so that a restart which restored the full count would be noticed.
    Boosters().Reduce(Boosts::Money, 3);
    const int money = Held("Money")->Duration();
    Restart();
    ASSERT_NE(Held("Money"), nullptr);
    EXPECT_EQ(Held("Money")->Duration(), money);
    EXPECT_TRUE(Boosters().HasActive(Boosts::Time));
    auto icons = Icons();
    std::sort(icons.begin(), icons.end());
    EXPECT_EQ(icons, (std::vector<std::string>{"item_Money", "item_Time"}));
    // The time booster ends while the game is away.
    clock.AdvanceSeconds(Constant("TimeBoostDuration") + 60);
    Restart();
    Frames(1);
    EXPECT_EQ(Held("Time"), nullptr);
    // Money is counted in uses, so the hours that ended the time booster leave it alone.
    EXPECT_NE(Held("Money"), nullptr);
}

TEST_F(CommerceTest, AnIconTappedExplainsItsBoosterAsTheShopsInformationButtonDoes) {
    Boosters().Add(BoosterData(Boosts::Time));
    Frames(1);
    auto* panel = QueloHospitalMobile::UI::HUD::Instance()->BoosterPanel();
    auto* icon = panel->GetSceneObject().FindChild("item_Time");
    ASSERT_NE(icon, nullptr);
    auto* information = QueloHospitalMobile::UI::DialogContainer::Instance()
                            .Get<QueloHospitalMobile::UI::InformationDialog>();
    ASSERT_NE(information, nullptr);
    // Reads the dialog's text at the moment of the call, so it serves both openings. A missing
    // text gives an empty string, which fails the search for the percentage below; two empty
    // messages can't pass as equal.
    const auto message = [&] {
        std::vector<Engine::Text*> texts;
        information->GetSceneObject().GetComponentsInChildren(texts, true);
        for (auto* text : texts) {
            if (text->GetSceneObject().Name() == "txt_Message") {
                return text->GetText();
            }
        }
        return std::string();
    };
    icon->GetComponent<BoosterItem>()->OnClick();
    Frames(30);
    ASSERT_TRUE(information->IsOpen());
    const std::string fromIcon = message();
    // The time booster's effect (its impact less one, in per cent) and its length.
    EXPECT_NE(fromIcon.find("100%"), std::string::npos) << fromIcon;
    // Closed before the shop is used, so the second IsOpen check can only be met by the row's own
    // button.
    information->Close();
    Frames(30);
    Shop().Open();
    Shop().SetTab(Tabs::Boosters);
    Frames(30);
    ShopItem* row = nullptr;
    // Searched by offer id, since a row's place in the list depends on the prices.
    for (auto* r : Shop().Rows()) {
        if (r->Data()->Id() == "timeboost01") {
            row = r;
        }
    }
    ASSERT_NE(row, nullptr);
    row->OnInfoClicked();
    Frames(30);
    ASSERT_TRUE(information->IsOpen());
    EXPECT_EQ(message(), fromIcon);
}

TEST_F(CommerceTest, EachTabListsItsShopDearestFirstInThePanelAndTheRowsByPrice) {
    Shop().Open();
    struct Case {
        Tabs tab;
        std::vector<std::string> listed;
    };
    // Five offers: the panel gets number 5, the rows 2, 3, 4 and the dearest row 1; the sale
    // variants are never listed of their own.
    const std::vector<Case> cases{
        {Tabs::SoftCurrency,
         {"sc_pack_5", "sc_pack_1#2", "sc_pack_2#3", "sc_pack_3#4", "sc_pack_4#1"}},
        {Tabs::Books,
         {"books_pack_5", "books_pack_1#2", "books_pack_2#3", "books_pack_3#4", "books_pack_4#1"}},
        {Tabs::Boosters,
         {"allboost01", "timeboost01#2", "moneyboost01#3", "powerpinboost01#4",
          "autopinboost01#1"}},
        // No store on this device: nothing is sold for real money.
        {Tabs::HardCurrency, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ShopDialog::TabName(c.tab));
        Shop().SetTab(c.tab);
        Frames(1);
        // An empty list needs both no rows and a best-price panel that is hidden or has no offer.
        EXPECT_EQ(Listed(), c.listed);
        // The tab type's value doubles as the index in the tab bar, so the enum and the bar must
        // keep the same order.
        EXPECT_EQ(Shop().Tabs()->ActiveIndex, static_cast<int>(c.tab));
    }
    // Only the boosters show the information button.
    Shop().SetTab(Tabs::Boosters);
    Frames(1);
    for (auto* row : Shop().Rows()) {
        EXPECT_TRUE(row->GetSceneObject().FindChild("btn_OfferInfo")->ActiveSelf());
    }
    // Going from Boosters to Books also shows that the button is switched off again. Both tabs
    // were found above to have four rows, so neither loop runs empty.
    Shop().SetTab(Tabs::Books);
    Frames(1);
    for (auto* row : Shop().Rows()) {
        EXPECT_FALSE(row->GetSceneObject().FindChild("btn_OfferInfo")->ActiveSelf());
    }
}

TEST_F(CommerceTest, ABuyChargesDiamondsAndGrantsTheRewardsOrSwitchesToTheDiamondsTab) {
    auto& player = Player();
    // Add takes a difference, so this sets the balance to exactly 300 whatever the player started
    // with.
    player.Add(Currencies::HardCurrency, 300 - player.Get(Currencies::HardCurrency));
    Shop().Open();
    Shop().SetTab(Tabs::SoftCurrency);
    Frames(1);
    int bought = 0;
    connections.push_back(ShopItem::Bought.Add([&](const auto&) { ++bought; }));
    const int soft = player.Get(Currencies::SoftCurrency);
    // The front row is the cheapest offer, although its number is 2.
    ShopItem* cheapest = Shop().Rows().front();
    ASSERT_EQ(cheapest->Data()->Id(), "sc_pack_1");
    cheapest->OnClicked();
    // The pack costs 10: 300 - 10 = 290. The bundle below then takes 75, leaving 215.
    EXPECT_EQ(player.Get(Currencies::HardCurrency), 290);
    EXPECT_EQ(player.Get(Currencies::SoftCurrency), soft + 1000);
    EXPECT_EQ(bought, 1);
    // All four boosters for 75, each kind once, and no reward raised.
    Shop().SetTab(Tabs::Boosters);
    Frames(1);
    Shop().BestPrice()->OnClicked();
    EXPECT_EQ(player.Get(Currencies::HardCurrency), 215);
    for (auto kind : {Boosts::Time, Boosts::AutoPin, Boosts::PowerPin, Boosts::Money}) {
        EXPECT_TRUE(Boosters().HasActive(kind));
    }
    EXPECT_EQ(bought, 1);
    // Too dear: nothing charged, and the shop turns to the diamonds.
    player.Add(Currencies::HardCurrency, 100 - player.Get(Currencies::HardCurrency));
    Shop().SetTab(Tabs::Books);
    Frames(1);
    // Makes sure the panel shows the offer that costs more than the 100 diamonds left before it is
    // pressed.
    ASSERT_EQ(Shop().BestPrice()->Data()->Id(), "books_pack_5");
    const int books = player.Get(Currencies::Books);
    Shop().BestPrice()->OnClicked();
    EXPECT_EQ(player.Get(Currencies::HardCurrency), 100);
    EXPECT_EQ(player.Get(Currencies::Books), books);
    EXPECT_EQ(Shop().Tabs()->ActiveIndex, static_cast<int>(Tabs::HardCurrency));
}

TEST_F(CommerceTest, ARealMoneyPurchaseWithoutAStoreEndsCancelledAndCreditsNothing) {
    auto& payments = QueloHospitalMobile::Payment::PaymentManager::Instance();
    int requested = 0;
    int cancelled = 0;
    int succeeded = 0;
    connections.push_back(payments.PurchaseRequested.Add([&] { ++requested; }));
    connections.push_back(payments.PurchasedCancelled.Add([&] { ++cancelled; }));
    connections.push_back(payments.PurchasedSuccessfully.Add([&] { ++succeeded; }));
    const int hard = Player().Get(Currencies::HardCurrency);
    EXPECT_EQ(payments.GetProduct("qhmhardcurrencypack01"), nullptr);
    payments.Purchase("qhmhardcurrencypack01");
    // No frame has run since Purchase, so the refusal must be complete, with its cancelled event
    // raised, by the time the call returns.
    EXPECT_FALSE(payments.IsPurchasing());
    EXPECT_EQ(requested, 0) << "the blocker never comes up for a refused purchase";
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(succeeded, 0);
    // Gives a late credit two frames to show up before the balance is compared.
    Frames(2);
    EXPECT_EQ(Player().Get(Currencies::HardCurrency), hard);
}

TEST_F(CommerceTest, TheHudsCountersOpenTheShopOnTheirCurrency) {
    auto* hud = QueloHospitalMobile::UI::HUD::Instance();
    std::vector<QueloHospitalMobile::UI::PlayerInformationFillBar*> bars;
    hud->GetSceneObject().GetComponentsInChildren(bars, true);
    using Types = QueloHospitalMobile::UI::PlayerInformationFillBar::Types;
    int looked = 0;
    for (auto* bar : bars) {
        // The other bars are left out; only these two currencies are matched to a shop tab here.
        if (bar->type != Types::SoftCurrency && bar->type != Types::HardCurrency) {
            continue;
        }
        ++looked;
        bar->OnClick();
        Frames(30);
        EXPECT_TRUE(Shop().IsOpen());
        EXPECT_EQ(Shop().Tabs()->ActiveIndex,
                  static_cast<int>(bar->type == Types::SoftCurrency ? Tabs::SoftCurrency
                                                                    : Tabs::HardCurrency));
        // Closed again so that the next bar has to open the shop by itself.
        Shop().Close();
        Frames(30);
    }
    // Without this count the case would pass even if no bar had been found.
    EXPECT_EQ(looked, 2);
}

}  // namespace
}  // namespace QueloTest
