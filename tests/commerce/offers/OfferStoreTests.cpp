// The store of the doctors on offer on the scene "Game": prices, what a restart keeps, the
// saved text read offer by offer, and what a purchase charges.
#include "characters/Doctor.h"
#include "characters/NPCFactory.h"
#include "characters/doctors/DoctorController.h"
#include "characters/doctors/DoctorData.h"
#include "characters/doctors/Specification.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/NPCControllerExtension.h"
#include "commerce/CommerceFixture.h"
#include "commerce/offers/Offer.h"
#include "commerce/offers/OfferController.h"
#include "core/player/Player.h"
#include "core/prototypes/Offer.h"
#include "core/prototypes/OfferReward.h"
#include "core/prototypes/Prototypes.h"
#include "engine/core/SceneManager.h"
#include "engine/json/Json.h"
#include "engine/log/LogCapture.h"
#include "engine/time/Clock.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoom.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QueloTest {
namespace {

using NonPlayerCharacter::DoctorData;
using NonPlayerCharacter::NPCController;
using QueloHospitalMobile::Offers::IOffer;
using QueloHospitalMobile::Offers::Offer;
using QueloHospitalMobile::Offers::OfferController;
using QueloHospitalMobile::Offers::OfferPtr;
using QueloHospitalMobile::Offers::Reward;

// Fixture around the OfferController, which makes offers on request, holds them in its container
// and writes them to the save under kKey. The helpers reduce offers to identifiers and doctor
// numbers, values that can still be compared after a restart has replaced the objects.
class OfferStoreTest : public PlayedGameTest {
protected:
    static OfferController& Store() { return OfferController::Instance(); }
    static std::string Saved() {
        return SaveHandler::Module()->Get<std::string>(OfferController::kKey);
    }
    static std::vector<std::string> Identifiers(const std::vector<OfferPtr>& offers) {
        std::vector<std::string> out;
        for (const auto& offer : offers) {
            out.push_back(offer->Identifier());
        }
        return out;
    }
    static std::vector<int> DoctorsOf(const std::vector<OfferPtr>& offers) {
        std::vector<int> out;
        for (const auto& offer : offers) {
            // An offer without a doctor is written as 0 and not skipped, so the positions match
            // those of the offers.
            out.push_back(offer->Doctor() != nullptr ? offer->Doctor()->Identifier() : 0);
        }
        return out;
    }
    /// A doctor record that came from no offer, with specialisation levels adding up to `levels`.
    static std::shared_ptr<DoctorData> Doctor(int levels) {
        // One specialisation carries the whole sum, which is enough where only the total of the
        // levels counts. With 0 levels the record gets no specialisation at all.
        auto record = NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Male, "", false);
        if (levels > 0) {
            record->Specifications().Add(
                std::make_shared<NonPlayerCharacter::Doctors::Specification>(
                    "general_medical_practice", levels));
        }
        return record;
    }
    /// One valid offer in its saved form, with a doctor of its own.
    static Engine::JsonValue OfferJson(const std::string& identifier) {
        // Each call makes a new doctor, so two offers built here differ in their doctor as well as
        // in their identifier. The offer itself is a temporary; only its JSON leaves the function.
        std::vector<QueloHospitalMobile::Offers::RewardPtr> rewards;
        rewards.push_back(std::make_shared<Reward>(true, "doctor", 1, Doctor(0)));
        return Offer(identifier, "doctor", "SoftCurrency", Price(Currencies::SoftCurrency, 400),
                     std::move(rewards))
            .ToJson();
    }
};

TEST_F(OfferStoreTest, PricesRiseWithTheDoctorsLevelsAndForSoftCurrencyWithTheHospitalsDoctors) {
    auto& registry = NPCController::Instance();
    // The hospital's own doctors go, so the count of doctors that came for soft currency starts
    // at nothing.
    for (auto* npc : std::vector<NonPlayerCharacter::NPC*>(registry.All())) {
        if (dynamic_cast<NonPlayerCharacter::Doctor*>(npc) != nullptr) {
            registry.Remove(*npc);
            Engine::Destroy(&npc->GetSceneObject());
        }
    }
    Frames(1);
    struct Case {
        int doctors;  // in the hospital, none of them bought for hard currency
        int levels;
        int soft;
    };
    // Soft: 400 + 200 a level + 400 x 0.1 x 1.1 x doctors squared.
    const std::vector<Case> cases = {
        {0, 0, 400}, {0, 2, 800}, {1, 0, 444}, {1, 2, 844}, {3, 0, 796}, {3, 2, 1196},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.doctors << " doctors, " << c.levels << " levels");
        while (NonPlayerCharacter::NPCControllerExtension::CountDoctorsByCurrency(registry, false) <
               c.doctors) {
            // A doctor that could not be made would leave the count unchanged and this loop
            // endless; the assertion ends the test instead.
            ASSERT_NE(registry.CreateDoctor(), nullptr);
        }
        ASSERT_EQ(
            NonPlayerCharacter::NPCControllerExtension::CountDoctorsByCurrency(registry, false),
            c.doctors);
        EXPECT_EQ(
            OfferController::CalculateDoctorOfferPrice(Currencies::SoftCurrency, *Doctor(c.levels)),
            c.soft);
    }
    // Hard currency: 20 + 5 a level, whoever works in the hospital.
    for (const auto& [levels, hard] : std::vector<std::pair<int, int>>{{0, 20}, {1, 25}, {3, 35}}) {
        EXPECT_EQ(
            OfferController::CalculateDoctorOfferPrice(Currencies::HardCurrency, *Doctor(levels)),
            hard)
            << levels << " levels";
    }
}

TEST_F(OfferStoreTest, ARestartKeepsTheOffersAndTheirDoctorsUntilRenewedOrHired) {
    const auto general = Store().GetCurrentDoctorOffers(8);
    // The order matters for the rest of the test, which reaches the offers by index: the first is
    // for soft currency, the third for hard currency.
    ASSERT_EQ(Identifiers(general), (std::vector<std::string>{"doctor_0", "doctor_1", "doctor_2"}));
    EXPECT_EQ(general[0]->Currency(), Currencies::SoftCurrency);
    EXPECT_EQ(general[2]->Currency(), Currencies::HardCurrency);
    const auto room = Store().GetCurrentDoctorOffer("general_medical_practice");
    EXPECT_EQ(room->Identifier(), "doctor_GeneralMedicalPractice");
    EXPECT_EQ(room->RemainingTime(), -1.0f) << "a doctor offer has no time stamps";
    // The doctors' numbers are noted and not their pointers, since the restart builds new records
    // from the saved text.
    const auto doctors = DoctorsOf(general);
    const int roomDoctor = room->Doctor()->Identifier();
    const auto prices = std::vector<float>{general[0]->Price().Value(), general[1]->Price().Value(),
                                           general[2]->Price().Value()};
    EXPECT_NE(Saved().find("doctor_GeneralMedicalPractice"), std::string::npos)
        << "written into the store when made";
    // A copy of doctor_1's record, as the hospital's live record would be after a reload.
    const auto copy = std::make_shared<DoctorData>();
    copy->FromJson(general[1]->Doctor()->ToJson());

    Restart();
    const auto back = Store().GetCurrentDoctorOffers(8);
    EXPECT_EQ(Identifiers(back), Identifiers(general));
    EXPECT_EQ(DoctorsOf(back), doctors);
    ASSERT_EQ(back.size(), 3U);
    // The price comes back as saved, so a player sees the same offer before and after the restart.
    EXPECT_EQ(back[0]->Price().Value(), prices[0]);
    EXPECT_EQ(back[2]->Price().Value(), prices[2]);
    EXPECT_EQ(Store().GetCurrentDoctorOffer("general_medical_practice")->Doctor()->Identifier(),
              roomDoctor);
    const auto found = Store().GetOfferForReward(*copy);
    ASSERT_EQ(found.size(), 1U) << "a record with the same identifier matches";
    EXPECT_EQ(found.front()->Identifier(), "doctor_1");

    // Hired: doctor_1 goes, and a restart makes a new one. Renewed: the general offers go, the
    // room's stays.
    Store().Remove(*copy);
    EXPECT_TRUE(Store().GetOfferForReward(*copy).empty());
    Restart();
    const auto afterHire = Store().GetCurrentDoctorOffers(8);
    EXPECT_EQ(DoctorsOf(afterHire).at(0), doctors[0]);
    EXPECT_NE(DoctorsOf(afterHire).at(2), doctors[1]) << "doctor_1 is made anew";
    // Refreshing removes the general offers and makes no new ones yet: the container holds just
    // the room's offer. New ones appear when GetCurrentDoctorOffers is next called.
    Store().RefreshDoctorOffers(8);
    EXPECT_EQ(Identifiers(std::vector<OfferPtr>(Store().Container().All().begin(),
                                                Store().Container().All().end())),
              (std::vector<std::string>{"doctor_GeneralMedicalPractice"}));
    Restart();
    EXPECT_EQ(Store().GetCurrentDoctorOffer("general_medical_practice")->Doctor()->Identifier(),
              roomDoctor);
    const auto renewed = DoctorsOf(Store().GetCurrentDoctorOffers(8));
    // None of the earlier general doctors may turn up again, at any position.
    for (int doctor : doctors) {
        EXPECT_EQ(std::count(renewed.begin(), renewed.end(), doctor), 0);
    }
}

TEST_F(OfferStoreTest, ADamagedSavedListIsReadOfferByOfferAndNeverStopsTheGame) {
    const std::string good = Engine::Json::Dump(OfferJson("doctor_0"));
    const std::string other = Engine::Json::Dump(OfferJson("doctor_1"));
    // The list is put together as text and not through the JSON type, so an entry can be anything
    // at all, such as the bare number 7.
    const auto list = [](std::initializer_list<std::string> offers) {
        std::string text = "{\"offers\":[";
        bool first = true;
        for (const auto& offer : offers) {
            text += first ? "" : ",";
            text += offer;
            first = false;
        }
        return text + "]}";
    };
    // Copies the good offer and replaces one member at its top level. The value is parsed as JSON,
    // so a string needs its own quotes inside the C++ string, as in "\"Gold\"".
    const auto with = [&good](const std::string& member, const std::string& value) {
        auto json = Engine::Json::Parse(good);
        json[member] = Engine::Json::Parse(value);
        return Engine::Json::Dump(json);
    };
    // The next two faults sit deeper, inside the first reward, where the helper above does not
    // reach.
    auto unknownReward = Engine::Json::Parse(good);
    unknownReward["rewards"][0]["obj"]["type"] = "NonPlayerCharacter.Unknown";
    auto badContent = Engine::Json::Parse(good);
    // The content is JSON text held in a JSON string. The offer as a whole still parses, and the
    // wrong level shows only when the reward reads its content.
    badContent["rewards"][0]["obj"]["content"] = "{\"level\":\"high\"}";
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> kept;
        bool unreadable;
    };
    // Two outcomes are told apart. If the text or its "offers" member has the wrong shape, the
    // whole text is unreadable and nothing is kept. If a single offer is bad, it is left out and
    // doctor_1 beside it stays. Missing or empty lists are valid, and of two offers with one
    // identifier only one is kept.
    const std::vector<Case> cases = {
        {"not JSON", "{\"offers\":[", {}, true},
        {"an array at the top", "[" + good + "]", {}, true},
        {"offers that are no list", "{\"offers\":5}", {}, true},
        {"an empty list", "{\"offers\":[]}", {}, false},
        {"no list at all", "{}", {}, false},
        {"an offer that is a number", list({"7", other}), {"doctor_1"}, false},
        {"an identifier that is a number",
         list({with("identifier", "3"), other}),
         {"doctor_1"},
         false},
        {"a currency that is none",
         list({with("currency", "\"Gold\""), other}),
         {"doctor_1"},
         false},
        {"a price in currency 99",
         list({with("price", R"({"value":5,"currency":99,"inverted":false})"), other}),
         {"doctor_1"},
         false},
        {"a price beyond a float",
         list({with("price", R"({"value":1e300,"currency":2,"inverted":false})"), other}),
         {"doctor_1"},
         false},
        {"a date that is none",
         list({with("startTimeStamp", "\"yesterday\""), other}),
         {"doctor_1"},
         false},
        {"rewards that are no list", list({with("rewards", "{}"), other}), {"doctor_1"}, false},
        {"an unknown reward",
         list({Engine::Json::Dump(unknownReward), other}),
         {"doctor_1"},
         false},
        {"a reward that does not read",
         list({Engine::Json::Dump(badContent), other}),
         {"doctor_1"},
         false},
        {"a repeated identifier", list({good, other, good}), {"doctor_0", "doctor_1"}, false},
    };
    auto* saved = SaveHandler::Module();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so the counts below belong to this case alone.
        Engine::LogCapture log;
        Store().Clear();
        // Emptied first, so that a text kept aside by an earlier case cannot be taken for one from
        // this case.
        saved->Set<std::string>(OfferController::kUnreadableKey, "");
        saved->Set<std::string>(OfferController::kKey, c.text);
        Store().Load();
        EXPECT_TRUE(Store().IsLoaded());
        std::vector<std::string> kept;
        for (const auto& offer : Store().Container().All()) {
            kept.push_back(offer->Identifier());
        }
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(saved->Get<std::string>(OfferController::kUnreadableKey),
                  c.unreadable ? c.text : "");
        EXPECT_EQ(log.Count(Engine::LogType::Error), 0U) << "a warning: no error notice";
        // This works because each case that loses an offer keeps another one. A new case whose
        // only offer is dropped would have an empty list and still warn, so it would need a flag
        // of its own.
        const bool nothingLeftOut = !c.unreadable && c.kept.empty();
        EXPECT_EQ(log.Count(Engine::LogType::Warning) > 0, !nothingLeftOut)
            << "a text kept aside and each offer left out are told";
        // The store goes on: the missing general offers are made again.
        EXPECT_EQ(Store().GetCurrentDoctorOffers(8).size(), 3U);
    }
}

TEST_F(OfferStoreTest, TimeStampsAreWrittenAsIsoAndReadInTheOlderFormToo) {
    using namespace std::chrono;
    const Engine::UtcTime start = sys_days{2026y / December / 28} + 10h + 15min;
    struct Case {
        const char* name;
        Engine::UtcTime end;
        float remaining;
    };
    // The remaining time is the end minus the start, with anything below zero raised to 0. Zero
    // therefore means an offer that has run out, while -1 is kept for an offer without time
    // stamps.
    for (const Case& c : std::vector<Case>{{"90 seconds", start + 90s, 90.0f},
                                           {"start and end equal", start, 0.0f},
                                           {"ending before it starts", start - 1h, 0.0f}}) {
        SCOPED_TRACE(c.name);
        const Offer offer("sale", "sale", "HardCurrency", Price(Currencies::HardCurrency, 5), start,
                          c.end, {});
        EXPECT_EQ(offer.RemainingTime(), c.remaining);
        EXPECT_EQ(offer.ToJson()["startTimeStamp"], "2026-12-28T10:15:00Z");
    }
    auto json = OfferJson("doctor_0");
    // Two older ways of writing a date are read, month first with AM or PM, and day first with
    // dots. They are mixed in one offer to show that each stamp is read by itself: 10:16:30 less
    // 10:15:00 leaves 90 seconds.
    json["startTimeStamp"] = "12/28/2026 10:15:00 AM";
    json["endTimeStamp"] = "28.12.2026 10:16:30";
    const auto read = Offer::FromJson(json);
    // The start is optional, so it is checked before it is dereferenced.
    ASSERT_TRUE(read->Start().has_value());
    EXPECT_EQ(*read->Start(), start);
    EXPECT_EQ(read->RemainingTime(), 90.0f);
    // Reading an old form and saving again turns it into the ISO form, so old saves are converted
    // as they are written.
    EXPECT_EQ(read->ToJson()["startTimeStamp"], "2026-12-28T10:15:00Z");
    EXPECT_EQ(read->ToJson()["endTimeStamp"], "2026-12-28T10:16:30Z");
}

// A doctor made from an offer's record joins the doctor registry when hired, so that it is
// saved under "Doctors" with the others and is there again after a restart.
TEST_F(OfferStoreTest, AHiredDoctorJoinsTheDoctorRegistryAndComesBackAfterARestart) {
    auto& tower = *QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
    auto& practice = *tower.Levels().at(0)->Right();
    // One character leaves the room first, to make space for the doctor who is attached to it
    // further down.
    practice.Holder()->Remove(*practice.Holder()->AllNPCs().at(0));
    // The offer and the record are held by shared pointers here, so the price can still be read
    // after the hiring has taken the offer out of the store.
    const auto offer = Store().GetCurrentDoctorOffer(practice.Data()->RoomId());
    const auto record = offer->Doctor();
    auto& player = Controller().Player();
    // Adding the full price covers the cost even if the player had nothing before.
    player.Add(Currencies::SoftCurrency, static_cast<int>(offer->Price().Value()));
    const int before = player.Get(Currencies::SoftCurrency);
    auto& registry = NPCController::Instance();
    auto* doctor = registry.CreateDoctor(record);
    ASSERT_NE(doctor, nullptr);
    // The lambda keeps a copy of the identifier and asks for the registry at each call. That lets
    // the same check run before the hiring, after it and after the restart.
    const auto registered = [id = record->Identifier()] {
        const auto& all = NonPlayerCharacter::DoctorController::Instance().Data();
        return std::count_if(all.begin(), all.end(),
                             [id](const auto& held) { return held->Identifier() == id; });
    };
    EXPECT_EQ(registered(), 0) << "not before it is paid for";
    // Hire is the step with the effects: it takes the price, enters the record in the doctor
    // registry and removes the offer. CreateDoctor before it only made the character.
    ASSERT_TRUE(registry.Hire(doctor));
    doctor->AttachToRoom(&practice);
    EXPECT_EQ(player.Get(Currencies::SoftCurrency),
              before - static_cast<int>(offer->Price().Value()));
    EXPECT_EQ(registered(), 1);
    EXPECT_TRUE(Store().GetOfferForReward(*record).empty());

    Restart();
    EXPECT_EQ(registered(), 1) << "saved under \"Doctors\"";
    // The saved record alone is not enough. The doctor must also stand in the hospital again as a
    // character with the same identifier.
    EXPECT_NE(NPCController::Instance().Get<NonPlayerCharacter::Doctor>(record->Identifier()),
              nullptr);
    EXPECT_TRUE(Store().GetOfferForReward(*record).empty()) << "its offer stays gone";
}

TEST_F(OfferStoreTest, ABuyChargesOnlyWhatThePlayerHasAndSaysSo) {
    auto& player = Controller().Player();
    const auto offer = Store().GetCurrentDoctorOffers(8).at(2);  // hard currency
    const int price = static_cast<int>(offer->Price().Value());
    // The refused purchase comes first and must leave the offer as it was, because the second
    // round buys the same one.
    for (const bool enough : {false, true}) {
        SCOPED_TRACE(enough ? "enough" : "too little");
        const int balance = enough ? price + 3 : price - 1;
        // Add takes a difference, which may be negative, so this brings the balance to an exact
        // amount. At a price of 20 the rounds start with 19 and 23, and the second ends with 3.
        player.Add(Currencies::HardCurrency, balance - player.Get(Currencies::HardCurrency));
        Engine::LogCapture log;
        EXPECT_EQ(offer->Buy(), enough);
        // A refused purchase takes nothing, not even a part of the price.
        EXPECT_EQ(player.Get(Currencies::HardCurrency), enough ? 3 : balance);
        EXPECT_EQ(log.Contains("Bought: [Offer] Identifier = doctor_2"), enough);
    }
    // Asking the container for an unknown identifier throws and does not return null, so callers
    // have to ask Contains first. The cast to void drops the unused result.
    EXPECT_THROW((void)Store().Container().Get("doctor_9"), std::invalid_argument);
}

// The shop offers of the static data made into stored offers: once each, in the data's order,
// with their rewards' currencies, their run times and their prices, kept over a restart; the
// ones that run for no time are dropped by the end check.
TEST_F(OfferStoreTest, AShopsStaticOffersAreStoredOnceInTheDataOrderAndThoseRunningForNoTimeGo) {
    namespace Prototype = QueloHospitalMobile::Prototype;
    using Types = Prototype::Offer::Types;
    using namespace std::chrono;
    auto& prototypes = Prototype::Prototypes::Instance();
    // The records cover one case each: coins_a has no run time, coins_hour runs an hour and names
    // an unknown reward, coins_never runs for no time and coins_backwards ends before it starts.
    // gems_a stands between the coin offers to show that other shops are passed over without
    // disturbing the order.
    prototypes.SetPaymentOffers(Prototype::ReadCollection<Prototype::Offer>(R"({"Data": [
        {"id": "coins_a", "type": "SC_Shop", "name": "a", "isDynamic": false, "start": "null",
         "duration": 0, "price": 100, "currency": "HC", "rewards": ["sc_500"], "sale": 0},
        {"id": "gems_a", "type": "HC_Shop", "name": "g", "isDynamic": false, "start": "null",
         "duration": 0, "price": 2, "currency": "Euro", "rewards": ["hc_20"], "sale": 0},
        {"id": "coins_hour", "type": "SC_Shop", "name": "b", "isDynamic": true,
         "start": "happy_hour", "duration": 3600, "price": 3, "currency": "Euro",
         "rewards": ["sc_500", "no_such_reward", "hc_20"], "sale": 0},
        {"id": "coins_never", "type": "SC_Shop", "name": "c", "isDynamic": true, "start": "null",
         "duration": 0, "price": 4, "currency": "SC", "rewards": [], "sale": 0},
        {"id": "coins_backwards", "type": "SC_Shop", "name": "e", "isDynamic": true,
         "start": "winter", "duration": -60, "price": 6, "currency": "SC",
         "rewards": [], "sale": 0},
        {"id": "books_a", "type": "Book_Shop", "name": "h", "isDynamic": false,
         "start": "null", "duration": 0, "price": 8, "currency": "SC",
         "rewards": ["hc_20"], "sale": 0},
        {"id": "books_boost", "type": "Book_Shop", "name": "f", "isDynamic": false,
         "start": "null", "duration": 0, "price": 7, "currency": "SC",
         "rewards": ["timeboost01"], "sale": 0}
    ]})"));
    prototypes.SetPaymentRewards(Prototype::ReadCollection<Prototype::OfferReward>(R"({"Data": [
        {"id": "sc_500", "type": "SoftCurrency", "name": "sc_500", "isDynamic": false,
         "amount": 500, "currency": "SoftCurrency"},
        {"id": "hc_20", "type": "HardCurrency", "name": "hc_20", "isDynamic": false,
         "amount": 20, "currency": "HardCurrency"},
        {"id": "timeboost01", "type": "booster", "name": "timeboost01", "isDynamic": true,
         "amount": 1, "currency": ""}
    ]})"));
    // Offers name their rewards by identifier, so both collections are set before the refresh.
    prototypes.RefreshAll();
    // This puts an offer that belongs to no shop into the store, so that the counts and the end
    // check below also show that it is left alone.
    const auto doctor = Store().GetCurrentDoctorOffer("general_medical_practice");
    // A dynamic offer starts now unless its start is "null"; saved time stamps keep whole
    // seconds, so now is one.
    clock.SetUtc(floor<seconds>(clock.UtcNow()));
    const Engine::UtcTime now = Engine::Clock::UtcNow();

    EXPECT_TRUE(Store().GetOffers(Types::MedicineShop).empty()) << "a shop without offers";
    const std::vector<std::string> coins = {"coins_a", "coins_hour", "coins_never",
                                            "coins_backwards"};
    const auto first = Store().GetOffers(Types::SoftCurrencyShop);
    EXPECT_EQ(Identifiers(first), coins);
    const auto again = Store().GetOffers(Types::SoftCurrencyShop);
    ASSERT_EQ(again.size(), first.size());
    // The pointers are compared and not just the identifiers: a second request must return the
    // held offers and not equal copies.
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(again[i], first[i]) << "stored once: " << coins[i];
    }
    // One doctor offer and four coin offers make five. Asking for the medicine shop has added
    // nothing.
    EXPECT_EQ(Store().Container().All().size(), 1 + coins.size()) << "the doctor's and the shop's";
    EXPECT_FALSE(Store().Container().Contains("gems_a")) << "another shop's";

    struct Expected {
        const char* id;
        std::string type;
        Currencies currency;
        float price;
        // An empty value means that the offer has no time stamp, which is different from one set
        // to the smallest date.
        std::optional<Engine::UtcTime> start;
        std::optional<Engine::UtcTime> end;
        float remaining;
        std::vector<std::string> rewards;
    };
    // coins_a is not dynamic, so it has no stamps and a remaining time of -1. coins_hour ends 3600
    // seconds after now and loses the unknown reward from the middle of its list. coins_never has
    // the same smallest date at both ends, which leaves 0. coins_backwards ends 60 seconds before
    // it starts and also gives 0, not -60.
    const std::vector<Expected> expected = {
        {"coins_a", "SC_Shop", Currencies::HardCurrency, 100, {}, {}, -1.0f, {"sc_500"}},
        {"coins_hour", "SC_Shop", Currencies::Euro, 3, now, now + 1h, 3600.0f, {"sc_500", "hc_20"}},
        {"coins_never",
         "SC_Shop",
         Currencies::SoftCurrency,
         4,
         Prototype::Offer::kSmallestDate,
         Prototype::Offer::kSmallestDate,
         0.0f,
         {}},
        {"coins_backwards", "SC_Shop", Currencies::SoftCurrency, 6, now, now - 60s, 0.0f, {}},
    };
    // Each offer as made, and as read back after a restart from the saved text.
    const auto check = [&](const std::vector<OfferPtr>& offers) {
        // A length that differs would make the loop read past the end of the offers, so the test
        // stops here.
        ASSERT_EQ(offers.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Expected& e = expected[i];
            const IOffer& offer = *offers[i];
            SCOPED_TRACE(e.id);
            EXPECT_EQ(offer.Identifier(), e.id);
            EXPECT_EQ(offer.Type(), e.type);
            EXPECT_EQ(offer.Currency(), e.currency);
            EXPECT_EQ(offer.Price().Currency(), e.currency);
            EXPECT_EQ(offer.Price().Value(), e.price);
            EXPECT_EQ(offer.Start(), e.start);
            EXPECT_EQ(offer.End(), e.end);
            EXPECT_EQ(offer.RemainingTime(), e.remaining);
            std::vector<std::string> rewards;
            for (const auto& reward : offer.Contents()) {
                rewards.push_back(reward->Identifier());
                EXPECT_FALSE(reward->IsDynamic());
                const bool soft = reward->Identifier() == "sc_500";
                EXPECT_EQ(reward->Amount(), soft ? 500 : 20);
                // A currency reward holds its currency as a 32-bit integer. get_if gives null if
                // the value came back as another type, which the next line catches before it is
                // dereferenced.
                const auto* value = std::get_if<std::int32_t>(&reward->Value().Object());
                ASSERT_NE(value, nullptr) << "a currency's number";
                EXPECT_EQ(static_cast<Currencies>(*value),
                          soft ? Currencies::SoftCurrency : Currencies::HardCurrency);
            }
            EXPECT_EQ(rewards, e.rewards) << "a reward the data lacks is left out";
        }
    };
    check(first);
    // Made from a record whose offer is held: the held one. From another: a new one, not stored.
    EXPECT_EQ(Store().Create(*prototypes.Get<Prototype::Offer>("coins_a")), first[0]);
    // Create alone makes an offer and does not hold it. Storing and saving are done by GetOffers.
    const auto gems = Store().Create(*prototypes.Get<Prototype::Offer>("gems_a"));
    EXPECT_EQ(gems->Identifier(), "gems_a");
    EXPECT_EQ(gems->Currency(), Currencies::Euro);
    EXPECT_FALSE(Store().Container().Contains("gems_a"));
    // A dynamic reward has no currency: that book shop offer is refused, the one before it is
    // stored and saved.
    try {
        (void)Store().GetOffers(Types::BookShop);
        // Reached only if nothing was thrown. The failure is recorded and the test goes on.
        ADD_FAILURE() << "a dynamic reward cannot be stored";
    } catch (const Prototype::OfferReward::OfferRewardException& e) {
        EXPECT_STREQ(e.what(), "Dynamic rewards don't have a attached currency! timeboost01");
    }
    EXPECT_FALSE(Store().Container().Contains("books_boost"));
    // books_a precedes books_boost in the data and was stored before the exception came, so a
    // failing call can leave a part of its offers in the store.
    EXPECT_TRUE(Store().Container().Contains("books_a"));

    Restart();
    EXPECT_TRUE(Store().Container().Contains("books_a"));
    // The offers are taken from the container one by one. GetOffers would make a missing offer
    // anew and so hide that it had not been saved.
    std::vector<OfferPtr> restored;
    for (const std::string& id : coins) {
        // Get throws for an unknown identifier, so this check comes first and names the offer that
        // was lost.
        ASSERT_TRUE(Store().Container().Contains(id)) << id << " saved";
        restored.push_back(Store().Container().Get(id));
    }
    check(restored);

    // The end check drops the offers whose end is not after their start, nothing else.
    Store().CheckEndDates();
    std::vector<std::string> left;
    for (const auto& offer : Store().Container().All()) {
        left.push_back(offer->Identifier());
    }
    // The remaining offers keep the order in which they were stored, with the doctor's first.
    EXPECT_EQ(left,
              (std::vector<std::string>{doctor->Identifier(), "coins_a", "coins_hour", "books_a"}));
    Restart();
    EXPECT_FALSE(Store().Container().Contains("coins_never")) << "the drop is saved";
    EXPECT_TRUE(Store().Container().Contains("coins_hour"));
}

}  // namespace
}  // namespace QueloTest
