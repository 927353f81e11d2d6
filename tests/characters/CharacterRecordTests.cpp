/*
 * Checks the patient, doctor and nurse records against the shipped static data: how they compare,
 * what they save, how they read damaged or early saves, and how skins, rewards and observations
 * work. Most tests build a record, turn it into a document with ToJson, change that document and
 * read it into a fresh record with FromJson. The prototypes, the random generator and the set of
 * used identifiers are shared state, so the tests that reset or seed them depend on the order of
 * those calls.
 */
#include "ShippedStaticData.h"

#include "characters/NPCFactory.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "core/price/Price.h"
#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/DiseaseQuality.h"
#include "core/prototypes/DoctorAttribute.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "engine/json/JsonTextWriter.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Random.h"
#include "engine/reset/ResetList.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/ProcessTypes.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Training.h"
#include "hospital/processes/Treatment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using QueloTest::FailureOf;
using namespace NonPlayerCharacter;
using namespace NonPlayerCharacter::Doctors;
using namespace QueloHospitalMobile::Prototype;

// The shipped static data, as the records read it in the game.
class RecordTest : public QueloTest::ShippedStaticDataTest {
protected:
    RecordTest() : ShippedStaticDataTest(11) {}

    static std::shared_ptr<DoctorData> Doctor(NPCGenders gender = NPCGenders::Male,
                                              std::string skin = "") {
        return NPCFactory::CreateDoctorData(gender, std::move(skin), false);
    }
    static int BaseStamina() { return Constants::Instance().GetInt("DoctorBaseStamina"); }
    // Takes the first disease in the order the prototypes are listed, so the tests need not name
    // one. The kind is compared before the cast because static_pointer_cast checks nothing itself.
    // The result is null when the data has no disease.
    static std::shared_ptr<Disease> FirstDisease() {
        for (const auto& record : Prototypes::Instance().All()) {
            if (record->Kind() == Disease::kKind) {
                return std::static_pointer_cast<Disease>(record);
            }
        }
        return nullptr;
    }
};

// Walks with iterators because they give access to the key. The names come in the order the
// document holds them, so comparing the result with a list also checks the order of the saved
// fields.
std::vector<std::string> Keys(const Engine::JsonValue& json) {
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) {
        keys.push_back(it.key());
    }
    return keys;
}

TEST_F(RecordTest, RecordsAreEqualByIdentifierAndSaveTheirFieldsInOrder) {
    PatientData patient(NPCGenders::Female, NPCAge::Child, FirstDisease());
    auto doctor = Doctor();
    EXPECT_NE(patient.Identifier(), 0);
    EXPECT_NE(patient.Identifier(), doctor->Identifier());
    EXPECT_FALSE(patient.Equals(*doctor));
    // The hash is the identifier itself, which agrees with equality: two records that compare
    // equal also hash alike, even when one is a doctor and the other a patient.
    EXPECT_EQ(patient.Hash(), static_cast<std::size_t>(patient.Identifier()));

    // A doctor read with the patient's identifier is the same record.
    DoctorData twin;
    twin.FromJson(doctor->ToJson());
    EXPECT_TRUE(twin.Equals(*doctor));
    auto json = doctor->ToJson();
    // The identifier alone is replaced and all else stays the doctor's. The result still equals
    // the patient, in both directions, so neither the class nor any other field takes part in the
    // comparison.
    json["identifier"] = patient.Identifier();
    DoctorData same;
    same.FromJson(json);
    EXPECT_TRUE(same.Equals(patient));
    EXPECT_TRUE(patient.Equals(same));

    // The full list of keys is compared, so a new, renamed or moved field in a record has to be
    // entered here as well.
    const auto saved = patient.ToJson();
    EXPECT_EQ(Keys(saved),
              (std::vector<std::string>{
                  "identifier", "name", "type", "holderIdentifier", "slotIndex", "gender", "age",
                  "position", "followOffset", "skinName", "processor", "assignedAt", "isCured",
                  "diseasePrototypeId", "diseaseQualityIncrement", "diseaseQualityPrototypeId"}));
    EXPECT_EQ(saved["type"], "patient");
    EXPECT_EQ(saved["holderIdentifier"], 0);
    EXPECT_EQ(saved["slotIndex"], 0);
    EXPECT_EQ(saved["gender"], 1);
    EXPECT_EQ(saved["age"], 1);
    // No arrival time was set on this patient. The field is still written, with a date in year 1
    // rather than a null or a missing key.
    EXPECT_EQ(saved["assignedAt"], "0001-01-01T00:00:00Z");
    EXPECT_EQ(saved["position"].dump(), R"({"x":0.0,"y":0.0,"z":0.0})");
    EXPECT_EQ(saved["diseasePrototypeId"], FirstDisease()->Id());
    // The first twelve keys are the same as the patient's, in the same order; the doctor's own
    // fields follow from oldTreatmentHolderIdentifier on.
    EXPECT_EQ(Keys(doctor->ToJson()), (std::vector<std::string>{"identifier",
                                                                "name",
                                                                "type",
                                                                "holderIdentifier",
                                                                "slotIndex",
                                                                "gender",
                                                                "age",
                                                                "position",
                                                                "followOffset",
                                                                "skinName",
                                                                "processor",
                                                                "assignedAt",
                                                                "oldTreatmentHolderIdentifier",
                                                                "level",
                                                                "books",
                                                                "currentStamina",
                                                                "maxStamina",
                                                                "attributes",
                                                                "specifications",
                                                                "wasHardCurrencyOffer"}));
    // The list sits one level deeper than its name suggests, under a second "attributes" key. An
    // entry carries its type twice, as the word "Speed" and as the number 0.
    EXPECT_EQ(doctor->ToJson()["attributes"]["attributes"][0].dump(),
              R"({"prototypeId":"speed","level":0,"type":"Speed","attributeType":0})");
    NurseData nurse(NPCGenders::Female);
    EXPECT_TRUE(nurse.IsNurse());
    EXPECT_EQ(nurse.Age(), NPCAge::Adult);
    EXPECT_EQ(nurse.ToJson()["type"], "nurse");
}

// The text a record writes straight into a save is what dumping its document gives, in the save
// and nested in a content text: floats as the documents keep them, escaped names, processes.
TEST_F(RecordTest, EachRecordWritesTheTextOfItsDocument) {
    QueloHospitalMobile::Processes::RegisterProcessTypes();
    namespace Processes = QueloHospitalMobile::Processes;
    PatientData patient(NPCGenders::Female, NPCAge::Child, FirstDisease());
    patient.Processor().AddProcess(std::make_shared<Processes::Observation>(120, 1, true));
    patient.Processor().AddProcess(std::make_shared<Processes::Treatment>(600, false));
    // These values are easy to write differently in two writers: 0.1f is not exactly 0.1, negative
    // zero must keep its sign, and 1e-7f is so small that it is usually written with an exponent.
    patient.SetPosition({0.1f, -0.0f, 1e-7f});
    // JSON has no form for NaN, and 3.4e38f is close to the largest float, so both ends of the
    // number writing are covered.
    patient.SetFollowOffset({std::numeric_limits<float>::quiet_NaN(), 3.4e38f, -2.5f});
    // The name mixes a two-byte UTF-8 letter, quotes, a backslash, a control character and the
    // byte 0xff, which cannot occur in valid UTF-8. The direct writer has to treat each of them
    // just as the dump does.
    patient.SetSkin("Zo\xc3\xab \"Doc\" \\ \x01 \xff");
    auto doctor = Doctor();
    doctor->Specifications().Add(std::make_shared<Specification>("x_ray", 2));
    doctor->Processor().AddProcess(std::make_shared<Processes::Recovery>(300, true));
    doctor->Processor().AddProcess(
        std::make_shared<Processes::Training>(900, Engine::Clock::UtcNow()));
    NurseData nurse(NPCGenders::Male);
    for (NPCData* record : std::vector<NPCData*>{&patient, doctor.get(), &nurse}) {
        // The dumped document is the reference. It is taken from the same record just before
        // writing, so the comparison needs no fixed text and goes on working when fields are
        // added.
        const std::string dumped = Engine::Json::Dump(record->ToJson());
        Engine::JsonTextWriter top;
        record->WriteText(top);
        EXPECT_EQ(top.Take(), dumped) << record->Type();
        Engine::JsonTextWriter nested;
        nested.OpenArray();
        // Between BeginText and EndText the record's output becomes the content of one JSON
        // string, so its quotes and backslashes have to be escaped a second time.
        nested.BeginText();
        record->WriteText(nested);
        nested.EndText();
        nested.Close();
        std::string expected = "[";
        // Dumping a string value adds the quotes and escapes around the record's text: {"level":1}
        // turns into "{\"level\":1}". The brackets of the one-element array are added by hand.
        expected += Engine::Json::Dump(Engine::JsonValue(dumped));
        expected += ']';
        EXPECT_EQ(nested.Take(), expected) << record->Type();
    }
}

TEST_F(RecordTest, IdentifiersReadFromASaveAreNotHandedOutAgain) {
    // The first draw after seeding, seen once and then read from a "save" of another run.
    Engine::Random::Seed(3);
    // The nurse is a temporary; just the number it drew is kept.
    const int first = NurseData(NPCGenders::Male).Identifier();
    // Forgets the identifiers handed out so far. Without this the number would already count as
    // used because of the nurse above, and the test would pass even if reading a save recorded
    // nothing.
    NPCData::ResetIdentifiers();
    NurseData saved;
    saved.FromText(R"({"identifier": )" + std::to_string(first) + "}");
    // The same seed makes the generator offer the same first number again. It was read from the
    // save just before, so the new nurse has to end up with a different one, and 0 is not allowed
    // either.
    Engine::Random::Seed(3);
    const NurseData fresh(NPCGenders::Male);
    EXPECT_NE(fresh.Identifier(), first);
    EXPECT_NE(fresh.Identifier(), 0);
}

TEST_F(RecordTest, PositionArrivalAndSkins) {
    NurseData nurse(NPCGenders::Male);
    int moves = 0;
    auto c = nurse.PositionChanged.Add([&](NPCData&) { ++moves; });
    // Moves are measured from the stored position, not from the last one asked for. Going 0.001
    // from the origin is ignored, while 0.0013 is stored although it is just 0.0003 from the
    // ignored request. A third request that differs by 0.001 in y is ignored again, and the last,
    // 0.002 away in z, is stored.
    const std::vector<std::pair<Engine::Vector3, bool>> steps{{{0.001f, 0.0f, 0.0f}, false},
                                                              {{0.0013f, 0.0f, 0.0f}, true},
                                                              {{0.0013f, 0.001f, 0.0f}, false},
                                                              {{0.0013f, 0.001f, 0.002f}, true}};
    Engine::Vector3 expected;
    for (const auto& [to, stored] : steps) {
        nurse.SetPosition(to);
        if (stored) {
            expected = to;
        }
        EXPECT_FLOAT_EQ(nurse.Position().x, expected.x);
        EXPECT_FLOAT_EQ(nurse.Position().z, expected.z);
    }
    // Two of the four requests were stored, and the event was raised for those alone.
    EXPECT_EQ(moves, 2);

    int changes = 0;
    auto h = nurse.HasChanged.Add([&](NPCData&) { ++changes; });
    const auto when =
        std::chrono::sys_days{std::chrono::year{2026} / 12 / 27} + std::chrono::hours{9};
    nurse.SetArrivalTime(std::chrono::time_point_cast<std::chrono::milliseconds>(when));
    // The time is saved as UTC text in whole seconds with a closing Z, and reading it back gives
    // the same instant.
    EXPECT_EQ(nurse.AssignedAtText(), "2026-12-27T09:00:00Z");
    ASSERT_TRUE(nurse.AssignedAt().has_value());
    EXPECT_EQ(*nurse.AssignedAt(), when);
    EXPECT_EQ(changes, 1);

    // Each row holds a pick, the prefix its skins must carry and how many numbers it may use.
    // Children of both genders draw from the first seven "Female_" skins, so a boy's record also
    // gets that prefix, and adult women share those seven and have six more.
    const std::vector<std::tuple<std::function<std::string()>, std::string, int>> skins{
        {[] { return PatientData::PickSkin(NPCAge::Child, NPCGenders::Male); }, "Female_", 7},
        {[] { return PatientData::PickSkin(NPCAge::Child, NPCGenders::Female); }, "Female_", 7},
        {[] { return PatientData::PickSkin(NPCAge::Adult, NPCGenders::Female); }, "Female_", 13},
        {[] { return PatientData::PickSkin(NPCAge::Adult, NPCGenders::Male); }, "Male_", 7},
        {[] { return DoctorData::PickSkin(NPCGenders::Female); }, "FemaleDoc_", 27},
        {[] { return DoctorData::PickSkin(NPCGenders::Male); }, "MaleDoc_", 7},
    };
    for (const auto& [pick, prefix, count] : skins) {
        std::set<int> seen;
        // The largest set has 27 skins. If each is equally likely, the chance that 600 draws miss
        // a given one is (26/27)^600, about 1 in 7 billion, so a missing number points to a wrong
        // range.
        for (int i = 0; i < 600; ++i) {
            const std::string skin = pick();
            // Searching backwards from position 0 can match only at the very start, so "Male_" is
            // not accepted somewhere inside another name. The ASSERT stops the test before the
            // rest is read as a number.
            ASSERT_EQ(skin.rfind(prefix, 0), 0u) << skin;
            seen.insert(std::stoi(skin.substr(prefix.size())));
        }
        // The count, the smallest and the largest together prove a run without gaps: 7 different
        // whole numbers from 1 to 7 must be all of them.
        EXPECT_EQ(static_cast<int>(seen.size()), count) << prefix;
        EXPECT_EQ(*seen.begin(), 1);
        EXPECT_EQ(*seen.rbegin(), count);
    }
    // A skin that is asked for by name is taken as it is, even when it lies outside the numbered
    // sets the random pick uses.
    EXPECT_EQ(Doctor(NPCGenders::Female, "OfficeLady_1")->Skin(), "OfficeLady_1");

    // The list of a patient's skins (whose avatars are read while the game loads) holds every
    // skin the pick gives, and no other.
    const std::vector<std::tuple<NPCAge, NPCGenders, std::string, std::size_t>> lists{
        {NPCAge::Child, NPCGenders::Male, "Female_", 7},
        {NPCAge::Child, NPCGenders::Female, "Female_", 7},
        {NPCAge::Adult, NPCGenders::Female, "Female_", 13},
        {NPCAge::Adult, NPCGenders::Male, "Male_", 7},
    };
    for (const auto& [age, gender, prefix, count] : lists) {
        const std::vector<std::string> listed = PatientData::Skins(age, gender);
        ASSERT_EQ(listed.size(), count) << prefix;
        EXPECT_EQ(listed.front(), prefix + "1");
        EXPECT_EQ(listed.back(), prefix + std::to_string(count));
        // The ends and the length alone would let a repeated entry through; putting the names into
        // a set shows that all of them differ.
        EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), count);
        for (int i = 0; i < 200; ++i) {
            const std::string skin = PatientData::PickSkin(age, gender);
            EXPECT_NE(std::find(listed.begin(), listed.end(), skin), listed.end()) << skin;
        }
    }
}

TEST_F(RecordTest, RewardsObservationAndUnknownDiseases) {
    const auto disease = FirstDisease();
    PatientData patient(NPCGenders::Male, NPCAge::Adult, disease);
    const auto quality = patient.DiseaseQuality();
    ASSERT_NE(quality, nullptr);
    const auto rewards = patient.TreatmentRewards();
    // The order is part of the result: experience first, then soft currency. The checks below rely
    // on it when they index into the list.
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].Currency(), Currencies::Experience);
    EXPECT_FLOAT_EQ(rewards[0].Value(), static_cast<float>(disease->XPReward()));
    EXPECT_EQ(rewards[1].Currency(), Currencies::SoftCurrency);
    // The product is cut, not rounded: a base of 15 with a modifier of 1.5 makes 22.5 and pays 22.
    // Experience is paid as it stands, without the quality's modifier.
    EXPECT_FLOAT_EQ(rewards[1].Value(), std::trunc(static_cast<float>(disease->BaseReward()) *
                                                   quality->RewardModifier()));
    EXPECT_TRUE(rewards[0].IsInverted());
    EXPECT_EQ(patient.InitialTreatmentDuration(), disease->TreatmentTime());

    // Without an observation, nothing changes.
    patient.SetObserved();
    // No observation process was added to this patient, so SetObserved found nothing to apply.
    EXPECT_FALSE(patient.AlreadyObserved());
    EXPECT_EQ(patient.DiseaseQuality(), quality);

    // A disease the data lacks stays saved as it is and is reported by name.
    auto json = patient.ToJson();
    json["diseasePrototypeId"] = "no_such_disease";
    PatientData unknown;
    unknown.FromJson(json);
    // Looking up the disease gives null without throwing, and the unknown id is written back
    // unchanged, so loading and saving loses nothing. The failure comes from the methods that need
    // the disease's values. Their message carries the first patient's identifier because the
    // record was read from its document.
    EXPECT_EQ(unknown.Disease(), nullptr);
    EXPECT_EQ(unknown.ToJson()["diseasePrototypeId"], "no_such_disease");
    const std::string message = "[PatientData " + std::to_string(patient.Identifier()) +
                                ": unknown disease \"no_such_disease\"]";
    EXPECT_EQ(FailureOf([&] { (void)unknown.TreatmentRewards(); }), message);
    EXPECT_EQ(FailureOf([&] { (void)unknown.InitialTreatmentDuration(); }), message);

    // Read before the static data: resolved on first use once it is ready.
    Prototypes::Instance().Reset();
    PatientData early;
    early.FromJson(patient.ToJson());
    // With the prototypes emptied the lookup fails, but that null must not be remembered: the same
    // record has to find its disease after Initialize, without being read again.
    EXPECT_EQ(early.Disease(), nullptr);
    Prototypes::Instance().Initialize();
    ASSERT_NE(early.Disease(), nullptr);
    // The ids are compared and not the pointers, because the disease at hand was fetched before
    // the prototypes were reset.
    EXPECT_EQ(early.Disease()->Id(), disease->Id());
}

TEST_F(RecordTest, ObservationRaisesTheQualityByWhatItFound) {
    PatientData patient(NPCGenders::Male, NPCAge::Adult, FirstDisease());
    // The patient's own quality is not fixed by the test, so it is replaced by the one with value
    // 1. That makes the later sum predictable.
    const auto lowest = PrototypesExtension::PickDiseaseQuality(Prototypes::Instance(), 1);
    ASSERT_NE(lowest, nullptr);
    patient.SetDiseaseQuality(lowest);
    auto observation = std::make_shared<QueloHospitalMobile::Processes::Observation>(10, 1, false);
    patient.Processor().AddProcess(observation);
    int changes = 0;
    // Listening starts after the quality is set and the process added, so the count covers
    // SetObserved alone.
    auto c = patient.HasChanged.Add([&](NPCData&) { ++changes; });
    patient.SetObserved();
    EXPECT_EQ(patient.DiseaseQualityIncrement(), observation->QualityIncrease());
    // The increase is added to the value the patient had: an increase of 2 would lead from 1 to 3.
    // It is also kept as a separate increment, which is a field of the saved patient.
    EXPECT_EQ(patient.DiseaseQualityValue(), 1 + observation->QualityIncrease());
    // One observation raises one change event, although both the increment and the quality are
    // altered.
    EXPECT_EQ(changes, 1);
}

TEST_F(RecordTest, DamagedRecordsFailByPathOrReadNormalised) {
    auto doctor = Doctor();
    // Gives the good document one specialisation to begin with, which the damaged version below
    // then repeats.
    doctor->Specifications().Add(std::make_shared<Specification>("orthopedics", 2));
    const auto good = doctor->ToJson();
    // Works on a copy of the good document, so each case has just its own damage and none of the
    // previous one's.
    const auto with = [&](const std::function<void(Engine::JsonValue&)>& change) {
        auto json = good;
        change(json);
        return json;
    };
    // Each message begins with the path of the field. For the identifier, 4294967296.0 is refused
    // because it is written as a float, even though its value is whole, while 5000000000 is an
    // integer but above the 32-bit limit of 2147483647.
    const std::vector<std::pair<Engine::JsonValue, std::string>> failing{
        {with([](auto& j) { j["level"] = "high"; }), "level: expected an integer, found string"},
        {with([](auto& j) { j["identifier"] = 4294967296.0; }),
         "identifier: expected an integer, found 4294967296.0"},
        {with([](auto& j) { j["identifier"] = 5000000000LL; }),
         "identifier: number 5000000000 is out of range"},
        {with([](auto& j) { j["gender"] = 7; }), "gender: 7 is out of range"},
        {with([](auto& j) { j["attributes"] = 3; }),
         "attributes: expected an object, found number"},
        {with([](auto& j) { j["specifications"]["specifications"] = "x"; }),
         "specifications.specifications: expected an array, found string"},
        {with([](auto& j) {
             // The process type is one that no class goes by. The failure must at least name the
             // processor field, so a process that cannot be read stops the load and is not dropped
             // silently.
             j["processor"] = Engine::JsonValue::parse(
                 R"({"json":{"jsonItems":[{"type":"Nobody.Knows","content":"{}"}]}})");
         }),
         "processor"},
        {Engine::JsonValue::array(), "record: expected an object, found array"},
    };
    for (const auto& [json, message] : failing) {
        DoctorData read;
        const std::string failure = FailureOf([&] { read.FromJson(json); });
        EXPECT_NE(failure.find(message), std::string::npos) << failure;
    }

    // Four specialisations, a repeated one, a second Skill and no Stamina: mended with
    // warnings, the rest of the record kept.
    Engine::LogCapture log;
    const auto damaged = with([](auto& j) {
        auto& specs = j["specifications"]["specifications"];
        for (const char* type : {"dermatology", "orthopedics", "cardiology", "urology"}) {
            specs.push_back({{"level", 1}, {"type", type}});
        }
        auto& attributes = j["attributes"]["attributes"];
        attributes.erase(2);  // Stamina
        attributes.push_back(
            {{"prototypeId", "skill"}, {"level", 3}, {"type", "Skill"}, {"attributeType", 1}});
        j["level"] = 4;
    });
    DoctorData read;
    // The log capture was created above, before this read, so the warnings given while mending are
    // in it.
    read.FromJson(damaged);
    EXPECT_EQ(read.Level(), 4);
    std::vector<std::string> types;
    for (const auto& s : read.Specifications()) {
        types.push_back(s->Type());
    }
    // The list was orthopedics, dermatology, orthopedics, cardiology, urology. The repeat is
    // skipped without taking a place, so cardiology is still third, and urology is dropped as one
    // too many.
    EXPECT_EQ(types, (std::vector<std::string>{"orthopedics", "dermatology", "cardiology"}));
    ASSERT_EQ(read.Attributes().Count(), 3);
    // The first Skill entry wins: the added one had level 3, but the level stays 0. Three
    // attributes remain because the second Skill is dropped and a Stamina entry at level 0 is put
    // in.
    EXPECT_EQ(read.Attributes().Get(Doctors::Attributes::Skill)->Level(), 0);
    ASSERT_NE(read.Attributes().Get(Doctors::Attributes::Stamina), nullptr);
    EXPECT_EQ(read.Attributes().Get(Doctors::Attributes::Stamina)->Level(), 0);
    // The mended entry must be complete enough to compute with, not merely present in the list.
    EXPECT_NO_THROW((void)read.GetAttributeValue(Doctors::Attributes::Stamina));
    EXPECT_TRUE(log.Contains("added the missing Stamina attribute at level 0"));
    EXPECT_TRUE(log.Contains("past the third"));

    // Unreadable dates stay as saved and read as none.
    DoctorData dated;
    dated.FromJson(with([](auto& j) { j["assignedAt"] = "soon"; }));
    // The unreadable text is kept for the next save, while code asking for the time gets an empty
    // optional and has to handle it.
    EXPECT_EQ(dated.AssignedAtText(), "soon");
    EXPECT_FALSE(dated.AssignedAt().has_value());
}

}  // namespace
