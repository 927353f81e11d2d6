#include "engine/io/PrefsFile.h"
#include "engine/json/Json.h"
#include "engine/json/JsonException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::PrefsFile;
using Engine::PrefsTable;

std::string Describe(const PrefsTable& table) {
    std::string out;
    for (const auto& entry : table.Entries()) {
        out += entry.key + "=" + entry.value.dump() + "(" + entry.value.type_name() + ") ";
    }
    return out;
}

// The quick reader only ever answers for texts it fully understands, and then exactly as the
// JSON library does; everything else goes to the library.
TEST(PrefsFile, TheQuickReaderAgreesWithTheLibraryOrLeavesTheTextToIt) {
    struct Case {
        std::string text;
        bool quick;  // the quick reader takes it
    };
    const std::vector<Case> cases = {
        {"{}", true},
        {" \t\r\n{ \n} \n", true},
        {R"({"a":"x","b":-12,"c":12,"d":0,"e":-0,"f":1.5,"g":-2.5e-3,"h":1E+2})", true},
        {R"({"big":18446744073709551615,"small":-9223372036854775808})", true},
        {R"({"esc":"q\"b\\s\/n\nr\rt\tb\bf\f","x":"plain"})", true},
        {R"({"a":1,"b":2,"a":3})", true},
        {R"({ "a" : "x" , "b" : 2 })", true},
        {R"({"beyond":18446744073709551616,"neg":-9223372036854775809})", false},
        {R"({"u":"\u00e9\ud83d\ude00"})", false},
        {"{\"a\":\"caf\xC3\xA9\"}", false},
        {"{\"a\":\"bad \xC3(\"}", false},
        {R"({"a":[1,2],"b":{"c":1},"d":true,"e":null,"f":"t"})", false},
        {R"({"tiny":1e-400})", false},
        {R"({"huge":1e400})", false},
        {R"({"a":01})", false},
        {R"({"a":1.})", false},
        {R"({"a":.5})", false},
        {R"({"a":1e})", false},
        {R"({"a":+1})", false},
        {R"({"a":-})", false},
        {R"({"a":"x",})", false},
        {R"({"a":"x"} x)", false},
        {R"({"a":"x"}{})", false},
        {R"({"a" "x"})", false},
        {R"({a:1})", false},
        {"{\"a\":\"tab\there\"}", false},
        {R"({"a":"open)", false},
        {R"({"a":"\x"})", false},
        {R"([1,2])", false},
        {R"("text")", false},
        {"", false},
        {"{", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto quick = PrefsFile::ReadQuick(c.text);
        EXPECT_EQ(quick.has_value(), c.quick);
        std::optional<PrefsTable> library;
        try {
            library = PrefsFile::ReadWithLibrary(c.text, "test");
        } catch (const Engine::JsonException&) {
        }
        if (quick) {
            ASSERT_TRUE(library.has_value());
            EXPECT_TRUE(*quick == *library) << Describe(*quick) << "| " << Describe(*library);
        }
        // Read is the quick answer when there is one, else the library's (or its failure).
        if (library) {
            EXPECT_TRUE(PrefsFile::Read(c.text, "test") == *library);
        } else {
            EXPECT_THROW((void)PrefsFile::Read(c.text, "test"), Engine::JsonException);
        }
    }
}

TEST(PrefsFile, ReadTypesAndFailureMessages) {
    const auto table = PrefsFile::Read(R"({"s":"t","u":7,"i":-7,"f":0.5})", "test");
    ASSERT_EQ(table.Size(), 4u);
    EXPECT_TRUE(table.Find("s")->is_string());
    EXPECT_TRUE(table.Find("u")->is_number_unsigned());
    EXPECT_EQ(table.Find("i")->get<long long>(), -7);
    EXPECT_TRUE(table.Find("f")->is_number_float());
    EXPECT_EQ(table.Find("missing"), nullptr);

    try {
        (void)PrefsFile::Read("{\"a\":", "prefs.json");
        ADD_FAILURE() << "no failure";
    } catch (const Engine::JsonException& e) {
        EXPECT_EQ(std::string(e.what()).rfind("prefs.json: malformed JSON: ", 0), 0u) << e.what();
    }
    try {
        (void)PrefsFile::Read("[1]", "prefs.json");
        ADD_FAILURE() << "no failure";
    } catch (const Engine::JsonException& e) {
        EXPECT_EQ(std::string(e.what()), "prefs.json: malformed JSON: not a JSON object");
    }
}

// A save writes unchanged values as they were read: that is only right when what was read is
// exactly what the writer would have written, whatever form the file used.
TEST(PrefsFile, WritingAfterReadingGivesTheLibrarysTextWhateverFormTheFileUsed) {
    const std::vector<std::string> files = {
        R"({"a":"x\/y","b":1E2,"c":-0,"d":1.50,"e":"q\"t\\u","f":0.1,"g":"plain"})",
        R"({ "a" : "line\nbreak\ttab" , "b" : 18446744073709551615 , "c" : -12 })",
        R"({"a":"\u00e9 and \/","b":1e-3,"a":"again"})",
        "{\"a\":\"caf\xC3\xA9\",\"b\":2}",
        R"({"long":")" + std::string(5000, 'x') + R"(","short":"y"})",
    };
    for (const auto& text : files) {
        SCOPED_TRACE(text.substr(0, 80));
        auto table = PrefsFile::Read(text, "test");
        const auto expected = Engine::Json::Dump(Engine::Json::Parse(text));
        EXPECT_EQ(PrefsFile::Write(table), expected);
        EXPECT_EQ(PrefsFile::Write(table), expected) << "a second save, from what the first kept";

        // A changed value is written anew, the others as before.
        auto document = Engine::Json::Parse(text);
        EXPECT_TRUE(table.Set("a", Engine::JsonValue("changed \"now\"")));
        document["a"] = "changed \"now\"";
        EXPECT_FALSE(table.Set("a", Engine::JsonValue("changed \"now\"")));
        EXPECT_TRUE(table.Set("b", Engine::JsonValue(7)));
        document["b"] = 7;
        EXPECT_EQ(PrefsFile::Write(table), Engine::Json::Dump(document));
    }
}

}  // namespace
