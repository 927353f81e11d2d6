#include "PharmacyFixture.h"

#include "engine/log/LogCapture.h"
#include "hospital/data/TowerJson.h"
#include "hospital/pharmacy/slots/ProductionSlot.h"
#include "hospital/processes/ProcessTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using QueloHospitalMobile::Hospital::Pharmacy::ProductionSlot;
using QueloHospitalMobile::Hospital::Pharmacy::Rent;

class ProductionSlots : public QueloTest::PharmacyTest {
protected:
    void SetUp() override {
        PharmacyTest::SetUp();
        pharmacy->CreateProductionSlots();
    }
    /// The slots' numbers in display order.
    std::vector<int> Order() const {
        std::vector<int> order;
        for (const auto& slot : pharmacy->ProductionSlots()) {
            order.push_back(slot->Index());
        }
        return order;
    }
    const ProductionSlot& Slot(int index) const {
        for (const auto& slot : pharmacy->ProductionSlots()) {
            if (slot->Index() == index) {
                return *slot;
            }
        }
        throw std::out_of_range("no slot " + std::to_string(index));
    }
    int Hard() const { return game->Player().Get(Currencies::HardCurrency); }
};

// A new pharmacy whose medicines include one of a room the player cannot build yet
// (orthopedics at level 2): two free slots, two to rent, two locked.
TEST_F(ProductionSlots, ANewPharmacyHasTwoFreeSlotsTwoToRentAndTwoLocked) {
    struct Expected {
        bool available, rentRequired, locked;
    };
    const Expected expected[] = {{true, false, false}, {true, false, false}, {false, true, false},
                                 {false, false, true}, {false, false, true}, {false, true, false}};
    ASSERT_EQ(Order(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Slot(i).IsAvailable(), expected[i].available);
        EXPECT_EQ(Slot(i).IsRentRequired(), expected[i].rentRequired);
        EXPECT_EQ(Slot(i).IsLocked(), expected[i].locked);
    }
    EXPECT_EQ(pharmacy->ProductionSlotsAvailable(), 2);
    EXPECT_EQ(pharmacy->FirstProductionSlot()->Index(), 2);
    // Another room is no pharmacy and gets no slots.
    Room* other = AddRoom("general_medical_practice", 12);
    other->CreateProductionSlots();
    EXPECT_TRUE(other->ProductionSlots().empty());
    EXPECT_FALSE(other->RentProductionSlot());
}

// Renting takes the lowest rent slot not rented and charges its price; nothing is charged or
// rented when none is free or the price cannot be paid.
TEST_F(ProductionSlots, RentingChargesFirstAndTakesTheLowestFreeRentSlot) {
    std::vector<int> changed;
    auto connection = pharmacy->Changed.Add([&](Room&) { changed.push_back(1); });
    game->Player().Add(Currencies::HardCurrency, 34);
    ASSERT_TRUE(pharmacy->RentProductionSlot());
    EXPECT_TRUE(Slot(2).IsAvailable());
    EXPECT_TRUE(Slot(2).IsRentActive());
    EXPECT_EQ(Hard(), 34 - 10);
    game->Player().Add(Currencies::HardCurrency, -20);  // 4 left: slot 5 costs 10 + 3 × 5
    EXPECT_FALSE(pharmacy->RentProductionSlot());
    EXPECT_FALSE(Slot(5).IsAvailable());
    EXPECT_EQ(Hard(), 4);
    game->Player().Add(Currencies::HardCurrency, 21);
    ASSERT_TRUE(pharmacy->RentProductionSlot());
    EXPECT_TRUE(Slot(5).IsAvailable());
    EXPECT_EQ(Hard(), 0);
    game->Player().Add(Currencies::HardCurrency, 100);
    EXPECT_FALSE(pharmacy->RentProductionSlot()) << "no rent slot is free";
    EXPECT_EQ(Hard(), 100);
    EXPECT_EQ(changed.size(), 2U);
    EXPECT_EQ(pharmacy->ProductionSlotsAvailable(), 4);
}

// Rents run out at their end: the slots are reordered rented ones by end, latest first, then
// those without rent; the first check of slots never rented raises `Expired` once each.
TEST_F(ProductionSlots, RunOutRentsReorderTheSlots) {
    std::vector<int> expired;
    std::vector<Engine::Connection> connections;
    for (const auto& slot : pharmacy->ProductionSlots()) {
        connections.push_back(
            slot->Expired.Add([&](ProductionSlot& s) { expired.push_back(s.Index()); }));
    }
    pharmacy->CheckProductionSlots();
    EXPECT_EQ(expired, (std::vector<int>{2, 5}));
    pharmacy->CheckProductionSlots();
    EXPECT_EQ(expired.size(), 2U) << "a second check raises nothing";
    expired.clear();

    game->Player().Add(Currencies::HardCurrency, 100);
    ASSERT_TRUE(pharmacy->RentProductionSlot());  // slot 2, runs out at 16:00:00
    clock.AdvanceSeconds(10);
    ASSERT_TRUE(pharmacy->RentProductionSlot());  // slot 5, ten seconds later
    EXPECT_EQ(Rent::Duration(), 21600);
    clock.SetUtc(At(16, 0, 0));  // slot 2's end: run out
    pharmacy->CheckProductionSlots();
    EXPECT_EQ(expired, std::vector<int>{2});
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 3, 4, 5, 2}));
    EXPECT_FALSE(Slot(2).Rent().has_value());
    EXPECT_FALSE(Slot(2).IsAvailable());
    EXPECT_TRUE(Slot(5).IsAvailable());
}

// Written with the room and read back, the slots keep their numbers, order, flags and rent
// ends; a dropped rent reads back run out. Damaged slots are dropped, numbers are kept once,
// and missing ones made anew.
TEST_F(ProductionSlots, SlotsReadBackWithTheRoomAndDamagedOnesAreMadeAnew) {
    game->Player().Add(Currencies::HardCurrency, 100);
    ASSERT_TRUE(pharmacy->RentProductionSlot());
    pharmacy->CheckProductionSlots();  // slot 5 was never rented: its rent is dropped
    nlohmann::ordered_json json;
    pharmacy->ToJson(json);
    EXPECT_TRUE(json["productionSlots"][5]["rent"].is_null());
    const auto read = Room::ForReading();
    read->FromJson(json);
    ASSERT_EQ(read->ProductionSlots().size(), 6U);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read->ProductionSlots()[i]->ToJson(), pharmacy->ProductionSlots()[i]->ToJson());
    }
    // Slot 5's never-started rent ran out at the check: 0, 1, 3, 4, then 2, then 5.
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 3, 4, 2, 5}));
    EXPECT_TRUE(read->ProductionSlots()[4]->Rent()->Ultimatum() == At(16, 0, 0));

    auto& slots = json["productionSlots"];
    slots[1]["index"] = 0;                         // slot 1 as a second slot 0
    slots[3]["isLocked"] = "yes";                  // slot 4 with a flag that is no flag
    slots[4]["rent"]["ultimatumString"] = "soon";  // slot 2 with an end that does not read
    slots.push_back(nlohmann::ordered_json{{"index", 9}});
    Engine::LogCapture log;
    const auto damaged = Room::ForReading();
    damaged->FromJson(json);
    std::vector<int> order;
    for (const auto& slot : damaged->ProductionSlots()) {
        order.push_back(slot->Index());
    }
    EXPECT_EQ(order, (std::vector<int>{0, 3, 2, 5, 1, 4}));
    EXPECT_TRUE(damaged->ProductionSlots()[2]->Rent()->Expired());
    std::size_t reported = 0;
    for (const auto& text : log.Texts(Engine::LogType::Warning)) {
        reported += text.find("production slot dropped") != std::string::npos ||
                    text.find("rent has the unreadable end") != std::string::npos;
    }
    EXPECT_EQ(reported, 4U);
}

// A save writes the room's slots straight into its text: each as its document dumps, never
// rented, rented, with its rent dropped, locked, and read back with an end that did not read,
// written now or recorded and written later.
TEST_F(ProductionSlots, SlotsAreWrittenAsTheirDocumentsDump) {
    game->Player().Add(Currencies::HardCurrency, 100);
    ASSERT_TRUE(pharmacy->RentProductionSlot());
    pharmacy->CheckProductionSlots();
    nlohmann::ordered_json json;
    pharmacy->ToJson(json);
    ASSERT_TRUE(json["productionSlots"][5]["rent"].is_null());
    json["productionSlots"][0]["rent"]["ultimatumString"] = "soon";
    Engine::LogCapture log;
    const auto damaged = Room::ForReading();
    damaged->FromJson(json);
    for (const Room* room :
         {static_cast<const Room*>(pharmacy), static_cast<const Room*>(damaged.get())}) {
        nlohmann::ordered_json document;
        room->ToJson(document);
        const std::string expected = QueloHospitalMobile::Hospital::Data::TowerJson::Dump(document);
        Engine::JsonTextWriter out;
        room->WriteText(out);
        EXPECT_EQ(out.Take(), expected);
        Engine::JsonTextWriter recording(Engine::JsonTextWriter::Recording{}, 0, 0);
        room->WriteText(recording);
        Engine::JsonTextWriter later;
        recording.TakeTape().WriteTo(later);
        EXPECT_EQ(later.Take(), expected) << "recorded";
    }
}

// A room placed as a pharmacy gets its six slots and a pharmacist's look, kept when placed
// again.
TEST_F(ProductionSlots, APlacedPharmacyGetsItsSlotsAndAPharmacist) {
    Room* placed = AddRoom("", 13);
    placed->SetId("pharmacy_01", "left", 0);
    EXPECT_EQ(placed->ProductionSlots().size(), 6U);
    const std::string look = placed->Producer();
    EXPECT_EQ(look.rfind("FemaleNurseOfficer_", 0), 0U);
    const int number = std::stoi(look.substr(std::string("FemaleNurseOfficer_").size()));
    EXPECT_GE(number, 1);
    EXPECT_LE(number, 4);
    const auto* first = placed->ProductionSlots().front().get();
    placed->SetId("pharmacy_01", "right", 1);
    EXPECT_EQ(placed->Producer(), look);
    EXPECT_EQ(placed->ProductionSlots().front().get(), first);
    Room* other = AddRoom("", 14);
    other->SetId("general_medical_practice", "left", 0);
    EXPECT_TRUE(other->ProductionSlots().empty());
    EXPECT_EQ(other->Producer(), "");
}

TEST(Rents, ExpireAtTheirEndOrWhenNeverStarted) {
    Engine::FakeClock clock;
    EXPECT_TRUE(Rent(false).Expired());
    const auto now = Rent::FromJson(
        {{"ultimatumString", Orvane::Modules::Processes::DateTimeText(clock.UtcNow())}});
    EXPECT_TRUE(now.Expired());
    EXPECT_TRUE(Rent::FromJson({{"ultimatumString", ""}}).Expired());
    const auto later = Rent::FromJson(
        {{"ultimatumString",
          Orvane::Modules::Processes::DateTimeText(clock.UtcNow() + std::chrono::seconds{1})}});
    EXPECT_FALSE(later.Expired());
}

}  // namespace
