/*
 * Checks the JSON layer from several sides: records written and read through the fields they
 * describe, the wording of read errors, a registry that creates subclasses by name, and the
 * parser's treatment of byte order marks and broken text. Each sample record lists its members in
 * a static Describe function that drives both directions, so one list fixes the names and the
 * output order. Default member values matter, because they tell a member that was read from one
 * that was left alone. The locale test changes the locale of the whole process and puts it back.
 */
#include "engine/json/Json.h"
#include "engine/json/JsonException.h"
#include "engine/json/JsonMath.h"
#include "engine/json/JsonSerializer.h"
#include "engine/json/JsonTypeRegistry.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::JsonException;
using Engine::JsonFields;
using Engine::JsonSerializer;

// Travels as its number: Large is written as 1, and a 2 in the text is read as Huge.
enum class Kind { Small = 0, Large = 1, Huge = 2 };

// The defaults show up in the tests wherever a member is absent from the text: {"amount":2} must
// leave id at "none".
struct Reward {
    std::string id = "none";
    int amount = 5;
    static void Describe(JsonFields<Reward>& f) {
        // Field returns an object that takes the next call, and the order of the calls is the
        // order of the output.
        f.Field("id", &Reward::id).Field("amount", &Reward::amount);
    }
};

// Combines plain values, an enum, a 64-bit integer, a nested record, lists and a vector. Its
// defaults are part of the expected results: changing one also means changing the compact text in
// the first test or the table in ReadingRules.
struct Offer {
    std::string name = "default";
    int count = 3;
    float price = 1.5f;
    double weight = 0.25;
    bool active = true;
    Kind kind = Kind::Large;
    std::int64_t playerId = 0;
    Reward main;
    std::vector<Reward> extras;
    std::vector<std::string> tags;
    std::vector<int> levels;
    Engine::Vector3 position;

    static void Describe(JsonFields<Offer>& f) {
        f.Field("name", &Offer::name)
            .Field("count", &Offer::count)
            .Field("price", &Offer::price)
            .Field("weight", &Offer::weight)
            .Field("active", &Offer::active)
            .Field("kind", &Offer::kind)
            .Field("playerId", &Offer::playerId)
            .Field("main", &Offer::main)
            .Field("extras", &Offer::extras)
            .Field("tags", &Offer::tags)
            .Field("levels", &Offer::levels)
            .Field("position", &Offer::position);
    }
};

// Keeps a map-like pair of lists in step with a total, through the hooks.
struct Ledger {
    std::vector<int> entries;
    int total = 0;   // not serialised: rebuilt after reading
    int writes = 0;  // counts before-write hook calls
    void OnBeforeWrite() { ++writes; }
    // Sums from zero instead of adding to the old total, so a repeated read does not count entries
    // twice.
    void OnAfterRead() {
        total = 0;
        for (int e : entries) {
            total += e;
        }
    }
    // total and writes are not listed and so stay out of the text. The hooks are registered here
    // as well; without AfterRead, a record that was read would keep total at 0.
    static void Describe(JsonFields<Ledger>& f) {
        f.Field("entries", &Ledger::entries)
            .BeforeWrite(&Ledger::OnBeforeWrite)
            .AfterRead(&Ledger::OnAfterRead);
    }
};

TEST(JsonSerializer, WritesFieldsInDeclaredOrderCompactAndIndented) {
    Offer o;
    o.extras = {{"a", 1}};
    o.tags = {"x"};
    o.levels = {1, 2};
    // As a double this float is about 0.100000001. Getting 0.1 in the text shows that it is
    // formatted as a float and not widened first.
    o.price = 0.1f;
    EXPECT_EQ(JsonSerializer::ToJson(o),
              R"({"name":"default","count":3,"price":0.1,"weight":0.25,"active":true,"kind":1,)"
              R"("playerId":0,"main":{"id":"none","amount":5},"extras":[{"id":"a","amount":1}],)"
              R"("tags":["x"],"levels":[1,2],"position":{"x":0.0,"y":0.0,"z":0.0}})");
    const std::string pretty = JsonSerializer::ToJson(Reward{}, true);
    EXPECT_EQ(pretty, "{\n    \"id\": \"none\",\n    \"amount\": 5\n}");
}

struct Measure {
    float value = 0.0f;
    static void Describe(JsonFields<Measure>& f) { f.Field("v", &Measure::value); }
};

TEST(JsonSerializer, FloatsUseShortestRoundTripTextWhateverTheLocale) {
    // A comma-decimal locale must not leak into the text (where the system has one).
    const char* old = std::setlocale(LC_ALL, nullptr);
    // The next setlocale call may overwrite the text behind the returned pointer, so the name is
    // copied before the switch.
    const std::string saved = old != nullptr ? old : "C";
    // The result is not checked: where this locale is not installed the call changes nothing, and
    // the cases run under the old one.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // Each text has just enough digits to give the same float back: 1/3 needs 0.33333334, while
    // 0.3 is enough for 0.3f. Whole values keep a .0, which marks them as floats.
    const std::vector<std::pair<float, std::string>> cases = {
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {123456.79f, "123456.79"},
        {1e-7f, "1e-07"},
        {3.0f, "3.0"},
        {-2.5f, "-2.5"},
        {16777216.0f, "16777216.0"},
        {0.3f, "0.3"},
    };
    for (const auto& [value, text] : cases) {
        const std::string json = JsonSerializer::ToJson(Measure{value});
        EXPECT_EQ(json, "{\"v\":" + text + "}");
        EXPECT_EQ(JsonSerializer::FromJson<Measure>(json).value, value) << json;
    }
    // Stands before the locale is restored, so reading a decimal point is tried under the comma
    // locale too.
    EXPECT_EQ(JsonSerializer::FromJson<Measure>(R"({"v":2.75})").value, 2.75f);
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(JsonSerializer, ReadingRules) {
    struct Case {
        const char* name;
        const char* text;
        std::string expectName;
        int expectCount;
        std::size_t expectExtras;
    };
    // A case that must leave a member alone expects its default: "default", 3 or 0. The count 4.0
    // is taken as 4 because it has no fraction; 3.5 is an error in the next test. A null among the
    // extras still takes a place, which makes three elements.
    const std::vector<Case> cases = {
        {"missing members keep defaults", R"({})", "default", 3, 0},
        {"unknown members are ignored", R"({"bogus":[1,{"x":2}],"count":9})", "default", 9, 0},
        {"names match exactly", R"({"Name":"upper","COUNT":7})", "default", 3, 0},
        {"null keeps the default", R"({"name":null,"count":null})", "default", 3, 0},
        {"integral float fits an int", R"({"count":4.0})", "default", 4, 0},
        {"nested arrays of records", R"({"extras":[{"id":"a"},{"amount":2},null]})", "default", 3,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Offer o = JsonSerializer::FromJson<Offer>(c.text);
        EXPECT_EQ(o.name, c.expectName);
        EXPECT_EQ(o.count, c.expectCount);
        EXPECT_EQ(o.extras.size(), c.expectExtras);
    }
    // main gives only amount and position only y. What is missing keeps the default of the nested
    // record, so id stays "none" and x and z stay 0.
    const Offer nested = JsonSerializer::FromJson<Offer>(
        R"({"extras":[{"id":"a"},{"amount":2}],"main":{"amount":8},"kind":2,"position":{"y":2.5}})");
    EXPECT_EQ(nested.extras[0].id, "a");
    EXPECT_EQ(nested.extras[0].amount, 5);  // element defaults
    EXPECT_EQ(nested.extras[1].id, "none");
    EXPECT_EQ(nested.main.id, "none");
    EXPECT_EQ(nested.main.amount, 8);
    EXPECT_EQ(nested.kind, Kind::Huge);
    EXPECT_EQ(nested.position, Engine::Vector3(0, 2.5f, 0));
}

TEST(JsonSerializer, WrongTypesAndMalformedTextFailWithAClearMessage) {
    struct Case {
        const char* text;
        const char* messagePart;
    };
    // A message starts with the name given to FromJson and follows the path to the value, with a
    // dot for members and brackets for list places. 99999999999 is an integer too large for int
    // and so out of range, whereas 3e9 is parsed as a floating-point number and reported as no
    // integer. 9.3e18 lies just above the 64-bit limit of about 9.22e18, and 1e300 fits a double
    // but not a float.
    const std::vector<Case> cases = {
        {R"({"count":"three"})", "offer.count: expected an integer, found string"},
        {R"({"count":3.5})", "offer.count: expected an integer, found 3.5"},
        {R"({"count":99999999999})", "offer.count: number 99999999999 is out of range"},
        {R"({"count":3e9})", "offer.count: expected an integer, found 3000000000.0"},
        {R"({"playerId":9.3e18})", "offer.playerId: expected an integer"},
        {R"({"price":1e300})", "offer.price: number 1e+300 is out of range"},
        {R"({"name":5})", "offer.name: expected a string, found number"},
        {R"({"active":1})", "offer.active: expected a boolean, found number"},
        {R"({"tags":"x"})", "offer.tags: expected an array, found string"},
        {R"({"levels":[1,"2"]})", "offer.levels[1]: expected an integer, found string"},
        {R"({"extras":[{"amount":[]}]})",
         "offer.extras[0].amount: expected an integer, found array"},
        {R"({"main":[]})", "offer.main: expected an object, found array"},
        {R"([1,2])", "offer: expected an object, found array"},
        {R"({"name":"x",})", "offer: malformed JSON"},
        {"", "offer: malformed JSON"},
        {R"({"name":"unterminated)", "offer: malformed JSON"},
        {R"({"weight":1e512})", "offer: malformed JSON"},  // beyond double: found by fuzzing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)JsonSerializer::FromJson<Offer>(c.text, "offer");
            // Reached only when the read succeeded; without it, a text wrongly accepted would pass
            // unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const JsonException& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
        }
    }
}

TEST(JsonSerializer, ReadIntoAnExistingRecordChangesOnlyPresentMembers) {
    Offer o;
    o.name = "kept";
    o.count = 42;
    o.tags = {"old"};
    JsonSerializer::FromJsonOverwrite(R"({"count":7,"tags":["new","list"]})", o);
    EXPECT_EQ(o.name, "kept");
    EXPECT_EQ(o.count, 7);
    // A list in the text replaces the old one; nothing is appended to "old".
    EXPECT_EQ(o.tags, (std::vector<std::string>{"new", "list"}));
    // A failing read leaves the record as it was.
    EXPECT_THROW(JsonSerializer::FromJsonOverwrite(R"({"name":"changed","count":"x"})", o),
                 JsonException);
    // name comes before count both in the text and in Describe, so a read straight into the record
    // would have changed it before count failed.
    EXPECT_EQ(o.name, "kept");
}

TEST(JsonSerializer, HooksRunAroundWriteAndRead) {
    Ledger l;
    l.entries = {1, 2, 3};
    const std::string text = JsonSerializer::ToJson(l);
    EXPECT_EQ(text, R"({"entries":[1,2,3]})");
    // l is not const here, so the hook ran on the object itself and the counter moved.
    EXPECT_EQ(l.writes, 1);
    const Ledger& constRef = l;
    (void)JsonSerializer::ToJson(constRef);  // runs the hook on a copy
    EXPECT_EQ(l.writes, 1);
    const Ledger back = JsonSerializer::FromJson<Ledger>(text);
    // total is not in the text, so the 6 comes from the after-read hook: 1 + 2 + 3.
    EXPECT_EQ(back.total, 6);
}

TEST(JsonSerializer, RoundTripKeepsEveryField) {
    // Every member gets a value other than its default. A field lost on the way would come back as
    // the default and show up as a difference.
    Offer o;
    o.name = "Ünïcode \"quoted\"";
    o.count = -17;
    o.price = 9.99f;
    o.weight = 1.0 / 3.0;
    o.active = false;
    o.kind = Kind::Small;
    // One more than 2^53, a value a double cannot hold: a detour through floating point would
    // change it.
    o.playerId = 9007199254740993LL;
    o.main = {"m", 2};
    o.extras = {{"e1", 1}, {"e2", 2}};
    o.tags = {"", "b"};
    o.levels = {-1, 0, 170};
    o.position = {1.25f, -3, 0.1f};
    const Offer back = JsonSerializer::FromJson<Offer>(JsonSerializer::ToJson(o, true));
    // Comparing texts covers all described fields at once. The two values most exposed to rounding
    // are also compared directly below.
    EXPECT_EQ(JsonSerializer::ToJson(back), JsonSerializer::ToJson(o));
    EXPECT_EQ(back.playerId, o.playerId);
    EXPECT_EQ(back.weight, o.weight);
}

struct Item {
    // Makes the type polymorphic, which the dynamic_cast in the registry test needs, and lets a
    // derived object be deleted through an Item pointer.
    virtual ~Item() = default;
    int level = 1;
};
struct Medicine : Item {
    std::string quality = "low";
    static void Describe(JsonFields<Medicine>& f) {
        // level is declared in Item, so &Medicine::level is a pointer to a base class member, and
        // Field has to accept that. Booster does not list level, so its fields are duration alone.
        f.Field("level", &Medicine::level).Field("quality", &Medicine::quality);
    }
};
struct Booster : Item {
    float duration = 60.0f;
    static void Describe(JsonFields<Booster>& f) { f.Field("duration", &Booster::duration); }
};
// Derives from Item but is never registered, so that NameOf has a type it must reject.
struct Unlisted : Item {
    static void Describe(JsonFields<Unlisted>&) {}
};

TEST(JsonTypeRegistry, OnlyRegisteredNamesAreMade) {
    Engine::JsonTypeRegistry<Item> registry;
    registry.Register<Medicine>("Medicine");
    registry.Register<Booster>("Booster");
    // A type can have only one name; with two, NameOf would have no single answer.
    EXPECT_THROW(registry.Register<Booster>("Other"), std::logic_error);

    // The text gives quality before level, yet Write puts level first: the order comes from
    // Describe and not from the input.
    auto made = registry.Read("Medicine", Engine::Json::Parse(R"({"quality":"high","level":3})"));
    auto* medicine = dynamic_cast<Medicine*>(made.get());
    ASSERT_NE(medicine, nullptr);
    EXPECT_EQ(medicine->quality, "high");
    EXPECT_EQ(medicine->level, 3);
    EXPECT_EQ(registry.NameOf(*made), "Medicine");
    EXPECT_EQ(Engine::Json::Dump(registry.Write(*made)), R"({"level":3,"quality":"high"})");

    EXPECT_TRUE(registry.Contains("Booster"));
    EXPECT_FALSE(registry.Contains("System.Diagnostics.Process"));
    // A name found in data cannot bring a type into being by itself: Create throws for a name that
    // was not registered.
    EXPECT_THROW((void)registry.Create("System.Diagnostics.Process"), JsonException);
    Unlisted u;
    EXPECT_THROW((void)registry.NameOf(u), JsonException);
}

TEST(Json, ParseSkipsByteOrderMarkAndNamesTheSource) {
    // EF BB BF is the UTF-8 byte order mark; it must be skipped before parsing starts.
    EXPECT_EQ(Engine::Json::Parse("\xEF\xBB\xBF{\"a\":1}")["a"], 1);
    try {
        (void)Engine::Json::Parse("{nope", "Config/Animations");
        ADD_FAILURE();
    } catch (const JsonException& e) {
        // rfind with position 0 looks only at the start, so 0 means the message begins with the
        // source name.
        EXPECT_EQ(std::string(e.what()).rfind("Config/Animations: malformed JSON", 0), 0u)
            << e.what();
    }
}

// A text that does not parse may be a saved record: its error tells where, not what was read.
TEST(Json, ParseErrorsNameThePlaceButNoTokenOfTheText) {
    // The marker sits where parsing fails in different ways: an unterminated string, a bare word
    // as value, a bare word as key, and a string holding a raw control byte.
    for (const char* text : {R"({"gold":"Zq7Marker and more)", R"({"gold":Zq7Marker})",
                             R"({"gold":1, Zq7Marker})", "[\"Zq7Marker\x01\"]"}) {
        SCOPED_TRACE(text);
        try {
            (void)Engine::Json::Parse(text, "Medicines");
            ADD_FAILURE() << "no exception";
        } catch (const JsonException& e) {
            const std::string what = e.what();
            // The expected start ends before the column number, which differs from text to text.
            EXPECT_EQ(what.rfind("Medicines: malformed JSON: parse error at line 1, column ", 0),
                      0u)
                << what;
            // Three letters are enough to find the marker even if a message quoted only part of
            // it.
            EXPECT_EQ(what.find("Zq7"), std::string::npos) << what;
        }
    }
    EXPECT_EQ(Engine::Json::ErrorText("[json.exception.type_error.302] type must be number"),
              "type must be number");
}

}  // namespace
