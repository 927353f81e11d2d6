/*
 * Loads small translation sheets into the LanguageLoader singleton and checks the text it returns
 * for an id. A lookup tries the column of the current language, then English, and gives the id in
 * angle brackets if the sheet has no such row; line breaks and Constant tags in the text are
 * replaced. Loading takes Reset, SetRawData and Initialize in that order, which LoadSheet does
 * after setting the device language and the constants. The loader outlives a test, so each test
 * here loads a sheet or resets first.
 */
#include "prototypes/StaticData.h"

#include "core/language/DialogException.h"
#include "core/language/LanguageLoader.h"
#include "core/prototypes/Constants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace QueloHospitalMobile::Language;
using Engine::SystemLanguage;

namespace {

// Columns in a shuffled order; the header names carry blanks that are trimmed.
const char* kSheet =
    "fr;  languageId ;hu;de;en ;es;pl;nl;it;ro\r\n"
    "FR hello;Hello_Title;HU hello;DE hello;Hello;ES;PL;NL;IT;RO\r\n"
    ";;;;;;;;;\r\n"
    "FR only;french_only;;;;;;;;\n"
    ";;;;;;;;;\n"
    "\n"
    "x;hello_title;x;x;second row;x;x;x;x;x\n"
    "FR two;two_lines;HU;DE;first<br>second;;;;;\n"
    ";lobby;;Lobby <Constant:LobbyResetTime> s;Lobby <Constant:LobbyResetTime> s;;;;;\n"
    ";cooldown;;;Wait <Constant:ActivityPinCooldown> <Constant:ActivityPinCooldown>;;;;;\n"
    ";missing;;;Needs <Constant:NoSuchConstant> now;;;;;\n"
    ";other_kind;;;Kind <Value:LobbyResetTime> <Constant:LobbyResetTime>;;;;;\n"
    ";time_Minute;;;minute;;;;;\n"
    ";time_Second;;;second;;;;;\n"
    ";time_Seconds;;;seconds;;;;;\n"
    ";time_Minutes;;;minutes;;;;;\n";

// Lives at namespace scope so that the language source, a lambda without captures, can read the
// present value whenever it is called.
SystemLanguage deviceLanguage = SystemLanguage::English;

void LoadSheet(const std::string& sheet, SystemLanguage language) {
    deviceLanguage = language;
    LanguageLoader::SetSystemLanguageSource([] { return deviceLanguage; });
    // The values are picked for their output: 30.5 shows that a fraction survives, and 61 seconds
    // splits into one minute and one second.
    QueloTest::LoadTables({{"Constants", R"([{"key":"LobbyResetTime","value":30.5},
                                             {"key":"ActivityPinCooldown","value":61}])"}});
    auto& loader = LanguageLoader::Instance();
    // The singleton may still hold the sheet of an earlier test or case, so it is emptied before
    // it gets new text.
    loader.Reset();
    loader.SetRawData(sheet);
    loader.Initialize();
}

}  // namespace

// Ids match without regard to case. An empty cell in the device's language falls back to English,
// but an empty English cell is final and gives an empty string. The bracketed id, in lower case,
// is for ids without a row.
TEST(LanguageLoader, Translation_CurrentLanguageThenEnglishThenTheId) {
    struct Case {
        SystemLanguage device;
        std::string id;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {SystemLanguage::German, "hello_title", "DE hello"},
        {SystemLanguage::Hungarian, "HELLO_TITLE", "HU hello"},
        {SystemLanguage::French, "Hello_Title", "FR hello"},
        {SystemLanguage::Portuguese, "hello_title", "Hello"},  // a Portuguese device reads English
        {SystemLanguage::Spanish, "two_lines", "first\nsecond"},  // empty Spanish cell
        {SystemLanguage::German, "french_only", ""},              // English is there, but empty
        {SystemLanguage::French, "french_only", "FR only"},
        {SystemLanguage::German, "Unknown_Key", "<unknown_key>"},
        {SystemLanguage::Hungarian, "two_lines", "HU"},
    };
    for (const auto& c : cases) {
        LoadSheet(kSheet, c.device);
        EXPECT_EQ(LanguageLoader::Instance().GetTranslation(c.id), c.expected)
            << c.id << " in " << LanguageLoader::LanguageCode(c.device);
    }
    // Unknown has no column of its own, and CurrentLanguage already reports the language that is
    // used in its place.
    LoadSheet(kSheet, SystemLanguage::Unknown);
    EXPECT_EQ(LanguageLoader::Instance().CurrentLanguage(), SystemLanguage::English);
}

TEST(LanguageLoader, FirstRowOfAnIdWinsAndEmptyRowsAreGone) {
    LoadSheet(kSheet, SystemLanguage::English);
    auto& loader = LanguageLoader::Instance();
    // The sheet has this id twice, as "Hello_Title" and further down as "hello_title" with the
    // text "second row". Without regard to case they are one id, and the earlier row counts.
    EXPECT_EQ(loader.GetTranslation("hello_title"), "Hello");
    EXPECT_TRUE(loader.HasKey("Hello_Title"));
    EXPECT_FALSE(loader.HasKey(""));  // the rows of nine ';' never reached the sheet
    EXPECT_FALSE(loader.HasKey("nothing"));
}

// A row of nine semicolons is empty, but nine semicolons also end a row that has an id and no
// texts. Cutting them out there would join "new_key" to the next line as "new_keyhello", and both
// ids would be lost.
TEST(LanguageLoader, OnlyWholeEmptyRowsAreRemoved_ARowOfAnIdWithoutTextsStaysItsOwn) {
    struct Case {
        const char* what;
        std::string sheet;
    };
    const std::string header = "languageId;en;de;es;pl;fr;nl;it;hu;ro";
    const std::vector<Case> cases = {
        {"line feeds", header + "\nnew_key;;;;;;;;;\nhello;Hello;;;;;;;;\n;;;;;;;;;\n"},
        {"carriage returns and line feeds",
         header + "\r\nnew_key;;;;;;;;;\r\nhello;Hello;;;;;;;;\r\n;;;;;;;;;\r\n"},
        {"an id followed by ten empty cells",
         header + "\nnew_key;;;;;;;;;;\nhello;Hello;;;;;;;;\n"},
    };
    for (const auto& c : cases) {
        LoadSheet(c.sheet, SystemLanguage::English);
        auto& loader = LanguageLoader::Instance();
        EXPECT_EQ(loader.GetTranslation("hello"), "Hello") << c.what;
        EXPECT_TRUE(loader.HasKey("new_key")) << c.what;
        EXPECT_FALSE(loader.HasKey("")) << c.what;
    }
}

TEST(LanguageLoader, ConstantsAsNumbersAndAsGameTime) {
    LoadSheet(kSheet, SystemLanguage::German);
    auto& loader = LanguageLoader::Instance();
    // This constant is printed as a plain number. ActivityPinCooldown below counts as game time:
    // 61 becomes "1 minute" and "1 second", joined without a blank, with the singular unit names
    // because each amount is 1.
    EXPECT_EQ(loader.GetTranslation("lobby"), "Lobby 30.5 s");
    // Extended game time, both occurrences, units from the sheet (English fallback).
    EXPECT_EQ(loader.GetTranslation("cooldown"), "Wait 1 minute1 second 1 minute1 second");
    // A constant that the table does not have leaves its tag in the text as written.
    EXPECT_EQ(loader.GetTranslation("missing"), "Needs <Constant:NoSuchConstant> now");
    // A tag of another kind turns into -1, even with a name that exists as a constant, and the tag
    // after it is still filled.
    EXPECT_EQ(loader.GetTranslation("other_kind"), "Kind -1 30.5");
    // Unlike translation ids, these names are compared with their case.
    EXPECT_TRUE(LanguageLoader::IsGameTime("ReceptionDowntime"));
    EXPECT_FALSE(LanguageLoader::IsGameTime("receptionDowntime"));
}

TEST(LanguageLoader, BeforeLoadingNothingIsKnown) {
    auto& loader = LanguageLoader::Instance();
    loader.Reset();
    // Before loading, the answer is an empty string and not the bracketed id that a loaded sheet
    // gives for an unknown key.
    EXPECT_EQ(loader.GetTranslation("hello_title"), "");
    EXPECT_FALSE(loader.HasKey("hello_title"));
    // Returns quietly and leaves the loader uninitialised, whereas text that cannot be read as a
    // sheet makes it throw.
    loader.Initialize();  // no text yet: not allowed
    EXPECT_FALSE(loader.IsInitialized());
}

TEST(LanguageLoader, BrokenSheetsFailInitialisationAndCanBeRetried) {
    struct Case {
        std::string sheet;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"languageId;de\nid;text\n", "Unable to find column with name: en"},
        {"en;de\nText;Text\n", "Unable to find column with name: languageId"},
        {"languageId;en;de\nid_only\n", "Invalid column index for row!\n1 -> id_only"},
        {"\r\n\r\n", "Unable to read csv sheet! "},
    };
    for (const auto& c : cases) {
        auto& loader = LanguageLoader::Instance();
        loader.Reset();
        loader.SetRawData(c.sheet);
        try {
            loader.Initialize();
            ADD_FAILURE() << "no failure for " << c.sheet;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
        // A failed attempt must not count as loaded, nor may it block a later one.
        EXPECT_FALSE(loader.IsInitialized());
        EXPECT_TRUE(loader.CanBeInitialized());
    }
}

TEST(LanguageLoader, SheetThatRefersToItselfDoesNotRecurse) {
    // Writing 61 as time needs the text of time_Minute, which holds the same constant again. The
    // inner tag is left as it stands, so the result is "1 ", the unit's text with its raw tag, and
    // "1 s".
    LoadSheet(
        "languageId;en\n"
        "wait;<Constant:ActivityPinCooldown>\n"
        "time_Minute;again <Constant:ActivityPinCooldown>\n"
        "time_Second;s\n",
        SystemLanguage::English);
    EXPECT_EQ(LanguageLoader::Instance().GetTranslation("wait"),
              "1 again <Constant:ActivityPinCooldown>1 s");
}

TEST(DialogException, CarriesTheTranslationOfItsKey) {
    LoadSheet(kSheet, SystemLanguage::German);
    // The key is looked up like any other id, so its case does not matter and an unknown key shows
    // in brackets.
    const QueloHospitalMobile::Exception::DialogException error("Hello_Title");
    EXPECT_STREQ(error.what(), "DE hello");
    EXPECT_STREQ(QueloHospitalMobile::Exception::DialogException("no_such_key").what(),
                 "<no_such_key>");
}
