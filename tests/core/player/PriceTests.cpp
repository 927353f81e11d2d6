/*
 * Checks how a price is charged, credited, derived from waiting time, sorted and printed, along
 * with the rounding, doctor price, JSON, currency, mesh and connectivity helpers. The first two
 * tests load a game and wait until it runs, because buying and collecting change the balance of
 * the live player; the others work on plain values. The tutorial flag and the reachability
 * override outlive a single test, so the tests that set them put them back at the end.
 */
#include "controller/GameSceneFixture.h"

#include "core/player/GameUtility.h"
#include "core/player/Player.h"
#include "core/price/Price.h"
#include "core/prototypes/Constants.h"
#include "engine/io/Application.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Mesh.h"
#include "tutorial/Controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using QueloTest::GameSceneTest;
using Modifier = GameUtility::SkipTimeModifier;

TEST_F(GameSceneTest, Price_BuyChargesWhatTheBalanceCovers) {
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    auto& player = Controller().Player();
    // Adding the difference brings the balance to exactly 100 whatever the loaded game started
    // with: a start of 250 would add -150.
    player.Add(Currencies::SoftCurrency, 100 - player.Get(Currencies::SoftCurrency));

    Price hundred(Currencies::SoftCurrency, 100.0f);
    EXPECT_TRUE(hundred.CanBeBought());
    // A balance equal to the price is enough, and the whole 100 is spent.
    EXPECT_TRUE(hundred.Buy("Undefined"));
    EXPECT_EQ(player.Get(Currencies::SoftCurrency), 0);

    player.Add(Currencies::SoftCurrency, 99);
    EXPECT_FALSE(hundred.CanBeBought());
    // Not enough: nothing happens, nothing is reported, and the caller is told so.
    EXPECT_FALSE(hundred.Buy("Undefined"));
    EXPECT_EQ(player.Get(Currencies::SoftCurrency), 99);

    // A cost keeps no record of having been bought, so two purchases take 9 each: 99 - 9 - 9 = 81.
    Price cost(Currencies::SoftCurrency, 9.0f);
    cost.Buy("Undefined");
    cost.Buy("Undefined");  // a cost can be bought again
    EXPECT_EQ(player.Get(Currencies::SoftCurrency), 81);

    // The third argument turns the price into a credit, which is paid out by Collect and refuses
    // Buy, while a cost refuses Collect. Neither refusal may touch the balance, so one successful
    // collection gives 81 + 10 = 91. Once collected, the credit also stops reporting that it can
    // be bought.
    Price credit(Currencies::SoftCurrency, 10.0f, true);
    EXPECT_TRUE(credit.CanBeBought());
    EXPECT_THROW(credit.Buy("Undefined"), std::runtime_error);
    EXPECT_THROW(cost.Collect(1.0f), std::runtime_error);
    credit.Collect(1.0f);
    EXPECT_FALSE(credit.CanBeBought());
    EXPECT_EQ(player.Get(Currencies::SoftCurrency), 91);

    // A credit too large for a balance fails and stays collectable.
    Price huge(Currencies::SoftCurrency, 3.0e9f, true);
    EXPECT_THROW(huge.Collect(1.0f), QueloHospitalMobile::Core::Player::PlayerException);
    // The failed credit must not be half applied: the collected mark stays unset and the balance
    // stays at 91.
    EXPECT_FALSE(huge.Collected());
    EXPECT_EQ(player.Get(Currencies::SoftCurrency), 91);
}

TEST_F(GameSceneTest, TimerPrice_WholeMinutesToTheKindsExponent) {
    LoadGame();
    ASSERT_GT(RunUntilRunning(), 0);
    const auto& constants = QueloHospitalMobile::Prototype::Constants::Instance();
    // The exponent is read from the loaded constants, so the expected prices follow a change in
    // that data.
    const float e = constants.Get("SkipTimeBuild");
    struct Case {
        float seconds;
        float minutes;
    };
    // Seconds round up to whole minutes and stop at zero: 61 counts as 2, 3599 as 60 and 0.5 as 1,
    // while -30 and -600 both count as 0.
    const Case cases[] = {{60.0f, 1},   {61.0f, 2},    {0.0f, 0}, {-30.0f, 0},
                          {-600.0f, 0}, {3599.0f, 60}, {0.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const Price price =
            GameUtility::GetPriceForRemainingTime(c.seconds, Modifier::SkipTimeBuild);
        EXPECT_EQ(price.Currency(), Currencies::HardCurrency);
        EXPECT_FALSE(price.IsInverted());
        // The minutes are raised to the exponent first and rounded afterwards. With an exponent of
        // 0.5, 60 minutes would give 7.75 and so a price of 8.
        EXPECT_EQ(price.Value(), GameUtility::RoundHalfToEven(std::pow(c.minutes, e)));
    }
    // Every kind has its exponent in the table.
    for (const auto& [modifier, name] : EnumTraits<Modifier>::Values) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW((void)GameUtility::GetPriceForRemainingTime(600.0f, modifier));
    }
    // Skipping is free while the tutorial is active, even for a full hour. EXPECT lets a wrong
    // value pass on to the reset below, where ASSERT would return early and leave the flag set for
    // later tests.
    Tutorial::Controller::Instance().SetActiveForTests(true);
    EXPECT_EQ(GameUtility::GetPriceForRemainingTime(3600.0f, Modifier::SkipTimeBuild).Value(),
              0.0f);
    Tutorial::Controller::Instance().SetActiveForTests(false);
}

TEST(Price, SortsHardCurrencyFirstThenByValue) {
    const Price hard5(Currencies::HardCurrency, 5.0f);
    const Price hard10(Currencies::HardCurrency, 10.0f);
    const Price soft1(Currencies::SoftCurrency, 1.0f);
    const Price soft20(Currencies::SoftCurrency, 20.0f);
    const Price books5(Currencies::Books, 5.0f);
    std::vector<Price> prices = {soft20, books5, hard10, soft1, hard5};
    std::sort(prices.begin(), prices.end());
    // Currency outranks amount: books at 5 come after soft currency at 20, and values rise only
    // within one currency.
    const std::vector<float> values = {5, 10, 1, 20, 5};
    const std::vector<Currencies> currencies = {Currencies::HardCurrency, Currencies::HardCurrency,
                                                Currencies::SoftCurrency, Currencies::SoftCurrency,
                                                Currencies::Books};
    for (std::size_t i = 0; i < prices.size(); ++i) {
        EXPECT_EQ(prices[i].Value(), values[i]);
        EXPECT_EQ(prices[i].Currency(), currencies[i]);
    }
    // A null counts as smaller than a price, hence 1.
    EXPECT_EQ(hard5.CompareTo(nullptr), 1);
    EXPECT_EQ(hard5.CompareTo(Price(Currencies::HardCurrency, 5.0f)), 0);
    EXPECT_EQ(soft1.CompareTo(hard10), 1);
    EXPECT_EQ(hard10.CompareTo(soft1), -1);
    EXPECT_EQ(Price(Currencies::SoftCurrency, 1234567.0f).ToString(), "1 234 567");
}

TEST(GameUtility, RoundingAndTheDoctorPriceCurve) {
    // Ties go to the even neighbour, so 2.5 gives 2 and 0.5 gives 0, where std::round would give 3
    // and 1. A negative zero from -0.5 still compares equal to 0.
    const std::pair<double, double> roundings[] = {{2.5, 2},  {3.5, 4},  {-2.5, -2}, {0.5, 0},
                                                   {1.49, 1}, {1.51, 2}, {-0.5, 0},  {7.0, 7}};
    for (const auto& [value, rounded] : roundings) {
        EXPECT_EQ(GameUtility::RoundHalfToEven(value), rounded) << value;
    }
    // The price does not simply rise with the number bought: it drops from 1990 at 7 to 317 at 8,
    // and from 4339 at 24 to 226 at 25. These pairs pin both sides of each drop.
    const std::pair<int, int> curve[] = {{0, 30},  {6, 210},   {7, 1990},
                                         {8, 317}, {24, 4339}, {25, 226}};
    for (const auto& [bought, price] : curve) {
        EXPECT_EQ(GameUtility::GetCurrencyForDoctors(bought), price) << bought;
    }
    EXPECT_NEAR(GameUtility::ArcSinHyp(0.0f), 0.0, 1e-12);
    EXPECT_NEAR(GameUtility::ArcSinHyp(1.0f), std::asinh(1.0), 1e-12);
}

TEST(GameUtility, JsonCheckCurrencyNamesAndWidestMesh) {
    Engine::LogCapture log;
    // The outermost value has to be an object or an array, so a bare string or number is refused
    // although it is valid JSON by itself. Blanks around the text are accepted.
    const std::pair<const char*, bool> texts[] = {
        {"  {\"a\": 1}  ", true},
        {"[1, 2]", true},
        {"{\"a\": }", false},
        {"\"text\"", false},
        {"42", false},
        {"", false},
        {"{", false},
        {"[1, 2}", false},
    };
    for (const auto& [text, valid] : texts) {
        EXPECT_EQ(GameUtility::IsValidJson(text), valid) << text;
    }
    EXPECT_GT(log.Count(Engine::LogType::Error), 0u);

    // The second argument chooses whether case is ignored; when it is not, a name in the wrong
    // case throws.
    EXPECT_EQ(GameUtility::FindCurrency("SoftCurrency", false), Currencies::SoftCurrency);
    EXPECT_EQ(GameUtility::FindCurrency("hardcurrency", true), Currencies::HardCurrency);
    EXPECT_THROW((void)GameUtility::FindCurrency("hardcurrency", false), std::invalid_argument);

    const auto narrow = Engine::Mesh::Box({1, 1, 1});
    const auto wide = Engine::Mesh::Box({3, 1, 1});
    const auto alsoWide = Engine::Mesh::Box({3, 2, 2});
    const std::vector<std::shared_ptr<Engine::Mesh>> meshes = {nullptr, narrow, wide, alsoWide};
    // Null entries are skipped, and of two meshes equally wide along x the earlier one wins.
    EXPECT_EQ(GameUtility::FindWidest(meshes), wide);
    EXPECT_EQ(GameUtility::FindWidest({}), nullptr);

    Engine::Application::OverrideInternetReachability(Engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(GameUtility::CheckForInternetConnection());
    Engine::Application::OverrideInternetReachability(
        Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(GameUtility::CheckForInternetConnection());
    // An empty optional removes the override, so later tests see no forced state.
    Engine::Application::OverrideInternetReachability(std::nullopt);
}

}  // namespace
