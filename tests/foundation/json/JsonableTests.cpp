/*
 * Checks how records and plain values are wrapped as a type name plus a content text, collected in
 * lists, and rebuilt by looking the name up in a registry. Types must therefore be registered
 * before anything is written or read, which the fixture does ahead of each test. Other tests cover
 * the kinds a holder accepts, the nesting cap, list queries and the failure messages. The last
 * part repeats the round trip with records that describe their fields to the engine's serialiser
 * instead of converting themselves.
 */
#include "TestRecords.h"

#include "foundation/json/Jsonable.h"
#include "foundation/json/JsonableList.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using Json::Jsonable;
using Json::JsonableList;
using Json::JsonException;
using Json::JsonObject;
using namespace TestRecords;

class JsonableTest : public ::testing::Test {
protected:
    // Runs before each test, so the same types are registered many times in one process. This
    // relies on repeated registration of one type under its own name being accepted.
    void SetUp() override { RegisterAll(); }
};

// Does the writing half only and returns compact text. Callers parse that text and rebuild the
// list themselves.
std::string RoundTrip(const JsonableList& list) {
    return list.ToJson().dump();
}

template <class F>
std::string FailureOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no failure)";
}

// The content of a record is itself JSON held in a string, hence the escaped quotes. The exact
// comparison works because ordered_json keeps members in insertion order, with the base record's
// members first.
TEST_F(JsonableTest, ProcessListSurvivesWriteAndRead) {
    auto treatment = std::make_shared<Treatment>();
    treatment->room = "room_cardio";
    treatment->start = 1767268800.5;
    treatment->disease = 7;
    auto training = std::make_shared<Training>();
    training->room = "roof";
    training->level = 3;
    JsonableList processor;
    processor.Add(treatment);
    processor.Add(training);

    const std::string text = RoundTrip(processor);
    EXPECT_EQ(
        text,
        R"({"jsonItems":[{"type":"QueloHospitalMobile.Processes.Treatment","content":"{\"room\":\"room_cardio\",\"start\":1767268800.5,\"disease\":7}"},)"
        R"({"type":"QueloHospitalMobile.Processes.Training","content":"{\"room\":\"roof\",\"start\":0.0,\"level\":3}"}]})");

    // Process is only a base and has no type name of its own. Naming it as the allowed kind admits
    // each registered record derived from it.
    const JsonableList back =
        JsonableList::FromJsonOf<Process>(nlohmann::ordered_json::parse(text));
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Item(0).Type(), "QueloHospitalMobile.Processes.Treatment");
    EXPECT_EQ(back.Item(1).Type(), "QueloHospitalMobile.Processes.Training");
    const auto t = back.Item(0).As<Treatment>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->room, "room_cardio");
    EXPECT_DOUBLE_EQ(t->start, 1767268800.5);
    EXPECT_EQ(t->disease, 7);
    const auto r = back.Item(1).As<Training>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->level, 3);
    EXPECT_EQ(back.GetItems<Process>().size(), 2u);
    // Writing the rebuilt list again must give the same text, which catches a member lost on
    // reading even if no check above looks at it.
    EXPECT_EQ(RoundTrip(back), text);
}

TEST_F(JsonableTest, WrapperHoldsTheRecordByReference) {
    auto treatment = std::make_shared<Treatment>();
    JsonableList list;
    list.Add(treatment);
    treatment->disease = 42;  // changed after adding: saved in its changed form
    const auto back = JsonableList::FromJson(list.ToJson());
    EXPECT_EQ(back.GetItem<Treatment>()->disease, 42);
}

// Covers wrappers inside wrappers: a list holds a room, whose list holds slots, each with its own
// wrapped npc.
TEST_F(JsonableTest, SlotWithCharacterAndEmptySlotSurvive) {
    auto patient = std::make_shared<PatientData>();
    patient->identifier = "p-17";
    patient->disease = "flu";
    auto occupied = std::make_shared<Slot>();
    occupied->index = 1;
    occupied->npc = Jsonable(patient);
    auto empty = std::make_shared<Slot>();
    auto room = std::make_shared<Room>();
    room->json.Add(occupied);
    room->json.Add(empty);
    JsonableList rooms;
    rooms.Add(room);

    const std::string text = RoundTrip(rooms);
    const JsonableList back = JsonableList::FromJsonOf<Room>(nlohmann::ordered_json::parse(text));
    const auto backRoom = back.GetItem<Room>();
    ASSERT_NE(backRoom, nullptr);
    ASSERT_EQ(backRoom->json.Count(), 2);
    const auto first = backRoom->json.Item(0).As<Slot>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->index, 1);
    EXPECT_EQ(first->npc.Type(), "NonPlayerCharacter.PatientData");
    const auto backPatient = first->npc.As<PatientData>();
    ASSERT_NE(backPatient, nullptr);
    EXPECT_EQ(backPatient->identifier, "p-17");
    EXPECT_EQ(backPatient->disease, "flu");
    // A slot that was never given a character still writes a wrapper, of type System.String, and
    // does not leave the member out.
    const auto second = backRoom->json.Item(1).As<Slot>();
    EXPECT_EQ(second->npc.ToJson().dump(), R"({"type":"System.String","content":""})");
    EXPECT_EQ(std::get<std::string>(second->npc.Object()), "");
    EXPECT_EQ(RoundTrip(back), text);
}

TEST_F(JsonableTest, PlainValuesUseTheirTextForms) {
    struct Case {
        JsonObject value;
        const char* type;
        const char* content;
    };
    // The exact C++ type of each value picks the saved type name, so the casts matter: a plain -12
    // and a std::int64_t would be saved under different names. The byte 200 is written as a
    // number, while the char is written as itself.
    const std::vector<Case> cases{
        {std::string("room_1"), "System.String", "room_1"},
        {true, "System.Boolean", "True"},
        {false, "System.Boolean", "False"},
        {std::int32_t{-12}, "System.Int32", "-12"},
        {std::int64_t{9000000000}, "System.Int64", "9000000000"},
        {std::uint8_t{200}, "System.Byte", "200"},
        {'x', "System.Char", "x"},
        {1.5f, "System.Single", "1.5"},
        {0.1, "System.Double", "0.1"},
    };
    for (const auto& c : cases) {
        const Jsonable wrapper(c.value);
        const auto json = wrapper.ToJson();
        EXPECT_EQ(json["type"], c.type);
        EXPECT_EQ(json["content"], c.content);
        const Jsonable back = Jsonable::FromJson(json);
        // Compares the held values, so a value that came back under another type or with lost
        // digits would show.
        EXPECT_TRUE(Jsonable::ObjectsEqual(back.Object(), c.value)) << c.type;
    }
    // Booleans read in any letter case.
    const auto lower =
        nlohmann::ordered_json::parse(R"({"type":"System.Boolean","content":"true"})");
    EXPECT_EQ(std::get<bool>(Jsonable::FromJson(lower).Object()), true);
}

// A row with a null message checks only that a JsonException is thrown, because the wording is
// left open there.
TEST_F(JsonableTest, ReadFailures_Table) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Numbers must fill the whole text and fit their type: " 5" fails on the blank, and
    // 99999999999 exceeds the 32-bit limit. In the Zq7 row the column counts within the inner
    // content: the brace is 1, "level" with its quotes is 2 to 8, the colon is 9, and Z is 10.
    const std::vector<Case> cases{
        {R"({"type":"System.Diagnostics.Process","content":"{}"})",
         "Unable to find the type 'System.Diagnostics.Process'!"},
        {R"({"type":"System.Int32","content":"abc"})", "'abc' is not a valid System.Int32!"},
        {R"({"type":"System.Int32","content":"99999999999"})",
         "'99999999999' is not a valid System.Int32!"},
        {R"({"type":"System.Int32","content":" 5"})", "' 5' is not a valid System.Int32!"},
        {R"({"type":"System.Boolean","content":"yes"})", "'yes' is not a valid System.Boolean!"},
        {R"({"type":"System.Char","content":"ab"})", "'ab' is not a valid System.Char!"},
        {R"({"type":"QueloHospitalMobile.Processes.Training","content":"[1]"})",
         "The content of 'QueloHospitalMobile.Processes.Training' is not a JSON object!"},
        {R"({"type":"QueloHospitalMobile.Processes.Training","content":"{\"level\":\"high\"}"})",
         nullptr},
        {R"({"type":"QueloHospitalMobile.Processes.Training","content":"{bad"})", nullptr},
        // The record's own text is the player's data: the message says where, not what.
        {R"({"type":"QueloHospitalMobile.Processes.Training","content":"{\"level\":Zq7}"})",
         "Unable to read the content of 'QueloHospitalMobile.Processes.Training': parse error at "
         "line 1, column 10: syntax error while parsing value - invalid literal"},
        {R"({"type":"System.String"})", "A wrapped object needs the text member \"content\"!"},
        {R"({"type":3,"content":""})", "A wrapped object needs the text member \"type\"!"},
        {R"(["System.String",""])", "A wrapped object must be a JSON object!"},
    };
    for (const auto& c : cases) {
        try {
            (void)Jsonable::FromJson(nlohmann::ordered_json::parse(c.json));
            // Reached only if the read succeeded. Another exception type is not caught below and
            // fails the whole test.
            ADD_FAILURE() << "no failure for " << c.json;
        } catch (const JsonException& e) {
            if (c.message != nullptr) {
                EXPECT_EQ(std::string(e.what()), c.message) << c.json;
            }
        }
    }
}

TEST_F(JsonableTest, HolderRefusesOtherKinds) {
    // A place may hold a character record or the empty text, never a process.
    auto slot = std::make_shared<Slot>();
    // Assigning and writing a wrong kind both succeed. The refusal comes on reading, from the
    // kinds listed in Slot::FromJson.
    slot->npc = Jsonable(std::make_shared<Training>());
    JsonableList list;
    list.Add(slot);
    EXPECT_EQ(FailureOf([&] { (void)JsonableList::FromJson(list.ToJson()); }),
              "The type 'QueloHospitalMobile.Processes.Training' is not allowed here!");
    // A processor list refuses a place.
    slot->npc = Jsonable(std::string());
    EXPECT_EQ(FailureOf([&] { (void)JsonableList::FromJsonOf<Process>(list.ToJson()); }),
              "The type 'QueloHospitalMobile.Hospital.Slots.Slot' is not allowed here!");
}

TEST_F(JsonableTest, NestingDeeperThanTheCapIsRefused) {
    // Builds exactly depth rooms, one inside the other: the loop starts at 1 because the innermost
    // room already exists, so depth 3 wraps twice. Each level escapes the text of the level below
    // again, so the text grows steeply if the cap is raised.
    const auto nest = [](int depth) {
        auto room = std::make_shared<Room>();
        for (int i = 1; i < depth; ++i) {
            auto outer = std::make_shared<Room>();
            outer->json.Add(room);
            room = outer;
        }
        JsonableList list;
        list.Add(room);
        return list.ToJson();
    };
    EXPECT_NO_THROW((void)JsonableList::FromJson(nest(Jsonable::kMaxDepth)));
    EXPECT_EQ(FailureOf([&] { (void)JsonableList::FromJson(nest(Jsonable::kMaxDepth + 1)); }),
              "Saved records are nested too deeply!");
    // A deep plain JSON inside one content is refused as well.
    std::string deep(5000, '[');
    deep += std::string(5000, ']');
    nlohmann::ordered_json wrapper;
    wrapper["type"] = "QueloHospitalMobile.Processes.Training";
    wrapper["content"] = "{\"x\":" + deep + "}";
    EXPECT_EQ(FailureOf([&] { (void)Jsonable::FromJson(wrapper); }),
              "Saved records are nested too deeply!");
}

TEST_F(JsonableTest, WrappingNothingOrAnUnknownTypeFails) {
    // Has no type name and is not registered, so the failure can come only at run time, when the
    // list tries to wrap it.
    struct Unregistered : Json::JsonRecord {};
    EXPECT_EQ(FailureOf([] { Jsonable wrapper{JsonObject{}}; }), "Null is not valid!");
    EXPECT_EQ(FailureOf([] { Jsonable wrapper{std::shared_ptr<Treatment>{}}; }),
              "Null is not valid!");
    JsonableList list;
    EXPECT_EQ(FailureOf([&] { list.Add(std::shared_ptr<Treatment>{}); }), "Null is not valid!");
    // A refused Add must leave the list as it was, with no empty entry behind.
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(FailureOf([&] { list.Add(std::make_shared<Unregistered>()); }),
              "The type 'Unregistered' is not registered for saving!");
}

TEST_F(JsonableTest, ListQueries) {
    auto a = std::make_shared<PatientData>();
    a->identifier = "a";
    auto b = std::make_shared<DoctorData>();
    b->identifier = "b";
    auto c = std::make_shared<PatientData>();
    c->identifier = "c";
    JsonableList list;
    list.Add(a);
    list.Add(b);
    list.Add(c);
    list.Add(JsonObject(std::string("note")));

    // Character records compare by identifier.
    auto sameAsB = std::make_shared<DoctorData>();
    // A separate object with the same identifier as b. Contains and Remove find b through it
    // because they use Equals and do not compare pointers.
    sameAsB->identifier = "b";
    EXPECT_TRUE(list.Contains(JsonObject(std::static_pointer_cast<Json::JsonRecord>(sameAsB))));
    EXPECT_TRUE(list.Contains(JsonObject(std::string("note"))));
    EXPECT_EQ(list.GetItem<Treatment>(), nullptr);
    // A base type matches too, and the first match in list order is returned. GetItems below skips
    // b because a doctor is not a PatientData.
    EXPECT_EQ(list.GetItem<NPCData>(), a);
    EXPECT_EQ(list.GetItems<PatientData>(), (std::vector<std::shared_ptr<PatientData>>{a, c}));

    auto stranger = std::make_shared<PatientData>();
    stranger->identifier = "z";
    const JsonObject strangerObject(std::static_pointer_cast<Json::JsonRecord>(stranger));
    EXPECT_FALSE(list.Remove(strangerObject));
    EXPECT_EQ(list.Count(), 4);

    // CopyTo appends the matching records that the target lacks. The target starts with c, so only
    // a is added, and it lands after c.
    std::vector<std::shared_ptr<PatientData>> target{c};
    list.CopyTo(target);
    EXPECT_EQ(target, (std::vector<std::shared_ptr<PatientData>>{c, a}));

    EXPECT_TRUE(list.Remove(JsonObject(std::static_pointer_cast<Json::JsonRecord>(sameAsB))));
    EXPECT_EQ(list.Count(), 3);
    std::vector<std::string> types;
    for (const JsonObject& object : list.Objects()) {
        types.push_back(Jsonable::TypeNameOf(object));
    }
    EXPECT_EQ(types, (std::vector<std::string>{"NonPlayerCharacter.PatientData",
                                               "NonPlayerCharacter.PatientData", "System.String"}));
    // Three entries are left, so the valid indexes are 0 to 2.
    EXPECT_THROW((void)list.Item(3), std::out_of_range);
    EXPECT_THROW(list.RemoveAt(-1), std::out_of_range);
    // Removing the first entry moves the others down, which puts c at index 0.
    list.RemoveAt(0);
    EXPECT_EQ(list.Item(0).As<PatientData>(), c);
}

// Claims the saved name of Treatment. If both were accepted, the name in a saved text could no
// longer tell which type to build.
struct Impostor : Json::JsonRecord {
    static constexpr std::string_view FullTypeName = "QueloHospitalMobile.Processes.Treatment";
    void ToJson(nlohmann::ordered_json&) const {}
    void FromJson(const nlohmann::ordered_json&) {}
};

TEST_F(JsonableTest, RegistryRefusesASecondTypeUnderATakenName) {
    // Depends on the fixture having registered Treatment first, since the refusal goes to
    // whichever type comes second. Registering Treatment again is no conflict.
    EXPECT_THROW(Json::JsonableTypes::Register<Impostor>(), JsonException);
    EXPECT_NO_THROW(Json::JsonableTypes::Register<Treatment>());
}

}  // namespace

// Records described for the engine's serialiser hold wrappers as plain fields.
#include "engine/json/JsonSerializer.h"
#include "foundation/json/JsonableFields.h"

namespace {

// Lists its fields in Describe, and these are what gets written: mood appears in the expected text
// although the inherited ToJson knows nothing of it. The base's identifier has to be listed here
// as well.
struct DescribedPatient : TestRecords::NPCData {
    static constexpr std::string_view FullTypeName = "NonPlayerCharacter.NurseData";
    float mood = 0.1f;
    static void Describe(Engine::JsonFields<DescribedPatient>& f) {
        f.Field("identifier", &DescribedPatient::identifier).Field("mood", &DescribedPatient::mood);
    }
};

struct DescribedSlot : Json::JsonRecord {
    static constexpr std::string_view FullTypeName = "Tests.DescribedSlot";
    int index = 0;
    Json::Jsonable npc{std::string()};
    // Throws unless npc holds a text or a record derived from NPCData. The plain field description
    // cannot state this limit, so it is attached below as a step that runs once the fields are
    // read.
    void CheckKinds() { npc.RequireKind<std::string, TestRecords::NPCData>(); }
    static void Describe(Engine::JsonFields<DescribedSlot>& f) {
        f.Field("index", &DescribedSlot::index)
            .Field("npc", &DescribedSlot::npc)
            .AfterRead(&DescribedSlot::CheckKinds);
    }
};

// Not a record and without a type name. It is the outermost object given to the serialiser, so it
// is written directly and not as a type and content pair.
struct Holder {
    Json::JsonableList json;
    static void Describe(Engine::JsonFields<Holder>& f) { f.Field("json", &Holder::json); }
};

// Uses no fixture, so it has to register the shared records itself, along with its own two, before
// writing.
TEST(JsonableFields, DescribedRecordsRoundTripThroughTheEngineSerialiser) {
    TestRecords::RegisterAll();
    Json::JsonableTypes::Register<DescribedPatient>();
    Json::JsonableTypes::Register<DescribedSlot>();
    auto nurse = std::make_shared<DescribedPatient>();
    nurse->identifier = "n-1";
    auto slot = std::make_shared<DescribedSlot>();
    slot->index = 2;
    slot->npc = Json::Jsonable(nurse);
    Holder holder;
    holder.json.Add(slot);

    const std::string text = Engine::JsonSerializer::ToJson(holder);
    // Quotes are escaped once more at each wrapper: the slot's members carry one backslash, and
    // the nurse's, one wrapper deeper, carry three. The float 0.1f is written as 0.1, without the
    // extra digits of its double value.
    EXPECT_EQ(
        text,
        R"({"json":{"jsonItems":[{"type":"Tests.DescribedSlot","content":"{\"index\":2,\"npc\":{\"type\":\"NonPlayerCharacter.NurseData\",\"content\":\"{\\\"identifier\\\":\\\"n-1\\\",\\\"mood\\\":0.1}\"}}"}]}})");
    const Holder back = Engine::JsonSerializer::FromJson<Holder>(text);
    const auto backSlot = back.json.GetItem<DescribedSlot>();
    ASSERT_NE(backSlot, nullptr);
    EXPECT_EQ(backSlot->index, 2);
    const auto backNurse = backSlot->npc.As<DescribedPatient>();
    ASSERT_NE(backNurse, nullptr);
    EXPECT_EQ(backNurse->identifier, "n-1");
    EXPECT_FLOAT_EQ(backNurse->mood, 0.1f);

    // The after-read hook refuses a process on a place.
    slot->npc = Json::Jsonable(std::make_shared<TestRecords::Training>());
    const std::string wrong = Engine::JsonSerializer::ToJson(holder);
    try {
        (void)Engine::JsonSerializer::FromJson<Holder>(wrong);
        ADD_FAILURE() << "expected a failure";
    } catch (const Json::JsonException& e) {
        // The serialiser puts the path of the field being read in front of the message, and the
        // exception can still be caught as a JsonException.
        EXPECT_STREQ(
            e.what(),
            "JSON.json: The type 'QueloHospitalMobile.Processes.Training' is not allowed here!");
    }
}

}  // namespace
