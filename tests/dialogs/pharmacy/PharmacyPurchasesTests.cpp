// What the pharmacy sells for a price in the scene "Game": renting a slot, finishing a
// production now and upgrading the production, each checked, charged once and then applied,
// priced again at the confirm; the hard-currency reasons reach the tracking.
#include "PharmacyFixture.h"

#include "core/controller/StartUpModules.h"
#include "core/language/LanguageRefresher.h"
#include "core/player/GameUtility.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Upgrade.h"
#include "dialogs/pharmacy/MedicineItem.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/pharmacy/slots/ProductionSlot.h"
#include "hospital/processes/Production.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using QueloHospitalMobile::Game;
using QueloHospitalMobile::Medicine::Medicines;
using QueloHospitalMobile::UI::ProdSlot;
using States = ProdSlot::States;
namespace Prototype = QueloHospitalMobile::Prototype;

// Buys a slot's rent, an early finish and a production upgrade through real taps, and compares
// balances, slot states and reported reasons before and after the confirm. Open() prepares each
// scene test: it starts the game, hooks the report of spent hard currency, sets fixed balances and
// opens the dialog. A purchase then runs as a tap on the widget, the information dialog's prompt
// and Confirm(). The hook collects reports in `tracked`, whose size shows that a purchase was
// reported once or not at all. The static helpers read the texts and states of the dialogs
// currently shown.
class PharmacyPurchases : public QueloTest::PharmacyScene {
protected:
    void SetUp() override {
        PharmacyScene::SetUp();
        // Records the hard-currency reasons on their way to the tracking.
        tracked.clear();
    }
    // The hook and the balances come after the start, so the game is already running when they are
    // set, and before the tap, so the dialog opens with the money in place.
    void Open() {
        StartWithPharmacy();
        // Keeps a copy of the handler found here, so the recording one can pass each report on and
        // the real tracking path still runs.
        auto forward = Game::ReportHardCurrencySpent;
        Game::ReportHardCurrencySpent = [this, forward](const std::string& action, float value) {
            tracked.emplace_back(action, value);
            if (forward) {
                forward(action, value);
            }
        };
        SetBalance(Currencies::SoftCurrency, 5000);
        // The tests compute with these amounts literally, as in 500 - price, so changing them here
        // means changing the expectations too.
        SetBalance(Currencies::HardCurrency, 500);
        TapRoom(*PharmacyView());
        ASSERT_TRUE(Dialog()->IsOpen());
    }
    // The index is not checked; it must be 0 to 5, and the dialog must have been opened.
    static ProdSlot& Slot(int index) { return *Dialog()->Slots()[static_cast<std::size_t>(index)]; }
    static std::string TextOf(const Engine::Component& root, std::string_view name) {
        auto* text = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(&root, name);
        return text != nullptr ? text->GetText() : std::string("<none>");
    }
    // False both when the object is missing and when it or one of its parents is inactive.
    static bool ShownBelow(const Engine::Component& root, std::string_view name) {
        auto* rect =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(&root, name);
        return rect != nullptr && rect->GetSceneObject().ActiveInHierarchy();
    }
    // Reads the values filled into the message instead of the translated sentence, so the checks
    // do not depend on the language.
    static std::vector<std::string> MessageValues() {
        auto* message = ComponentExtensions::GetComponentInAnchestorsByName<
            QueloHospitalMobile::Language::LanguageRefresher>(Information(), "txt_Message");
        return message != nullptr ? message->Values() : std::vector<std::string>{};
    }
    static std::string MessageKey() {
        auto* message = ComponentExtensions::GetComponentInAnchestorsByName<
            QueloHospitalMobile::Language::LanguageRefresher>(Information(), "txt_Message");
        return message != nullptr ? message->LanguageId() : std::string();
    }
    void CloseInformation() {
        Information()->Close();
        Frames(12);
    }
    // Action and amount of each report, in the order they arrived.
    std::vector<std::pair<std::string, float>> tracked;
};

// The rows expect seconds rounded up: 0.1 gives 00:01, and 59.2 becomes 60 and so 01:00. From 3600
// on the same form means hours and minutes, and the hours wrap after a day: 90000 seconds are 25
// hours and give 01:00.
TEST(ProdSlotTime, RentTimesAreMinutesAndSecondsUnderAnHourThenHoursAndMinutes_Table) {
    const std::vector<std::pair<float, std::string>> cases{{0.0f, "00:00"},    {0.1f, "00:01"},
                                                           {59.2f, "01:00"},   {3599.0f, "59:59"},
                                                           {3600.0f, "01:00"}, {90000.0f, "01:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(ProdSlot::FormatTime(seconds), text) << seconds;
    }
}

// Follows one rental from the locked slot through prompt, charge and countdown to the lock at its
// end. The balance is read at each stage, so a charge at the prompt or a second one at the end
// would show.
TEST_F(PharmacyPurchases, ASlotIsRentedForItsShownPriceOnceCountsDownAndLocksAgainAtItsEnd) {
    Open();
    ASSERT_EQ(Slot(2).State(), States::Locked);
    // The slot's record is checked beside the widget's state, so the test sees both the rental
    // itself and its display.
    auto& record = *Slot(2).Slot();
    // Read before the tap; the same number must appear in the prompt and be missing from the
    // balance after the confirm.
    const int price = static_cast<int>(record.Price().Value());
    TapWidget(Slot(2));
    ASSERT_TRUE(Information()->IsOpen());
    EXPECT_EQ(MessageKey(), "message_pharmacyrentslot");
    EXPECT_EQ(TextOf(*Information(), "txt_Price"), std::to_string(price)) << "the price shown";
    EXPECT_EQ(Hard(), 500) << "the prompt charges nothing";
    Confirm();
    EXPECT_EQ(Hard(), 500 - price);
    ASSERT_EQ(tracked.size(), 1U);
    EXPECT_EQ(tracked[0].first, "BoughtRentProductionSlot");
    EXPECT_TRUE(record.IsAvailable());
    EXPECT_EQ(Slot(2).State(), States::Empty);

    // The rent time counts down every frame.
    ASSERT_TRUE(ShownBelow(Slot(2), "panel_SlotRentTime"));
    const std::string shown = TextOf(Slot(2), "txt_SlotRentTime");
    // More than a minute, because a rent of an hour or longer shows no seconds; a shorter step
    // could leave the text unchanged.
    clock.Advance(std::chrono::seconds{61});
    Frames(2);
    EXPECT_NE(TextOf(Slot(2), "txt_SlotRentTime"), shown);

    // Past the rent's end the slot is locked again, nothing charged.
    clock.Advance(std::chrono::seconds{QueloHospitalMobile::Hospital::Pharmacy::Rent::Duration()});
    // The clock has now moved by the full duration on top of the 61 seconds, so the rent is over;
    // the frames let the slot take notice.
    Frames(40);
    EXPECT_FALSE(record.IsAvailable());
    EXPECT_EQ(Slot(2).State(), States::Locked);
    EXPECT_EQ(Hard(), 500 - price);
}

// Buys an early finish twice, once with enough money and once with the balance emptied between
// prompt and confirm. The second shows that the confirm checks the balance again instead of
// relying on the check made when the prompt opened.
TEST_F(PharmacyPurchases, FinishingNowChargesAndEndsAndABalanceThatFellMeanwhileChangesNothing) {
    Open();
    auto& stock = Medicines::Instance();
    TapWidget(*Dialog()->Items()[0]);
    ASSERT_EQ(Slot(0).State(), States::Current);
    // Held by the test, so the production can be checked after the purchase whatever the slot
    // shows by then.
    const auto stack = Slot(0).Medicine();
    TapWidget(Slot(0));
    ASSERT_TRUE(Information()->IsOpen());
    EXPECT_EQ(MessageKey(), "message_pharmacyfinishproduction");
    // The price follows the remaining time, so it is computed just before the confirm, and the
    // test does not advance the clock in between.
    const int price = static_cast<int>(
        GameUtility::GetPriceForRemainingTime(stack->Current()->Remaining(),
                                              GameUtility::SkipTimeModifier::SkipTimePharma)
            .Value());
    // With a price of 0 the balance check below would pass without any charge.
    ASSERT_GT(price, 0);
    Confirm();
    EXPECT_EQ(Hard(), 500 - price);
    EXPECT_TRUE(stack->Current()->CanBeCollected());
    EXPECT_EQ(Slot(0).State(), States::CanBeCollected);
    ASSERT_EQ(tracked.size(), 1U);
    EXPECT_EQ(tracked[0].first, "BoughtProductionSkipTime");

    // The next one: the balance falls to nothing while the prompt is open.
    TapWidget(Slot(0));  // collect
    // Collecting has freed slot 0, so the new production lands there and runs at once.
    TapWidget(*Dialog()->Items()[0]);
    ASSERT_EQ(Slot(0).State(), States::Current);
    const auto second = Slot(0).Medicine();
    TapWidget(Slot(0));
    ASSERT_TRUE(Information()->IsOpen());
    // Set only now, since the prompt has to open while there is still money.
    SetBalance(Currencies::HardCurrency, 0);
    Confirm();
    EXPECT_EQ(Hard(), 0);
    EXPECT_TRUE(second->Current()->IsRunning()) << "not ended without the charge";
    // Still the one report of the first purchase.
    EXPECT_EQ(tracked.size(), 1U);
    EXPECT_EQ(stock.GetInProductionByRoom(pharmacyData->Identifier()).size(), 1U);
}

// Buys the upgrade to level 2, then samples the six badges frame by frame while they animate,
// tries to close the dialog in the middle, and finally restarts the game to compare the level and
// balance that were saved.
TEST_F(PharmacyPurchases, AnUpgradeLightsAStarFlipsTheBadgesInTurnHoldsTheDialogAndIsSavedAsPaid) {
    Open();
    ThePlayer().SetLevel(7);
    const auto upgrade = Prototype::PrototypesExtension::GetSlotCapacityUpgrade(
        Prototype::Prototypes::Instance(), "pharmacy_04", 2);
    ASSERT_NE(upgrade, nullptr);
    const int price = static_cast<int>(upgrade->Price().Value());
    TapNamed(*Dialog(), "btn_PharmaUpgrade");
    ASSERT_TRUE(Information()->IsOpen());
    EXPECT_EQ(MessageKey(), "message_upgradepharmacy");
    // The prompt names the present production amount, 10, and the amount the upgrade brings.
    EXPECT_EQ(MessageValues(),
              (std::vector<std::string>{"10", std::to_string(upgrade->Capacity())}));
    EXPECT_EQ(Soft(), 5000);

    // Each badge changes its number when it is smallest, a quarter second after the one before.
    std::vector<int> changedAt(6, -1);
    std::vector<float> scaleAtChange(6, 1.0f);  // as drawn in the frame before the change
    std::vector<float> lastScale(6, 1.0f);
    const auto badge = [](ProdSlot& slot) {
        return ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
                   &slot, "panel_UpgradeState")
            ->LocalScale()
            .x;
    };
    Confirm();
    // Level and balance are checked before the sampling loop: the purchase takes effect at the
    // confirm and does not wait for the badges.
    EXPECT_EQ(pharmacyData->ProductionLevel(), 2);
    EXPECT_EQ(Soft(), 5000 - price);
    std::string next = "x";
    next += std::to_string(upgrade->Capacity());
    bool refused = false;
    // 120 frames are about four seconds at 30 frames a second, well beyond the five quarter-second
    // delays between the six badges.
    for (int frame = 0; frame < 120; ++frame) {
        for (std::size_t n = 0; n < 6; ++n) {
            auto& slot = *Dialog()->Slots()[n];
            // The first condition keeps the first frame with the new text; without it each later
            // frame would overwrite the entry.
            if (changedAt[n] < 0 && TextOf(slot, "txt_UpgradeState") == next) {
                changedAt[n] = frame;
                // Must be read before lastScale is renewed below, as it still holds the scale from
                // the previous pass, just before the text changed.
                scaleAtChange[n] = lastScale[n];
            }
            lastScale[n] = badge(slot);
        }
        // An attempt halfway through the loop; the result is stored and checked afterwards, so the
        // sampling goes on undisturbed.
        if (frame == 60) {
            Dialog()->Close();
            refused = Dialog()->IsOpen();
        }
        Frames(1);
    }
    EXPECT_TRUE(refused) << "no closing while a badge animates";
    for (std::size_t n = 0; n < 6; ++n) {
        ASSERT_GE(changedAt[n], 0) << n;
        // Near zero means the badge was practically invisible when its number changed; the
        // absolute value also allows a slightly negative scale.
        EXPECT_LT(std::abs(scaleAtChange[n]), 0.05f) << n;
        if (n > 0) {
            // A quarter second at 30 frames a second is 7.5 frames, so a gap of 7 or 8 passes,
            // while 6 or 9 fails.
            EXPECT_NEAR(changedAt[n] - changedAt[n - 1], 7.5, 1.0) << n;
        }
    }
    // The badges must be at rest here, or the Close() further down would be refused like the one
    // in the loop.
    for (auto* slot : Dialog()->Slots()) {
        EXPECT_FALSE(slot->IsAnimating());
    }
    // One star lit for the one upgrade.
    auto* stars = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
        Dialog(), "panel_Stars");
    ASSERT_NE(stars, nullptr);
    // A lit star has no material of its own, while the next one, still unlit, has one.
    EXPECT_EQ(stars->GetChild(0).GetSceneObject().GetComponent<Engine::Image>()->GetMaterial(),
              nullptr);
    EXPECT_NE(stars->GetChild(1).GetSceneObject().GetComponent<Engine::Image>()->GetMaterial(),
              nullptr);
    Dialog()->Close();
    Frames(12);
    EXPECT_FALSE(Dialog()->IsOpen());
    ASSERT_EQ(tracked.size(), 0U) << "soft currency is not tracked";

    // Stopped without the quit's save: the next start finds the level with what it cost.
    const int soft = Soft();
    // Kept as a number, because the restarted game builds its own room data and pharmacyData
    // belongs to the ended one.
    const int identifier = pharmacyData->Identifier();
    EndHarness();
    StartHarness();
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    Frames(2);
    auto* reloaded = QueloHospitalMobile::Medicine::Medicines::FindProducingRoom(identifier);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->ProductionLevel(), 2);
    // Together with the level this shows that upgrade and payment were saved as a pair: neither a
    // free upgrade nor a lost payment.
    EXPECT_EQ(Soft(), soft);
}

}  // namespace
