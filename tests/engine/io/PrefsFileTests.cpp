#include "engine/io/PrefsFile.h"
#include "engine/json/Json.h"
#include "engine/json/JsonException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::PrefsFile;
using Engine::PrefsTable;

std::string Describe(const PrefsTable& table) {
    std::string out;
    table.ForEach([&](const Engine::PrefsTable::Entry& entry) {
        out += entry.key + "=" + entry.value.dump() + "(" + entry.value.type_name() + ") ";
    });
    return out;
}

// The fast reader answers exactly as the JSON library does, or leaves the text to it (numbers
// beyond 64 bits, a member -0, which it cannot tell from 0, broken JSON).
TEST(PrefsFile, TheQuickReaderAgreesWithTheLibraryOrLeavesTheTextToIt) {
    struct Case {
        std::string text;
        bool quick;  // the quick reader takes it
    };
    const std::vector<Case> cases = {
        {"{}", true},
        {" \t\r\n{ \n} \n", true},
        {R"({"a":"x","b":-12,"c":12,"d":0,"f":1.5,"g":-2.5e-3,"h":1E+2,"i":-0.0})", true},
        {R"({"a":"x","e":-0})", false},
        {R"({"a":"x","e": -0 })", false},
        {R"({"date":"2026-01-05","e":[-0]})", true},
        {R"({"big":18446744073709551615,"small":-9223372036854775808})", true},
        {R"({"esc":"q\"b\\s\/n\nr\rt\tb\bf\f","x":"plain"})", true},
        {R"({"a":1,"b":2,"a":3})", true},
        {R"({ "a" : "x" , "b" : 2 })", true},
        {R"({"beyond":18446744073709551616,"neg":-9223372036854775809})", false},
        {R"({"u":"\u00e9\ud83d\ude00"})", true},
        {"{\"a\":\"caf\xC3\xA9\"}", true},
        {"{\"a\":\"bad \xC3(\"}", false},
        {R"({"a":[1,2],"b":{"c":1},"d":true,"e":null,"f":"t"})", true},
        {R"({"a":1,"a":[1],"b":true,"b":2})", true},
        {R"({"tiny":1e-400})", true},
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

/// The text in a buffer of exactly its size, so a read past its end is caught.
class ExactText {
public:
    explicit ExactText(std::string_view text)
        : bytes(std::make_unique<char[]>(text.size())), size(text.size()) {
        std::memcpy(bytes.get(), text.data(), text.size());
    }
    [[nodiscard]] std::string_view View() const { return {bytes.get(), size}; }

private:
    std::unique_ptr<char[]> bytes;
    std::size_t size;
};

/// Whatever the text, the quick reader either leaves it to the library or gives the library's
/// table, and a save writes that table as the library's own table is written.
void ExpectTheReadersAgree(std::string_view text) {
    const ExactText exact(text);
    const auto quick = PrefsFile::ReadQuick(exact.View());
    std::optional<PrefsTable> library;
    try {
        library = PrefsFile::ReadWithLibrary(exact.View(), "test");
    } catch (const Engine::JsonException&) {
    }
    if (!quick) {
        return;
    }
    ASSERT_TRUE(library.has_value()) << "the quick reader took a text the library refuses";
    EXPECT_TRUE(*quick == *library) << Describe(*quick) << "| " << Describe(*library);
    EXPECT_EQ(PrefsFile::Write(*quick), PrefsFile::Write(*library));
}

// Texts read eight bytes at a time: a quote, an escape or a byte outside plain ASCII at every
// place of a word, with the text ending right after it or a little later, and the file cut
// at every length.
TEST(PrefsFile, TheReadersAgreeWhereverTheSpecialBytesFallAndWhereverTheFileIsCut) {
    const std::vector<std::string> specials = {
        "\\\"", "\\\\",     "\\/",  "\\n", "\\b", "\\u0041", "\\ud83d\\ude00",
        "\x7f", "\xC3\xA9", "\x01", "\\",  "\\q", "\xFF"};
    for (const auto& special : specials) {
        for (std::size_t before = 0; before <= 17; ++before) {
            for (const std::size_t after : {0, 1, 7, 9}) {
                const std::string value =
                    std::string(before, 'a') + special + std::string(after, 'b');
                const std::string text = R"({"k":")" + value + R"(","k)" + special + R"(":1})";
                SCOPED_TRACE(text);
                for (std::size_t length = 0; length <= text.size(); ++length) {
                    ExpectTheReadersAgree(std::string_view(text).substr(0, length));
                }
            }
        }
    }
}

TEST(PrefsFile, TheReadersAgreeOnNumbersAndTheFormsAroundTheObject) {
    const std::vector<std::string> numbers = {
        "0",
        "-0",
        "7",
        "-7",
        "1.0",
        "1.5",
        "-0.0",
        "0.1",
        "0.30000000000000004",
        "1.00",
        "10e-1",
        "1e21",
        "1E21",
        "1e+21",
        "1e-7",
        "100000000000000000000",
        "123456789012345678901234567890",
        "9007199254740993",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775808",
        "-9223372036854775809",
        "5e-324",
        "2.2250738585072014e-308",
        "1.7976931348623157e308",
        "1e309",
        "0.0000000000000000000000000000001",
    };
    for (const auto& number : numbers) {
        const std::string text = R"({"n":)" + number + "}";
        SCOPED_TRACE(text);
        for (std::size_t length = 0; length <= text.size(); ++length) {
            ExpectTheReadersAgree(std::string_view(text).substr(0, length));
        }
        ExpectTheReadersAgree(R"({"n":)" + number + R"(,"n":"again","m":)" + number + "}");
    }
    using namespace std::string_literals;
    for (const std::string& text :
         {"\xEF\xBB\xBF{\"a\":1}"s, " {\"a\":1} "s, "\t{\r\n\"a\"\t:\r1\n}\r\n"s, "{\"a\":1}\f"s,
          "{\"a\":1}\v"s, "{\"a\":1}\0"s, "\0{\"a\":1}"s, "{\"a\":tru}"s, "{\"a\":true}"s}) {
        SCOPED_TRACE(text);
        ExpectTheReadersAgree(text);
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

// The file written in pieces is the text Write gives, with replacements or without, the first
// time and again from what the first write kept, and its long values are given where they are
// kept rather than copied.
TEST(PrefsFile, ThePiecesOfTheFileMakeTheTextWriteGives) {
    using Replacements = std::vector<std::shared_ptr<const PrefsFile::Replacement>>;
    const auto replacement = [](std::string key, const std::string& text) {
        return std::make_shared<const PrefsFile::Replacement>(
            PrefsFile::Replacement{std::move(key), PrefsFile::EncodeText(text), {}});
    };
    const std::string longText = std::string(100000, 'Q') + "\"end\"";
    // Nothing to escape (as the save's Base64 copy): written from where it is kept.
    const std::string longPlain = std::string(50000, 'Z') + "+/09az=";
    const auto made = [](std::string key, std::string text) {
        auto entry = std::make_shared<const PrefsTable::Entry>(
            PrefsTable::Entry{key, Engine::JsonValue(std::move(text)), {}, {}, false});
        return std::make_shared<const PrefsFile::Replacement>(
            PrefsFile::Replacement{std::move(key), {}, {}, std::move(entry)});
    };
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, Engine::JsonValue>> entries;
        Replacements replacements;
    };
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"only replacements, none of them an entry", {}, {replacement("late", "t\"1")}},
        {"texts and numbers",
         {{"a", Engine::JsonValue("x")},
          {"k\"ey\\", Engine::JsonValue("line\nbreak")},
          {"n", Engine::JsonValue(-12)},
          {"f", Engine::JsonValue(1.5)},
          {"long", Engine::JsonValue(longText)}},
         {}},
        {"an entry replaced, another replacement at the end",
         {{"SavedGameData", Engine::JsonValue("old")},
          {"b", Engine::JsonValue(2)},
          {"long", Engine::JsonValue(longText)}},
         {replacement("SavedGameData", longText), replacement("mirror", "{\"a\":1}")}},
        {"a long text with nothing to escape, and a short one",
         {{"plain", Engine::JsonValue(longPlain)}, {"short", Engine::JsonValue("abc")}},
         {}},
        {"replacements kept as entries: plain, to escape, short, not among the entries",
         {{"SavedGameData", Engine::JsonValue("old")}, {"tower", Engine::JsonValue(1)}},
         {made("SavedGameData", longPlain), made("tower", longText), made("late", "x\"y"),
          made("mirror", longPlain)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefsTable table;
        for (const auto& [key, value] : c.entries) {
            table.Set(key, value);
        }
        const auto entries = table.Take();
        // As the library dumps the entries with the replacements' values in their places.
        auto document = Engine::JsonValue::object();
        for (const auto& [key, value] : c.entries) {
            document[key] = value;
        }
        for (const auto& r : c.replacements) {
            document[r->key] = r->entry ? r->entry->value : Engine::Json::Parse(r->encoded);
        }
        const std::string expected = Engine::Json::Dump(document);
        EXPECT_EQ(PrefsFile::Write(entries, c.replacements), expected);
        for (const char* time : {"first write", "again, from what the first kept"}) {
            SCOPED_TRACE(time);
            std::string glue;
            const auto pieces = PrefsFile::WritePieces(entries, c.replacements, glue);
            std::string joined;
            for (const auto piece : pieces) {
                joined += piece;
            }
            EXPECT_EQ(joined, expected);
            const auto givenWhereItIs = [&](const std::string& kept) {
                return std::any_of(pieces.begin(), pieces.end(), [&](std::string_view p) {
                    return p.data() == kept.data() && p.size() == kept.size();
                });
            };
            for (const auto& r : c.replacements) {
                const std::string& kept = !r->entry ? r->encoded
                                          : r->entry->encoded.empty()
                                              ? r->entry->value.get_ref<const std::string&>()
                                              : r->entry->encoded;
                EXPECT_TRUE(givenWhereItIs(kept))
                    << r->key << ": its encoded text is copied, not given where it is";
            }
            entries.ForEach([&](const PrefsTable::Entry& entry) {
                if (entry.value.is_string() &&
                    entry.value.get_ref<const std::string&>() == longPlain) {
                    EXPECT_TRUE(givenWhereItIs(entry.value.get_ref<const std::string&>()))
                        << entry.key << ": a long text with nothing to escape is copied";
                }
            });
        }
        if (c.replacements.empty()) {
            EXPECT_EQ(expected, PrefsFile::Write(table));
        }
    }
}

// A writer that keeps the chunks of entries it wrote gives the text Write gives, whatever changed
// between two writes: entries changed, removed (a whole chunk of them, the first, too) or added,
// a key replaced and given back, a long value among short ones; and it gives each chunk that did
// not change whole from what it kept.
TEST(PrefsFile, AWriterKeepingTheChunksItWroteGivesTheSameText) {
    using Replacements = std::vector<std::shared_ptr<const PrefsFile::Replacement>>;
    PrefsTable table;
    for (int i = 0; i < 300; ++i) {
        table.Set("key " + std::to_string(i),
                  i % 3 == 0 ? Engine::JsonValue(i) : Engine::JsonValue("v\"" + std::to_string(i)));
    }
    struct Change {
        const char* name;
        void (*change)(PrefsTable&, Replacements&);
        int chunksGivenWhole;  // of the five, at least
    };
    const std::vector<Change> changes = {
        {"nothing", [](PrefsTable&, Replacements&) {}, 5},
        {"one value", [](PrefsTable& t, Replacements&) { t.Set("key 70", Engine::JsonValue(-1)); },
         4},
        {"a key replaced",
         [](PrefsTable&, Replacements& r) {
             r.push_back(std::make_shared<const PrefsFile::Replacement>(
                 PrefsFile::Replacement{"key 130", PrefsFile::EncodeText("late \"one\""), {}}));
         },
         4},
        {"the replacement given back", [](PrefsTable&, Replacements& r) { r.clear(); }, 4},
        {"a long value among the short",
         [](PrefsTable& t, Replacements&) {
             t.Set("key 200", Engine::JsonValue(std::string(10000, 'L')));
         },
         4},
        {"the whole first chunk removed",
         [](PrefsTable& t, Replacements&) {
             for (int i = 0; i < 64; ++i) {
                 t.Erase("key " + std::to_string(i));
             }
         },
         3},
        {"keys added at the end",
         [](PrefsTable& t, Replacements&) {
             for (int i = 300; i < 340; ++i) {
                 t.Set("key " + std::to_string(i), Engine::JsonValue(i));
             }
         },
         3},
    };
    PrefsFile::ChunkTexts chunks;
    Replacements replacements;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.change(table, replacements);
        const auto entries = table.Take();
        for (const char* time : {"first write", "again"}) {
            SCOPED_TRACE(time);
            std::string glue;
            const auto pieces = PrefsFile::WritePieces(entries, replacements, glue, &chunks);
            std::string joined;
            for (const auto piece : pieces) {
                joined += piece;
            }
            EXPECT_EQ(joined, PrefsFile::Write(entries, replacements));
            const auto whole = std::count_if(pieces.begin(), pieces.end(),
                                             [](std::string_view p) { return p.size() > 600; });
            EXPECT_GE(whole, c.chunksGivenWhole);
            EXPECT_LE(chunks.Size(), 6u) << "chunks no longer written are kept";
        }
    }
}

// A text value is written as the library dumps it, whatever its bytes and wherever they fall
// against the blocks of eight and sixteen bytes the writer reads: texts dense with quotes and
// backslashes (the saved tower's text is half of them), every control character, valid UTF-8 of
// every length, and broken UTF-8, which the library replaces.
TEST(PrefsFile, TextsAreEncodedAsTheLibraryDumpsThem) {
    std::string controls;
    for (char c = 1; c < 0x20; ++c) {
        controls += c;
    }
    const std::vector<std::string> texts = {
        "",
        "plain base64+/=",
        R"({"type":"x","content":"{\"a\":\"{\\\"b\\\":1}\"}"})",
        std::string(40, '\\') + std::string(9, '"'),
        controls + std::string(1, '\0') + "\x7f",
        "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
        "cut \xE2\x82",
        "lone \x80 continuation",
        "overlong \xC0\xAF and \xE0\x80\xAF",
        "surrogate \xED\xA0\x80",
        "beyond \xF4\x90\x80\x80 and \xFF\xFE",
        "\xC3",
    };
    for (const auto& text : texts) {
        for (std::size_t before = 0; before < 17; ++before) {
            for (const std::size_t after : {std::size_t{0}, std::size_t{3}, std::size_t{8}}) {
                const std::string value = std::string(before, 'p') + text + std::string(after, 's');
                SCOPED_TRACE(testing::PrintToString(value));
                EXPECT_EQ(PrefsFile::EncodeText(value),
                          Engine::Json::Dump(Engine::JsonValue(value)));
            }
        }
    }
}

}  // namespace
