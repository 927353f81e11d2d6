#include "TowerFixture.h"
#include "support/TestPaths.h"

#include "characters/Doctor.h"
#include "engine/log/LogCapture.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataException.h"
#include "hospital/data/TowerJson.h"
#include "hospital/data/TowerText.h"
#include "hospital/processes/Recovery.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

namespace {

using namespace NonPlayerCharacter;
using namespace QueloHospitalMobile::Hospital::Data;
using QueloTest::FailureOf;

class TowerDataTest : public QueloTest::TowerTest {
protected:
    // A tower: floor 1 with a finished practice (a doctor and a patient) on the right, floor 2
    // with a break room on the left, both in the further-rooms list; one doctor queued.
    std::unique_ptr<HospitalData> Build() {
        auto data = std::make_unique<HospitalData>();
        data->Lobby()->SetId("lobby", "center", -1);
        data->Roof()->SetId("roof", "center", -1);
        auto& first = data->GenerateLevel();
        first.SetRight("general_medical_practice");
        first.Right()->InitializeBuild(60);
        first.Right()->BuildEnd();
        first.Right()->SetBuildFinished();
        first.Right()->Holder().Add(Doctor());
        first.Right()->Holder().Add(Patient());
        auto& second = data->GenerateLevel();
        second.SetLeft("break");
        data->Lobby()->Holder().Add(Patient());
        for (const auto& level : data->Levels()) {
            for (const auto& room : {level->Left(), level->Right()}) {
                if (!room->IsEmpty()) {
                    room->SetLevel(level->Index());
                    data->AddRoom(room);
                }
            }
        }
        data->Waitingqueue()->Add(Doctor());
        return data;
    }
};

TEST_F(TowerDataTest, FloorsAndSides) {
    HospitalData data;
    EXPECT_EQ(data.Current(), nullptr);
    std::vector<int> created;
    auto listen =
        data.CreatedLevel.Add([&](HospitalDataLevel& level) { created.push_back(level.Index()); });
    for (int i = 0; i < 3; ++i) {
        data.GenerateLevel();
    }
    EXPECT_EQ(created, (std::vector<int>{1, 2, 3}));
    const HospitalDataLevel* fourth = &data.GenerateLevel();
    EXPECT_EQ(fourth, data.Current().get());
    EXPECT_EQ(data.Current()->Index(), 4);

    int changes = 0;
    auto counted = data.Changed.Add([&] { ++changes; });
    auto& second = *data.Levels()[1];
    std::vector<std::string> seen;
    auto resets = second.OnResetLeft.Add([&](HospitalDataRoom& room) {
        seen.push_back("reset:" + room.Side() + ":" + std::to_string(room.UniqueId()));
    });
    second.SetLeft("");
    EXPECT_EQ(seen, (std::vector<std::string>{"reset:left:6"}));
    EXPECT_EQ(changes, 1);  // from the record's own change only
    EXPECT_TRUE(second.Left()->IsEmpty());

    auto& third = *data.Levels()[2];
    third.SetRight("break");
    EXPECT_EQ(third.Right()->UniqueId(), 7);
    changes = 0;
    third.SetRight("break");  // the same kind again is allowed
    EXPECT_EQ(changes, 2);    // the record's change and the placement
    EXPECT_EQ(FailureOf([&] { third.SetRight("observation"); }),
              "Right room already exists! Level: 3");
    EXPECT_EQ(third.Right()->RoomId(), "break");

    data.Levels()[0]->SetLeft("break");
    data.Levels()[0]->SetRight("break");
    data.Lobby()->SetId("lobby", "center", -1);
    const struct {
        const char* id;
        int count;
    } counts[] = {{"break", 3}, {"lobby", 0}, {"observation", 0}, {"", 5}};
    for (const auto& c : counts) {
        EXPECT_EQ(data.Count(c.id), c.count) << c.id;
    }

    changes = 0;
    data.AddRoom(third.Right());
    data.AddRoom(third.Right());
    EXPECT_EQ(data.Rooms().size(), 1u);
    EXPECT_EQ(changes, 2);

    // Swapped records keep their relay: the relay follows records, not sides.
    auto moved = third.Right();
    third.OverrideRoom("right", data.Levels()[0]->Left());
    data.Levels()[0]->OverrideRoom("left", moved);
    third.OverrideRoom("centre", nullptr);
    changes = 0;
    moved->FireChanged();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(data.Levels()[0]->Left(), moved);
}

TEST_F(TowerDataTest, WrittenAndReadBack) {
    auto data = Build();
    const std::string text = data->ToText();
    const auto read = HospitalData::FromText(text);
    EXPECT_EQ(read->ToText(), text);
    ASSERT_EQ(read->Levels().size(), 2u);
    EXPECT_EQ(read->Levels()[0]->Right()->RoomId(), "general_medical_practice");
    EXPECT_EQ(read->Levels()[0]->Right()->Holder().Slots().Count(), 2);
    EXPECT_TRUE(read->Levels()[0]->Right()->Unlocked());
    // The further rooms are copies of their own with the floors' identifiers.
    ASSERT_EQ(read->Rooms().size(), 2u);
    EXPECT_NE(read->Rooms()[0], read->Levels()[0]->Right());
    EXPECT_EQ(read->Rooms()[0]->Identifier(), read->Levels()[0]->Right()->Identifier());
    EXPECT_EQ(read->Rooms()[1]->Identifier(), read->Levels()[1]->Left()->Identifier());
    EXPECT_EQ(read->Waitingqueue()->Count(), 1);
    EXPECT_TRUE(read->Waitingqueue()->Show());
    EXPECT_EQ(read->Lobby()->Holder().Slots().Count(), 1);

    // A loaded room relays its occupancy as soon as the tower listens to it.
    HospitalData& live = *read;
    live.ListenTo(*live.Lobby());
    for (const auto& level : live.Levels()) {
        live.ListenTo(*level);
    }
    live.ListenTo(*live.Levels()[0]);  // twice: still one relay
    int changes = 0;
    auto counted = live.Changed.Add([&] { ++changes; });
    live.Levels()[0]->Right()->Holder().Add(Patient());  // its patient place is taken: no place
    auto doctor = live.Levels()[0]->Right()->Holder().Slots().First<DoctorData>();
    doctor->FireChanged();
    live.Lobby()->Holder().Add(Doctor());
    EXPECT_EQ(changes, 2);
}

TEST_F(TowerDataTest, ReadingOverTheLiveModelOnlyWhenAllOfItReads) {
    auto data = Build();
    const std::string before = data->ToText();
    int changes = 0;
    auto counted = data->Changed.Add([&] { ++changes; });
    const std::string damaged =
        std::string(before).replace(before.find("\"show\":true"), 11, "\"show\":1");
    EXPECT_THROW(data->ReadText(damaged), HospitalDataException);
    EXPECT_EQ(data->ToText(), before);

    auto other = Build();
    const std::string replacement = other->ToText();
    data->ReadText(replacement);
    EXPECT_EQ(data->ToText(), replacement);
    EXPECT_EQ(changes, 0);
    data->FireChanged();  // its own subscribers stay
    EXPECT_EQ(changes, 1);
}

TEST_F(TowerDataTest, DamagedTextsFailNamingTheirPath) {
    auto data = Build();
    const std::string good = data->ToText();
    auto json = nlohmann::ordered_json::parse(good);
    const auto level = [&](const std::function<void(nlohmann::ordered_json&)>& change) {
        auto copy = json;
        auto content = nlohmann::ordered_json::parse(
            copy["levels"]["jsonItems"][0]["content"].get<std::string>());
        change(content);
        copy["levels"]["jsonItems"][0]["content"] = content.dump();
        return copy.dump();
    };
    const auto slot = [&](const std::function<void(nlohmann::ordered_json&)>& change) {
        return level([&](nlohmann::ordered_json& floor) {
            auto& entry = floor["right"]["holder"]["slots"]["json"]["jsonItems"][0];
            auto content = nlohmann::ordered_json::parse(entry["content"].get<std::string>());
            change(content);
            entry["content"] = content.dump();
        });
    };
    const auto queued = [&](const char* type) {
        auto copy = json;
        copy["waitingqueue"]["json"]["jsonItems"][0]["type"] = type;
        return copy.dump();
    };
    std::string deep = "[]";
    for (int i = 0; i < 100; ++i) {
        deep = "[" + deep + "]";
    }
    // A record nested inside itself, past the wrapper's depth limit.
    std::string nested =
        R"({"index":0,"isEmpty":true,"npc":{"type":"System.String","content":""}})";
    for (int i = 0; i < 10; ++i) {
        nlohmann::ordered_json wrapper = {
            {"index", 0},
            {"isEmpty", false},
            {"npc", {{"type", "QueloHospitalMobile.Hospital.Slots.Slot"}, {"content", nested}}}};
        nested = wrapper.dump();
    }
    const struct {
        std::string text;
        std::string path;
    } cases[] = {
        {"not json", "(top)"},
        {"[1]", "(top)"},
        {std::string(good).replace(good.find("\"roomId\":\"lobby\""), 16, "\"roomId\":7"),
         "lobby.roomId: expected a string"},
        {std::string(good).replace(good.find("QueloHospitalMobile.Hospital.Data.HospitalDataLevel"),
                                   51, "QueloHospitalMobile.Hospital.Data.HospitalDataLevel2"),
         "levels.jsonItems[0].type: expected "
         "'QueloHospitalMobile.Hospital.Data.HospitalDataLevel'"},
        {level([](auto& floor) { floor["index"] = true; }),
         "levels.jsonItems[0].content.index: expected a 32-bit integer"},
        {level([](auto& floor) { floor.erase("left"); }), "levels.jsonItems[0].content.left:"},
        {level([&](auto& floor) { floor["right"]["holder"]["slots"]["size"] = 1e12; }),
         "levels.jsonItems[0].content.right.holder.slots.size:"},
        {slot([](auto& place) { place["npc"]["type"] = "NonPlayerCharacter.Ghost"; }),
         "levels.jsonItems[0].content.right.holder.slots.json.jsonItems[0].content.npc: Unable "
         "to find the type 'NonPlayerCharacter.Ghost'!"},
        {slot([](auto& place) {
             place["npc"] = {{"type", "System.Int32"}, {"content", "5"}};
         }),
         "levels.jsonItems[0].content.right.holder.slots.json.jsonItems[0].content.npc: the "
         "place holds no character record"},
        {slot([](auto& place) { place["npc"]["content"] = "{\"identifier\":\"x\"}"; }),
         "levels.jsonItems[0].content.right.holder.slots.json.jsonItems[0].content.npc: "},
        {slot([&](auto& place) { place["npc"]["content"] = deep; }), "nested too deeply"},
        {slot([&](auto& place) {
             place["npc"] = {{"type", "QueloHospitalMobile.Hospital.Slots.Slot"},
                             {"content", nested}};
         }),
         "nested too deeply"},
        {std::string(good).replace(good.find("\"show\":true"), 11, "\"show\":1"),
         "waitingqueue.show: expected a boolean"},
        {queued("System.Boolean"), "waitingqueue.json.jsonItems[0]: "},
        {queued("QueloHospitalMobile.Hospital.Slots.Slot"),
         "waitingqueue.json.jsonItems[0]: the queue holds no character record"},
    };
    for (const auto& c : cases) {
        const std::string message = FailureOf([&] { (void)HospitalData::FromText(c.text); });
        EXPECT_NE(message.find(c.path), std::string::npos) << c.path << "\n  got: " << message;
    }
}

// The tower's text is written in one pass; it must be, byte for byte, the dump of its document
// with every content text dumped and escaped inside its entry: for the saved towers of the
// fixtures, the starting tower and a tower whose texts need escaping at every depth.
TEST_F(TowerDataTest, TextIsTheDumpOfItsDocument) {
    const auto same = [](const HospitalData& data, const std::string& what) {
        EXPECT_EQ(data.ToText(), TowerJson::Dump(data.ToJson())) << what;
    };
    for (const char* file :
         {"starting_tower.json", "hundred_floors.json", "room_being_built.json"}) {
        std::ifstream in(QueloTest::TestDataDir() / "hospital" / file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        std::stringstream text;
        text << in.rdbuf();
        const auto read = HospitalData::FromText(text.str());
        same(*read, file);
        EXPECT_EQ(read->ToText(), text.str()) << file;  // the fixtures were written by the game
    }
    same(*CreateInitialHospital(), "starting tower");

    auto data = Build();
    auto& practice = *data->Levels()[0]->Right();
    // A quote, a backslash, control characters, DEL, UTF-8, broken UTF-8 (replaced) and a
    // slash, in rooms at the top, in a floor's content and in the further-rooms list.
    practice.SetSideField("say \"hi\" \\ there\n\t\x01\x1f\x7f é € right\\/");
    practice.SetProducer(std::string("cut \xe2\x82 short \xff\xfe\"") + '\0' + "end");
    data->Lobby()->SetSideField("\"\\\"");
    same(*data, "escaped texts");
}

// A save takes the tower's text snapshot on the main thread and writes the text on the writer
// thread while the game goes on: the text must be, byte for byte, what ToText gave when the
// snapshot was taken, whatever the tower did since.
TEST_F(TowerDataTest, ATextSnapshotWritesTheTextOfItsMomentOnAnotherThread) {
    std::vector<std::pair<std::string, std::unique_ptr<HospitalData>>> towers;
    for (const char* file :
         {"starting_tower.json", "hundred_floors.json", "damaged_characters.json"}) {
        std::ifstream in(QueloTest::TestDataDir() / "hospital" / file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        std::stringstream text;
        text << in.rdbuf();
        towers.emplace_back(file, HospitalData::FromText(text.str()));
    }
    towers.emplace_back("new starting tower", CreateInitialHospital());
    towers.emplace_back("no floors", std::make_unique<HospitalData>());
    // The floors and the list of rooms name the same records, which the snapshot records once:
    // also a listed room on no floor, the lobby listed, one record on two floors and a floor's
    // room the list lacks.
    auto shared = Build();
    shared->AddRoom(std::make_shared<HospitalDataRoom>());
    shared->AddRoom(shared->Lobby());
    shared->GenerateLevel().OverrideRoom("left", shared->Levels()[0]->Right());
    shared->GenerateLevel().SetRight("break");
    shared->Levels().back()->Right()->Holder().Add(Doctor());
    towers.emplace_back("rooms shared unusually", std::move(shared));
    towers.emplace_back("escaped texts", Build());
    auto& practice = *towers.back().second->Levels()[0]->Right();
    practice.SetSideField("say \"hi\" \\ there\n\t\x01\x7f é € right\\/");
    practice.SetProducer(std::string("cut \xe2\x82 short \xff\"") + '\0' + "end");

    for (auto& [what, data] : towers) {
        const std::string before = data->ToText();
        const TowerTextSnapshot snapshot = data->TakeTextSnapshot();
        // What a frame may do before the writer gets to it: a new patient in the lobby, a room
        // and a character changed, a floor more.
        auto patient = Patient();
        data->Lobby()->Holder().Add(patient);
        data->Lobby()->SetSideField("moved");
        patient->SetSkin("Female_2");
        data->GenerateLevel().SetLeft("break");
        ASSERT_NE(data->ToText(), before) << what;

        std::string written;
        std::thread writer([&] { written = snapshot.Text(); });
        writer.join();
        EXPECT_EQ(written, before) << what;
        EXPECT_EQ(snapshot.Text(), before) << what << ": a second text of the same snapshot";
        EXPECT_EQ(data->TakeTextSnapshot().Text(), data->ToText()) << what;
    }
}

// The preferences' mirror of the tower is its text as a JSON string, written from the rooms as
// they were last written at that depth: byte for byte the dump of the text as a string, whether
// it is written before or after the text, again, and after a room and a character changed.
TEST_F(TowerDataTest, ASnapshotsEncodedTextIsItsTextAsAJsonString) {
    std::vector<std::pair<std::string, std::unique_ptr<HospitalData>>> towers;
    for (const char* file : {"starting_tower.json", "hundred_floors.json"}) {
        std::ifstream in(QueloTest::TestDataDir() / "hospital" / file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        std::stringstream text;
        text << in.rdbuf();
        towers.emplace_back(file, HospitalData::FromText(text.str()));
    }
    towers.emplace_back("no floors", std::make_unique<HospitalData>());
    towers.emplace_back("escaped texts", Build());
    auto& practice = *towers.back().second->Levels()[0]->Right();
    practice.SetSideField("say \"hi\" \\ there\n\t\x01\x7f é € right\\/");
    practice.SetProducer(std::string("cut \xe2\x82 short \xff\"") + '\0' + "end");
    towers.back().second->Lobby()->Holder().Add(Patient());

    const auto asString = [](const std::string& text) {
        return TowerJson::Dump(nlohmann::ordered_json(text));
    };
    for (auto& [what, data] : towers) {
        SCOPED_TRACE(what);
        const auto first = data->TakeTextSnapshot();
        const std::string encodedFirst = first.EncodedText();  // before any text of it
        EXPECT_EQ(encodedFirst, asString(first.Text()));
        EXPECT_EQ(first.EncodedText(), encodedFirst) << "again, from the rooms written there";
        EXPECT_EQ(first.Text(), data->ToText());

        // A room and a character changed: their rooms are written anew at both depths.
        data->Lobby()->SetSideField("moved \"on\"");
        if (!data->Levels().empty()) {
            data->Levels()[0]->Right()->SetSideField("changed \\ too");
        }
        for (const auto& room : data->Rooms()) {
            if (auto doctor = room->Holder().Slots().First<DoctorData>()) {
                doctor->SetSkin("Male_2");
                break;
            }
        }
        const auto second = data->TakeTextSnapshot();
        const std::string text = second.Text();
        EXPECT_EQ(text, data->ToText());
        EXPECT_NE(second.EncodedText(), encodedFirst);
        EXPECT_EQ(second.EncodedText(), asString(text));
        EXPECT_EQ(first.EncodedText(), encodedFirst) << "an older snapshot still gives its own";
    }
}

// Any document written into the tower's text, at the top or nested in one, two or three content
// texts, is what dumping it and then each text around it gives, written now or recorded and
// written later.
TEST(TowerTextWriter, DocumentsAtEveryDepthAreTheirNestedDumps) {
    const std::vector<nlohmann::ordered_json> documents = {
        nlohmann::ordered_json::parse(
            R"([0.1, 1.5, -0.0, 1e300, 2.5e-8, 100.0, 18446744073709551615, -9223372036854775808,
                null, true, false, [], {}, "", "é\u007f\u0001\n", {"a\"b\\c": [{"x": "{\"y\":1}"}]}])"),
        nlohmann::ordered_json(std::string("broken \xc3 \xff\"") + '\0'),
        // Longer than one and two bytes of a recorded text's length.
        nlohmann::ordered_json({{"long", std::string(200, 'a') + "\"" + std::string(20000, 'b')}}),
        nlohmann::ordered_json(std::numeric_limits<double>::quiet_NaN()),
    };
    for (const auto& document : documents) {
        std::string expected = TowerJson::Dump(document);
        for (int depth = 0; depth < 4; ++depth) {
            const auto write = [&](TowerJson::TextWriter& out) {
                out.OpenArray();
                for (int i = 0; i < depth; ++i) {
                    out.BeginText();
                }
                out.Document(document);
                for (int i = 0; i < depth; ++i) {
                    out.EndText();
                }
                out.Close();
            };
            TowerJson::TextWriter out;
            write(out);
            EXPECT_EQ(out.Take(), "[" + expected + "]") << depth << ": " << expected;
            TowerJson::TextWriter recording(Engine::JsonTextWriter::Recording{}, 0, 0);
            write(recording);
            TowerJson::TextWriter later;
            recording.TakeTape().WriteTo(later);
            EXPECT_EQ(later.Take(), "[" + expected + "]") << depth << " (recorded): " << expected;
            expected = TowerJson::Dump(nlohmann::ordered_json(expected));
        }
    }
}

// A recorded stretch of calls given again is written as the calls themselves would be, at any
// depth of content texts and with or without a comma before it, also when the stretch holds a
// repeat of its own or is not one value.
TEST(TowerTextWriter, ARepeatedStretchIsWrittenAsItsCallsAre) {
    const auto document = nlohmann::ordered_json::parse(R"({"a\"b":["x\\y", 1, 0.5, null]})");
    const auto stretch = [&](TowerJson::TextWriter& out) {
        out.Entry("kind", [&] { out.Document(document); });
    };
    const auto write = [&](TowerJson::TextWriter& out, const auto& again) {
        out.OpenArray();
        const std::size_t begin = out.RecordedCalls();
        stretch(out);
        const std::size_t end = out.RecordedCalls();
        out.BeginText();
        again(begin, end, [&] { stretch(out); });
        out.EndText();
        const std::size_t outerBegin = out.RecordedCalls();
        out.BeginText();
        out.BeginText();
        again(begin, end, [&] { stretch(out); });
        out.EndText();
        out.EndText();
        const std::size_t outerEnd = out.RecordedCalls();
        out.BeginText();
        again(outerBegin, outerEnd, [&] {
            out.BeginText();
            out.BeginText();
            stretch(out);
            out.EndText();
            out.EndText();
        });
        out.EndText();
        // At the depth it was written at: after a comma it did not have, and without the
        // comma it had.
        again(begin, end, [&] { stretch(out); });
        const std::size_t withCommaBegin = out.RecordedCalls();
        stretch(out);
        const std::size_t withCommaEnd = out.RecordedCalls();
        out.OpenArray();
        again(withCommaBegin, withCommaEnd, [&] { stretch(out); });
        out.Close();
        // Stretches that are not one value: members, and two values.
        out.OpenObject();
        const std::size_t membersBegin = out.RecordedCalls();
        const auto members = [&] {
            out.Key("k");
            out.Value(1);
            out.Key("m");
            out.Value("x\"y");
        };
        members();
        const std::size_t membersEnd = out.RecordedCalls();
        out.Close();
        out.OpenObject();
        out.Key("first");
        out.Null();
        again(membersBegin, membersEnd, members);
        out.Close();
        const std::size_t valuesBegin = out.RecordedCalls();
        const auto values = [&] {
            out.OpenArray();
            out.Close();
            out.Value(true);
        };
        values();
        const std::size_t valuesEnd = out.RecordedCalls();
        out.OpenArray();
        again(valuesBegin, valuesEnd, values);
        out.Close();
        // A recorded member name and its value share a step, but not across a stretch's ends:
        // a stretch that is the value of a member named before it, and one that is a member's
        // name whose value follows it.
        out.OpenObject();
        out.Key("named");
        const std::size_t valueBegin = out.RecordedCalls();
        out.Value(7);
        const std::size_t valueEnd = out.RecordedCalls();
        out.Key("again");
        again(valueBegin, valueEnd, [&] { out.Value(7); });
        const std::size_t nameBegin = out.RecordedCalls();
        out.Key("last");
        const std::size_t nameEnd = out.RecordedCalls();
        out.Value(8);
        again(nameBegin, nameEnd, [&] { out.Key("last"); });
        out.Value(9);
        out.Close();
        out.Close();
    };
    TowerJson::TextWriter direct;
    write(direct, [](std::size_t, std::size_t, const auto& calls) { calls(); });
    TowerJson::TextWriter recording(Engine::JsonTextWriter::Recording{}, 0, 0);
    write(recording,
          [&](std::size_t begin, std::size_t end, const auto&) { recording.Repeat(begin, end); });
    const auto tape = recording.TakeTape();
    TowerJson::TextWriter later;
    tape.WriteTo(later);
    const std::string expected = direct.Take();
    EXPECT_EQ(later.Take(), expected);
    TowerJson::TextWriter again;
    tape.WriteTo(again);
    EXPECT_EQ(again.Take(), expected) << "written a second time";

    TowerJson::TextWriter plain;
    EXPECT_THROW(plain.Repeat(0, 0), std::logic_error);
    TowerJson::TextWriter short_(Engine::JsonTextWriter::Recording{}, 0, 0);
    short_.OpenArray();
    EXPECT_THROW(short_.Repeat(0, 2), std::logic_error);
    EXPECT_THROW(short_.Repeat(1, 0), std::logic_error);
}

TEST_F(TowerDataTest, DoubtfulValuesAreReadWithWarningsAndNothingIsLost) {
    auto data = Build();
    auto json = data->ToJson();
    auto floor =
        nlohmann::ordered_json::parse(json["levels"]["jsonItems"][0]["content"].get<std::string>());
    auto& room = floor["right"];
    room["startTime"] = "yesterday";
    room["endTime"] = "soon";
    room["restEndTime"] = "never";
    auto& slots = room["holder"]["slots"];
    slots["size"] = 9;           // more than the places read
    slots["originalSize"] = -5;  // below −1
    auto& places = slots["json"]["jsonItems"];
    places.push_back(places[0]);  // the same place, with the same character, twice
    json["levels"]["jsonItems"][0]["content"] = floor.dump();

    Engine::LogCapture log;
    const auto read = HospitalData::FromText(json.dump());
    const auto& practice = *read->Levels()[0]->Right();
    const auto& list = practice.Holder().Slots();
    EXPECT_EQ(list.Size(), 3);
    EXPECT_EQ(list.OriginalSize(), -1);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(practice.StartTimeText(), "2026-01-01T10:00:00Z");  // now
    EXPECT_EQ(practice.EndTimeText(), "2026-01-01T10:01:00Z");    // start + duration
    EXPECT_EQ(practice.RestEndTimeText(), "0001-01-01T00:00:00Z");
    for (const char* warning : {"size 9", "originalSize -5", "holds two places",
                                "'yesterday' is no date-time", "'soon'", "'never'"}) {
        EXPECT_TRUE(log.Contains(warning)) << warning;
    }
    // Read again, the mended tower reads without a warning and writes the same text.
    Engine::LogCapture again;
    const auto twice = HospitalData::FromText(read->ToText());
    EXPECT_EQ(twice->ToText(), read->ToText());
    EXPECT_EQ(again.Count(Engine::LogType::Warning), 1u);  // the character in two places stays
}

TEST_F(TowerDataTest, WaitingQueue) {
    auto data = Build();
    auto queue = std::make_shared<WaitingQueueData>();
    std::vector<std::shared_ptr<DoctorData>> doctors;
    int added = 0;
    auto counted = queue->Added.Add([&](NPCData&) { ++added; });
    for (int i = 0; i < 7; ++i) {
        doctors.push_back(Doctor());
        queue->Add(doctors.back());
    }
    queue->Add(doctors.front());
    EXPECT_EQ(added, 7);
    auto stranger = Doctor();

    EXPECT_EQ(queue->GetTransitionIndex(*doctors[0]), -1);  // no break room
    EXPECT_EQ(queue->GetDestinationPoint(*doctors[0]), nullptr);
    const HospitalDataRoom* breakRoom = data->Levels()[1]->Left().get();
    WaitingQueueData::BreakRoom = [&] { return breakRoom; };
    const auto& path =
        *QueloHospitalMobile::Animation::AnimationContainer::Instance().Get("waitingqueue", "left");
    ASSERT_EQ(path.Points().size(), 5u);
    const std::vector<int> places{4, 3, 2, 1, 0, 0, 0};
    for (std::size_t i = 0; i < doctors.size(); ++i) {
        EXPECT_EQ(queue->GetTransitionIndex(*doctors[i]), places[i]) << i;
    }
    EXPECT_EQ(queue->GetTransitionIndex(*stranger), 5);
    EXPECT_EQ(queue->GetDestinationPoint(*stranger), path.Points()[4]);
    EXPECT_EQ(queue->GetDestinationPoint(*doctors[6]), path.Points()[0]);

    std::vector<int> removed;
    auto left =
        queue->Removed.Add([&](NPCData& record) { removed.push_back(record.Identifier()); });
    Doctor::Recovered.Raise(std::type_index(typeid(QueloHospitalMobile::Processes::Recovery)));
    Doctor::Recovered.Raise(std::type_index(typeid(QueloHospitalMobile::Processes::Recovery)));
    EXPECT_EQ(removed, (std::vector<int>{doctors[0]->Identifier(), doctors[1]->Identifier()}));
    EXPECT_EQ(queue->GetTransitionIndex(*doctors[2]), 4);
    EXPECT_EQ(queue->GetTransitionIndex(*doctors[4]), 2);
    queue->Remove(*stranger);  // not queued: nothing
    EXPECT_EQ(removed.size(), 2u);

    // A discarded queue no longer hears recoveries.
    queue.reset();
    Doctor::Recovered.Raise(std::type_index(typeid(QueloHospitalMobile::Processes::Recovery)));

    // Three doctors and, should anything queue one, a patient: all read back in order.
    auto saved = std::make_shared<WaitingQueueData>();
    std::vector<std::shared_ptr<NPCData>> held{doctors[0], doctors[1], doctors[2], Patient()};
    for (const auto& record : held) {
        saved->Add(record);
    }
    const auto read = WaitingQueueData::FromJson(saved->ToJson(), "waitingqueue");
    ASSERT_EQ(read->Count(), 4);
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(read->All()[i]->Identifier(), held[i]->Identifier());
        EXPECT_EQ(read->All()[i]->Type(), held[i]->Type());
    }
    EXPECT_TRUE(read->Show());
    EXPECT_FALSE(WaitingQueueData().Show());
}

TEST_F(TowerDataTest, RoomsADoctorCanSpecialiseIn) {
    auto data = Build();
    data->Levels()[1]->SetRight("investigation");  // the chief doctor's room: left out
    data->GenerateLevel().SetLeft("investive_care_unit");
    data->Levels()[2]->SetRight("pharmacy_01");
    EXPECT_EQ(data->SpecialisationRooms(),
              (std::vector<std::string>{"general_medical_practice", "investive_care_unit"}));
}

TEST_F(TowerDataTest, ProgramWideQueueIsTheBreakRoomsOne) {
    auto data = Build();
    data->Levels()[0]->Right()->SetBreakRoom(data->Waitingqueue());
    EXPECT_EQ(HospitalDataRoom::WaitingQueue(), nullptr);
    data->Levels()[1]->Left()->SetBreakRoom(data->Waitingqueue());
    EXPECT_EQ(HospitalDataRoom::WaitingQueue(), data->Waitingqueue());
    data.reset();
    EXPECT_EQ(HospitalDataRoom::WaitingQueue(), nullptr);  // gone with its tower
}

}  // namespace
