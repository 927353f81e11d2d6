// The analytics events the game sends: their names, their values in order, what is logged.
#include "commerce/purchases/TrackingHandler.h"
#include "engine/log/LogCapture.h"
#include "platform/IAnalytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using QueloHospitalMobile::Core::TrackingHandler;

// Puts a recorder in place of the platform's analytics for the length of one test, so each event
// can be read back by its index in `analytics.events`.
class TrackingTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::IAnalytics::Use(&analytics); }
    // The recorder is a member and dies with the fixture right after this call, so the global
    // pointer must let go of it first.
    void TearDown() override { Platform::IAnalytics::Use(nullptr); }
    // Gives the parameter names in the order they were sent. `at` throws when no such event was
    // recorded, which fails the test.
    std::vector<std::string> Keys(std::size_t event) const {
        std::vector<std::string> keys;
        for (const auto& [name, value] : analytics.events.at(event).parameters) {
            keys.push_back(name);
        }
        return keys;
    }
    Platform::RecordingAnalytics analytics;
    TrackingHandler tracking;
};

// Only the end of the id counts, in either case: `...02SALE` is a sale, while `sale_pack`, which
// merely starts with the word, is a plain purchase.
TEST_F(TrackingTest, PurchasesAreSalesWhenTheirIdEndsInSale) {
    for (const auto& [id, event] : std::vector<std::pair<const char*, const char*>>{
             {"qhmhardcurrencypack02sale", "PurchasedSale"},
             {"qhmhardcurrencypack02SALE", "PurchasedSale"},
             {"qhmhardcurrencypack02", "Purchased"},
             {"qhmstarterpack", "Purchased"},
             {"sale_pack", "Purchased"}}) {
        // Emptied each round, because the checks below read index 0.
        analytics.events.clear();
        tracking.Track(std::string(id));
        ASSERT_EQ(analytics.events.size(), 1U) << id;
        EXPECT_EQ(analytics.events[0].name, event) << id;
        EXPECT_EQ(Keys(0), (std::vector<std::string>{"PackageId", "UserId", "UserLevel"}));
        EXPECT_EQ(std::get<std::string>(analytics.events[0].parameters[0].second), id);
    }
}

TEST_F(TrackingTest, SpendingAndSwapsCarryTheirValuesAndAreLogged) {
    Engine::LogCapture log;
    tracking.Track("BoughtShopItem(sc_pack_1)", 10.0f);
    tracking.TrackSwappedRoom(500, Currencies::HardCurrency, 1);
    ASSERT_EQ(analytics.events.size(), 2U);
    EXPECT_EQ(analytics.events[0].name, "SpendHardCurrency");
    EXPECT_EQ(Keys(0), (std::vector<std::string>{"Action", "Value", "UserId", "UserLevel"}));
    EXPECT_DOUBLE_EQ(std::get<double>(analytics.events[0].parameters[1].second), 10.0);
    EXPECT_EQ(analytics.events[1].name, "SwappedRoom");
    EXPECT_EQ(Keys(1), (std::vector<std::string>{"Value", "Currency", "TotalAmount", "UserId",
                                                 "UserLevel"}));
    EXPECT_EQ(std::get<std::string>(analytics.events[1].parameters[1].second), "HardCurrency");
    EXPECT_EQ(std::get<std::int64_t>(analytics.events[1].parameters[2].second), 0)
        << "the swaps made before this one";
    EXPECT_TRUE(log.Contains(
        "[TrackingHandler.Track(SpendHardCurrency : BoughtShopItem(sc_pack_1), 10, 0, 0)]"));
    EXPECT_TRUE(log.Contains("[TrackingHandler.Track(SwappedRoom : 500, HardCurrency, 0, 0, 0)]"));
    // The flag is static and shared by all handlers, so it is switched back on below. It silences
    // only the log: the event still arrives as the third.
    TrackingHandler::log = false;
    tracking.Track("qhmnoads");
    TrackingHandler::log = true;
    EXPECT_FALSE(log.Contains("qhmnoads"));
    EXPECT_EQ(analytics.events.size(), 3U);
}

}  // namespace
