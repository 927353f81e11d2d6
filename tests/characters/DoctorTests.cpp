/*
 * Tests the doctor rules on the shipped static data, without a running game: attribute values,
 * stamina events, level-up choices, specialisations and generated offers. A doctor holds three
 * attributes and up to three specialisations, and both limit what an upgrade may offer. Expected
 * values are mostly computed from the loaded constants and prototypes, so that rebalancing the
 * data does not break the tests. Random choices are checked by repeated draws or over a range of
 * seeds. Failures are compared by their message text, so rewording a message in the doctor code
 * means changing it here too.
 */
#include "ShippedStaticData.h"

#include "characters/NPCFactory.h"
#include "characters/doctors/DoctorController.h"
#include "characters/doctors/DoctorData.h"
#include "characters/doctors/DoctorOfferFactory.h"
#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/DoctorAttribute.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Room.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Random.h"
#include "engine/reset/ResetList.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Training.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using QueloTest::FailureOf;
using namespace NonPlayerCharacter;
using namespace NonPlayerCharacter::Doctors;
using namespace QueloHospitalMobile::Prototype;
using Doctors::Attributes;

// Gives each test helpers for a fresh male doctor and for the constants that expected values are
// built from. Every call of Doctor makes a new record, so a test that needs one doctor twice must
// keep the pointer.
class DoctorTest : public QueloTest::ShippedStaticDataTest {
protected:
    DoctorTest() : ShippedStaticDataTest(5) {}

    static std::shared_ptr<DoctorData> Doctor() {
        return NPCFactory::CreateDoctorData(NPCGenders::Male, "", false);
    }
    static int BaseStamina() { return Constants::Instance().GetInt("DoctorBaseStamina"); }
    static float Bonus(const char* id) {
        return Prototypes::Instance().Get<DoctorAttribute>(id)->BonusValue();
    }
    static int MaxOf(Attributes type) { return Doctor()->Attributes().Get(type)->MaxLevel(); }

    // Records the doctor's events in order.
    struct Events {
        // Each entry is the event name and the doctor's stamina at the moment of firing, such as
        // "Treated:0", so the order of state change and report is tested too. HasChanged is
        // recorded without stamina. The handlers hold this and the doctor by address, so the
        // recorder must stay in place and the doctor must outlive its use.
        explicit Events(DoctorData& d) {
            for (auto [event, name] : std::vector<std::pair<DoctorEvent*, const char*>>{
                     {&d.Treated, "Treated"},
                     {&d.Exhausted, "Exhausted"},
                     {&d.Recovered, "Recovered"},
                     {&d.RecoveryInvoked, "RecoveryInvoked"},
                     {&DoctorData::TrainingInvoked, "TrainingInvoked"},
                     {&DoctorData::TrainingEnded, "TrainingEnded"},
                     {&DoctorData::ShallLevelUp, "ShallLevelUp"}}) {
                // The training and level-up events are static and shared by all doctors. The
                // handler reads the stamina of the doctor given to the recorder, not of the one
                // that fired, so only one doctor should act while it listens.
                connections.push_back(event->Add([this, name, &d](DoctorData&) {
                    seen.push_back(std::string(name) + ":" + std::to_string(d.CurrentStamina()));
                }));
            }
            connections.push_back(
                d.HasChanged.Add([this](NPCData&) { seen.push_back("Changed"); }));
        }
        std::vector<std::string> seen;
        // Declared after seen, so the connections are destroyed before the list their handlers
        // write to.
        std::vector<Engine::Connection> connections;
    };
};

TEST_F(DoctorTest, NewDoctorAndAttributeValues) {
    auto doctor = Doctor();
    EXPECT_EQ(doctor->Level(), 1);
    EXPECT_EQ(doctor->Books(), 0);
    EXPECT_EQ(doctor->MaxStamina(), 0);
    // Current stamina starts at the base constant although MaxStamina is 0 for a new doctor.
    EXPECT_EQ(doctor->CurrentStamina(), BaseStamina());
    EXPECT_EQ(doctor->Specifications().Count(), 0);
    ASSERT_EQ(doctor->Attributes().Count(), 3);
    EXPECT_EQ(doctor->Attributes()[2]->Type(), "Stamina");
    EXPECT_EQ(doctor->Attributes()[2]->AttributeType(), Attributes::Stamina);

    doctor->Attributes().Get(Attributes::Skill)->SetLevel(2);
    doctor->Attributes().Get(Attributes::Speed)->SetLevel(1);
    doctor->Attributes().Get(Attributes::Stamina)->SetLevel(1);
    // Skill adds its bonus per level to 1, so level 2 gives 1 + 2 * bonus. Speed goes down from 1
    // by its bonus and stops at 0. Stamina adds one point per level to the base.
    EXPECT_FLOAT_EQ(doctor->GetAttributeValue(Attributes::Skill), 2 * Bonus("skill") + 1.0f);
    EXPECT_FLOAT_EQ(doctor->GetAttributeValue(Attributes::Speed),
                    std::max(0.0f, 1.0f - Bonus("speed")));
    EXPECT_FLOAT_EQ(doctor->GetAttributeValue(Attributes::Stamina),
                    static_cast<float>(BaseStamina() + 1));

    // A doctor needs a stamina attribute from the start: with speed alone the constructor itself
    // must fail.
    std::vector<AttributePtr> noStamina;
    noStamina.push_back(
        std::make_shared<Attribute>(Prototypes::Instance().Get<DoctorAttribute>("speed")));
    EXPECT_EQ(FailureOf([&] { DoctorData d(NPCGenders::Male, noStamina, {}, "", false); }),
              "unable to find attribute for type! Stamina");
}

TEST_F(DoctorTest, StaminaEventsInOrder) {
    struct Case {
        const char* name;
        int stamina;
        std::function<void(DoctorData&)> act;
        std::vector<std::string> expected;
        int after;
    };
    const int full = BaseStamina();
    const std::string refill = std::to_string(full);
    // Treating at stamina 1 reports 0 and then exhaustion. Treating at 0 first reports -1, and
    // exhaustion then brings the value back to 0 with a second Treated report. SetToRest also
    // empties the stamina, from 3 to 0, but reports only a change. Recover asks for recovery only
    // when the doctor is tired: at 2 nothing is reported.
    const std::vector<Case> cases{
        {"SetTreated at 1",
         1,
         [](DoctorData& d) { d.SetTreated(); },
         {"Treated:0", "Changed", "Exhausted:0"},
         0},
        {"SetTreated at 0",
         0,
         [](DoctorData& d) { d.SetTreated(); },
         {"Treated:-1", "Changed", "Treated:0", "Exhausted:0"},
         0},
        {"SetExhausted at 0", 0, [](DoctorData& d) { d.SetExhausted(); }, {"Exhausted:0"}, 0},
        {"SetRecovered",
         0,
         [](DoctorData& d) { d.SetRecovered(); },
         {"Treated:" + refill, "Recovered:" + refill},
         full},
        {"SetTrained",
         0,
         [](DoctorData& d) { d.SetTrained(); },
         {"Treated:" + refill, "TrainingEnded:" + refill, "Changed"},
         full},
        {"SetToRest", 3, [](DoctorData& d) { d.SetToRest(); }, {"Changed"}, 0},
        {"Train", 3, [](DoctorData& d) { d.Train(); }, {"TrainingInvoked:3", "Changed"}, 3},
        {"Recover when tired", 0, [](DoctorData& d) { d.Recover(); }, {"RecoveryInvoked:0"}, 0},
        {"Recover when rested", 2, [](DoctorData& d) { d.Recover(); }, {}, 2},
    };
    for (const auto& c : cases) {
        auto doctor = Doctor();
        // The starting stamina is set before the recorder connects, so that this step does not
        // show up among the events.
        doctor->SetCurrentStamina(c.stamina);
        Events events(*doctor);
        c.act(*doctor);
        EXPECT_EQ(events.seen, c.expected) << c.name;
        EXPECT_EQ(doctor->CurrentStamina(), c.after) << c.name;
    }

    // Recovery and training processes go when they are done.
    auto doctor = Doctor();
    doctor->Processor().AddProcess(std::make_shared<QueloHospitalMobile::Processes::Recovery>());
    doctor->Processor().AddProcess(std::make_shared<QueloHospitalMobile::Processes::Training>());
    doctor->SetRecovered();
    // SetRecovered takes away only the recovery, so the training process is the one left.
    // SetTrained then removes that too, and the doctor ends one level higher.
    EXPECT_EQ(doctor->Processor().Count(), 1);
    doctor->SetTrained();
    EXPECT_EQ(doctor->Processor().Count(), 0);
    EXPECT_EQ(doctor->Level(), 2);
}

TEST_F(DoctorTest, LevelUpChoices) {
    auto doctor = Doctor();
    // Every attribute at its maximum: no attribute to offer.
    for (const auto& a : doctor->Attributes()) {
        a->SetLevel(a->MaxLevel());
    }
    EXPECT_EQ(doctor->PickAttribute(), nullptr);
    // One attribute below its maximum: always that one.
    auto& skill = *doctor->Attributes().Get(Attributes::Skill);
    skill.SetLevel(skill.MaxLevel() - 1);
    for (int i = 0; i < 20; ++i) {
        // Choices are kept until they are reset. Without this call the loop could look at one draw
        // twenty times instead of drawing anew.
        doctor->ResetUpgrades();
        ASSERT_NE(doctor->PickAttribute(), nullptr);
        EXPECT_EQ(doctor->PickAttribute()->Type(), "Skill");
    }

    // The weights cover the whole draw: never -1.
    for (int i = 0; i < 2000; ++i) {
        // Each entry pairs a number of candidates with its weights, and a drawn index must lie in
        // 0 to count - 1. Weights that fall short of the draw's range would show as -1 now and
        // then, hence the many rounds.
        for (const auto& [count, weights] : SpecificationSelection::Heuristics()) {
            const int index = DoctorData::PickStrength(weights);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, count);
        }
    }
    // With no weights there is nothing to pick, and -1 says so.
    EXPECT_EQ(DoctorData::PickStrength({}), -1);

    // Twice without a reset: the same specialisation choices.
    SpecificationSelection::TowerRooms = [] {
        return std::vector<std::string>{"general_medical_practice", "orthopedics", "dermatology"};
    };
    Events events(*doctor);
    doctor->FireLevelUp();
    const auto first = doctor->PickSpecifications();
    doctor->FireLevelUp();
    // This compares pointers, so the second level-up must keep the same selection object and not
    // merely an equal one.
    EXPECT_EQ(doctor->PickSpecifications(), first);
    EXPECT_EQ(first->Count(), 2);
    // One report comes from each of the two level-up calls; picking the specialisations reports
    // nothing.
    EXPECT_EQ(events.seen.size(), 2u);
    doctor->ResetUpgrades();
    // The new draw may name the same rooms, but it must be another object. The variable first
    // keeps the old one alive, so its address cannot be used again and make the two look equal.
    EXPECT_NE(doctor->PickSpecifications(), first);
}

TEST_F(DoctorTest, ApplyUpgradeAndCompare) {
    Engine::LogCapture log;
    auto doctor = Doctor();
    // The maximum does not depend on the type, so any name will do to read it.
    const int max = Specification("x").MaxLevel();
    // A new choice becomes a level-1 specialisation.
    EXPECT_TRUE(doctor->ApplyUpgrade(std::make_shared<Specification>("dermatology", 0)));
    ASSERT_NE(doctor->Specifications().Get("dermatology"), nullptr);
    EXPECT_EQ(doctor->Specifications().Get("dermatology")->Level(), 1);
    // A choice of a type the doctor has (any case) deepens the doctor's own.
    EXPECT_TRUE(doctor->ApplyUpgrade(std::make_shared<Specification>("DERMATOLOGY", 0)));
    EXPECT_EQ(doctor->Specifications().Get("dermatology")->Level(), 2);
    EXPECT_EQ(doctor->Specifications().Count(), 1);
    // At the maximum nothing changes, but the record still reports a change.
    doctor->Specifications().Get("dermatology")->SetLevel(max);
    int changes = 0;
    auto c = doctor->HasChanged.Add([&](NPCData&) { ++changes; });
    EXPECT_TRUE(doctor->ApplyUpgrade(std::make_shared<Specification>("dermatology", 0)));
    EXPECT_EQ(doctor->Specifications().Get("dermatology")->Level(), max);
    EXPECT_EQ(changes, 1);
    // An attribute choice raises that attribute.
    const auto speed = doctor->Attributes()[0];
    EXPECT_TRUE(doctor->ApplyUpgrade(speed));
    EXPECT_EQ(speed->Level(), 1);
    // No choice: logged, not thrown, not applied.
    EXPECT_FALSE(doctor->ApplyUpgrade(nullptr));
    EXPECT_TRUE(log.Contains("[DoctorData.ApplyUpgrade : Failed with Message(no upgrade chosen)]"));

    // The order puts the better doctor first: a higher level in the named room gives -1 against a
    // lower one. A doctor without that specialisation comes after one who has it, and two without
    // it are equal.
    auto other = Doctor();
    auto none = Doctor();
    other->Specifications().Add(std::make_shared<Specification>("dermatology", 2));
    const std::vector<std::tuple<const DoctorData*, const DoctorData*, int>> order{
        {doctor.get(), other.get(), -1}, {other.get(), doctor.get(), 1},
        {other.get(), other.get(), 0},   {none.get(), other.get(), 1},
        {other.get(), none.get(), -1},   {none.get(), none.get(), 0}};
    for (const auto& [a, b, expected] : order) {
        EXPECT_EQ(a->CompareTo(*b, "dermatology"), expected);
    }
}

TEST_F(DoctorTest, AttributeAndSpecialisationLimits) {
    auto doctor = Doctor();
    Attribute& stamina = *doctor->Attributes().Get(Attributes::Stamina);
    int changes = 0;
    auto c = doctor->Attributes().Changed.Add([&](Attribute&) { ++changes; });
    // Levels below 0 and above the maximum are refused, and 0 is the level it already has. None of
    // the three may report a change.
    for (const int level : {-1, stamina.MaxLevel() + 1, 0}) {
        stamina.SetLevel(level);
    }
    EXPECT_EQ(changes, 0);
    stamina.SetLevel(stamina.MaxLevel());
    stamina.Upgrade();
    EXPECT_EQ(stamina.Level(), stamina.MaxLevel());
    // The single change is the step to the maximum; the upgrade after it had no room left and
    // stayed silent.
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(stamina.NormalizedLevel(), 1.0f);
    // The message shows the name in lower case because the search ignores case, as the next check
    // confirms with a mixed spelling.
    EXPECT_EQ(FailureOf([] { (void)Attribute::FindAttribute("Luck", false); }),
              "Unable to find a attribute named: luck");
    EXPECT_EQ(Attribute::FindAttribute("sKiLL", false), Attributes::Skill);

    // Upgradable: lowest level first, ties in list order.
    auto set = Doctor();
    // Speed and Stamina stand at 2 and Skill, at index 1, stays at 0. So Skill comes first, and
    // the tie at 2 keeps Speed before Stamina.
    set->Attributes()[0]->SetLevel(2);
    set->Attributes()[2]->SetLevel(2);
    std::vector<std::string> order;
    for (const Attribute* a : set->Attributes().GetUpgradable()) {
        order.push_back(a->Type());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Skill", "Speed", "Stamina"}));

    // Four attributes keep the first three, with a warning.
    Engine::LogCapture log;
    std::vector<AttributePtr> four;
    for (const char* id : {"speed", "skill", "stamina"}) {
        four.push_back(
            std::make_shared<Attribute>(Prototypes::Instance().Get<DoctorAttribute>(id)));
    }
    // The fourth entry repeats the first. The list must be cut before it is checked for
    // duplicates, or this would fail with the message tested below.
    four.push_back(four[0]);
    AttributesData cut(four);
    EXPECT_EQ(cut.Count(), 3);
    EXPECT_TRUE(log.Contains(">>AttributeData: Invalid attribute count(4) cut to 3"));
    EXPECT_EQ(FailureOf([&] {
                  AttributesData twice({four[0], four[0]});
              }),
              "Adding two times the same attribute type! Speed");
    EXPECT_EQ(FailureOf([&] {
                  AttributesData gap({four[0], nullptr});
              }),
              "Null attribute is not valid!");

    // Specialisations: at most three, each type once.
    const auto made = [](const char* type) { return std::make_shared<Specification>(type, 1); };
    EXPECT_EQ(SpecificationsData({made("a"), made("b"), made("c")}).Count(), 3);
    EXPECT_EQ(FailureOf([&] {
                  SpecificationsData s({made("a"), made("b"), made("c"), made("d")});
              }),
              "Invalid specification count! 4");
    EXPECT_EQ(FailureOf([&] {
                  SpecificationsData s({made("a"), made("a")});
              }),
              "Adding two times the same attribute type! a");
    SpecificationsData gp({made("general_medical_practice")});
    EXPECT_TRUE(gp.Contains("GENERAL_MEDICAL_PRACTICE"));
    // Contains ignores case but Get wants the exact spelling, so a positive Contains does not mean
    // that Get finds something for the same text.
    EXPECT_EQ(gp.Get("GENERAL_MEDICAL_PRACTICE"), nullptr);
    EXPECT_EQ(gp.Get("x"), nullptr);
    gp.Add(made("x"));
    ASSERT_NE(gp.Get("x"), nullptr);
    // The type "x" matches no known room and is counted as unknown, yet it is still stored and can
    // be found.
    EXPECT_EQ(gp.UnknownCount(), 1);
    gp.Add(made("X"));
    // Adding a type that is already there in another case is passed over without an error, unlike
    // a duplicate given to the constructor.
    EXPECT_EQ(gp.Count(), 2);

    // Without the constant the maximum is 6, with the error logged once.
    Constants::Instance().Reset();
    // The maximum is remembered once read, so it must be forgotten here for the emptied constants
    // to have an effect.
    Specification::ResetMaxLevel();
    Engine::LogCapture missing;
    EXPECT_EQ(Specification("a").MaxLevel(), 6);
    EXPECT_EQ(Specification("b").MaxLevel(), 6);
    // The fallback is remembered as well: the second specialisation uses it without looking up the
    // constant again.
    EXPECT_EQ(missing.Count(Engine::LogType::Error), 1u);
}

TEST_F(DoctorTest, SelectOverTheTowersRooms) {
    const int max = Specification("a").MaxLevel();
    const auto doctor = [&](std::vector<std::pair<const char*, int>> specs) {
        std::vector<SpecificationPtr> list;
        for (const auto& [type, level] : specs) {
            list.push_back(std::make_shared<Specification>(type, level));
        }
        return std::make_shared<SpecificationsData>(list);
    };
    const auto types = [](const SpecificationSelection& s) {
        std::set<std::string> out;
        for (int i = 0; i < s.Count(); ++i) {
            out.insert(s[i]->Type());
            // Offered specialisations carry level 0 even when they deepen one the doctor has; the
            // level is raised only when the upgrade is applied.
            EXPECT_EQ(s[i]->Level(), 0);
        }
        return out;
    };
    struct Case {
        const char* name;
        std::shared_ptr<SpecificationsData> specs;
        // How many new types the doctor may still take; deepening an existing one does not need a
        // free place.
        int free;
        std::vector<std::string> rooms;
        std::set<std::string> expected;
    };
    // In the first case A is at its maximum and drops out, B at 2 can go deeper, and C fills the
    // free place. In the last one C is new but no place is free, and D has no room in the tower,
    // so only A remains.
    const std::vector<Case> cases{
        {"deepen B, new C", doctor({{"A", max}, {"B", 2}}), 1, {"A", "B", "C"}, {"B", "C"}},
        {"new C alone", doctor({{"A", max}, {"B", max}}), 1, {"A", "B", "C"}, {"C"}},
        {"nothing left", doctor({{"A", max}}), 2, {"A", "A"}, {}},
        {"a room twice counts once", doctor({}), 3, {"C", "C"}, {"C"}},
        {"full: only to deepen", doctor({{"A", 1}, {"B", 1}, {"D", 1}}), 0, {"A", "C"}, {"A"}},
    };
    for (const auto& c : cases) {
        // The order of a selection is random, so each case is drawn several times and compared as
        // a set.
        for (int draw = 0; draw < 10; ++draw) {
            EXPECT_EQ(types(*SpecificationSelection::Select(*c.specs, c.free, c.rooms)), c.expected)
                << c.name;
        }
    }
    // Two new types out of three, uniformly.
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const auto pick = SpecificationSelection::Select(*doctor({}), 3, {"A", "B", "C"});
        ASSERT_EQ(pick->Count(), 2);
        // Only the first of the two picks is noted, so all three types must turn up in that
        // position within 200 draws.
        seen.insert(pick->operator[](0)->Type());
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(DoctorTest, OffersWithASeededGenerator) {
    // Adds up all attribute and specialisation levels, which measures how strong an offer is
    // however its points are spread.
    const auto levels = [](const DoctorData& d) {
        int sum = 0;
        for (const auto& a : d.Attributes()) {
            sum += a->Level();
        }
        for (const auto& s : d.Specifications()) {
            sum += s->Level();
        }
        return sum;
    };
    std::set<std::string> unlocked;
    // Uses the same level as the offers below, so that an offered specialisation can be checked
    // against the rooms open at that level.
    for (const auto& room : PrototypesExtension::GetUnlockedRooms(Prototypes::Instance(), 20)) {
        if (room->Type() == "treatment") {
            unlocked.insert(room->Id());
        }
    }
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // Seeding at the start of each round makes every round repeatable by itself, independent
        // of the draws before it.
        Engine::Random::Seed(seed);
        const auto base = DoctorOfferFactory::CreateBase();
        EXPECT_EQ(levels(*base), 0);
        EXPECT_EQ(base->Level(), 1);
        EXPECT_EQ(base->CurrentStamina(), BaseStamina());

        const auto middle = DoctorOfferFactory::CreateIntermediate(20);
        ASSERT_EQ(middle->Specifications().Count(), 1);
        EXPECT_EQ((*middle->Specifications().begin())->Level(), 1);
        EXPECT_TRUE(unlocked.count((*middle->Specifications().begin())->Type()));
        // One level is in the specialisation, which leaves exactly one for an attribute.
        EXPECT_EQ(levels(*middle), 2);
        EXPECT_FALSE(middle->WasHardCurrencyOffer());

        const auto special = DoctorOfferFactory::CreateSpecialOffer(20);
        EXPECT_TRUE(special->WasHardCurrencyOffer());
        EXPECT_GE(special->Specifications().Count(), 1);
        EXPECT_LE(special->Specifications().Count(), 2);
        // The total is 3 whether the offer has one specialisation or two, so a second one costs a
        // level elsewhere.
        EXPECT_EQ(levels(*special), 3);
        // Stamina must be filled after the attribute levels are given out, or an offer with a
        // raised stamina attribute would start below its full value.
        EXPECT_EQ(special->CurrentStamina(),
                  static_cast<int>(special->GetAttributeValue(Attributes::Stamina)));

        const auto room = DoctorOfferFactory::CreateForRoom("orthopedics");
        ASSERT_NE(room->Specifications().Get("orthopedics"), nullptr);
    }
    // A single candidate: never a second specialisation.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Engine::Random::Seed(seed);
        EXPECT_EQ(DoctorOfferFactory::CreateSpecialOffer(1)->Specifications().Count(), 1);
    }
}

}  // namespace
