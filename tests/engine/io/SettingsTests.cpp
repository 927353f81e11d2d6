/*
 * Exercises Settings against JSON files in a temporary folder: typed reads with fallbacks,
 * warnings for mistyped values, private modes on saving, errors for unusable files and the default
 * location. Settings keeps its current file in static state, so the fixture names one before each
 * test and resets it afterwards. The conf folder does not exist at first, so a test that writes a
 * file there by hand creates it. Naming the file again is how the tests make Settings read it
 * afresh.
 */
#include "support/TempDir.h"

#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace {

using Engine::Files;
using Engine::Settings;
using Engine::SettingsException;

class SettingsTest : public ::testing::Test {
protected:
    // Only names the file; nothing is created by this, as the first test checks.
    void SetUp() override { Settings::UseFile(dir / "conf" / "settings.json"); }
    void TearDown() override {
        Settings::Reset();
        Engine::Application::Reset();
    }
    QueloTest::TempDir dir;
};

unsigned Mode(const std::filesystem::path& p) {
    // The braces zero the struct, so if stat fails the mode is 0 and a comparison with 0600 or
    // 0700 fails cleanly.
    struct stat info {};
    ::stat(p.c_str(), &info);
    // Keeps the permission bits and drops the file type: 0100600 becomes 0600.
    return info.st_mode & 0777;
}

TEST_F(SettingsTest, MissingFileMeansEverySettingIsUnset) {
    EXPECT_FALSE(Settings::Has("savePassword"));
    EXPECT_EQ(Settings::GetString("paymentUrl", "off"), "off");
    EXPECT_EQ(Settings::Find("paymentUrl"), std::nullopt);
    // Asking for settings must not create the file.
    EXPECT_FALSE(Files::Exists(Settings::File()));
}

TEST_F(SettingsTest, TypedGettersGiveTheFallbackForOtherTypes) {
    Files::CreateFolder(dir / "conf");
    Files::WriteText(Settings::File(),
                     R"({"url":"https://x.test","port":8080,"ratio":0.5,"on":true,"empty":""})");
    Settings::Load();
    EXPECT_EQ(Settings::GetString("url"), "https://x.test");
    EXPECT_EQ(Settings::GetInt("port"), 8080);
    EXPECT_EQ(Settings::GetFloat("ratio"), 0.5);
    // A whole number is accepted where a float is asked for. The other way round, 2.5 read as an
    // int gives the fallback, as the table in the next test shows.
    EXPECT_EQ(Settings::GetFloat("port"), 8080.0);
    EXPECT_TRUE(Settings::GetBool("on"));
    EXPECT_EQ(Settings::GetInt("url", -1), -1);
    EXPECT_EQ(Settings::GetString("port", "fb"), "fb");
    EXPECT_FALSE(Settings::GetBool("port", false));
    // A setting that is present but holds an empty text counts as unset for Find.
    EXPECT_EQ(Settings::Find("empty"), std::nullopt);
}

// A mistyped setting is not silently ignored: one warning names the key and the type it needs,
// and the default holds. A value of the right type warns nothing.
TEST_F(SettingsTest, AValueOfTheWrongTypeIsRefusedWithOneWarning) {
    // read tells whether the getter gave the expected value, so one bool serves getters of
    // different types. Plain function pointers suffice because the lambdas capture nothing.
    struct Case {
        const char* json;
        const char* expected;  // the type the warning names; none: no warning
        bool (*read)();
    };
    // The unquoted false is the control: it has the right type, beats the default true and warns
    // nothing. In the 2.5 row the default is 7, so cutting the value down to 2 would be noticed.
    const Case cases[] = {
        {R"("false")", "true or false", [] { return Settings::GetBool("k", true); }},
        {"1", "true or false", [] { return Settings::GetBool("k", true); }},
        {"false", nullptr, [] { return !Settings::GetBool("k", true); }},
        {"true", "a whole number", [] { return Settings::GetInt("k", 7) == 7; }},
        {"2.5", "a whole number", [] { return Settings::GetInt("k", 7) == 7; }},
        {R"("2")", "a number", [] { return Settings::GetFloat("k", 1.5) == 1.5; }},
        {"5", "a text", [] { return Settings::GetString("k", "fb") == "fb"; }},
        {"false", "a text", [] { return !Settings::Find("k").has_value(); }},
    };
    Files::CreateFolder(dir / "conf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Files::WriteText(dir / "conf" / "settings.json", std::string(R"({"k":)") + c.json + "}");
        // Starts each case afresh: the new text is read, and a warning about k can be given again
        // although an earlier case already had one.
        Settings::UseFile(dir / "conf" / "settings.json");
        Engine::LogCapture log;
        EXPECT_TRUE(c.read());
        // The second read must give the same result without a second warning; the count of one
        // below covers both calls.
        EXPECT_TRUE(c.read()) << "asked again";
        const auto warnings = log.Texts(Engine::LogType::Warning);
        if (c.expected == nullptr) {
            EXPECT_TRUE(warnings.empty());
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("\"k\""), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(std::string("must be ") + c.expected), std::string::npos)
            << warnings[0];
        EXPECT_NE(warnings[0].find("settings.json"), std::string::npos) << warnings[0];
    }
}

TEST_F(SettingsTest, SetPersistsWithPrivateModesAndKeepsOtherSettings) {
    Files::CreateFolder(dir / "conf");
    Files::WriteText(Settings::File(), R"({"newsUrl":"https://n.test"})");
    // Set up before the save, so the final check covers both writing and reading back: the
    // password must not show up in the log.
    Engine::LogCapture capture;
    Settings::SetString("savePassword", "s3cr3t-generated");
    EXPECT_EQ(Mode(Settings::File()), 0600u);
    // Reset and UseFile together make the values below come from disk and not from memory.
    Settings::Reset();
    Settings::UseFile(dir / "conf" / "settings.json");
    EXPECT_EQ(Settings::GetString("savePassword"), "s3cr3t-generated");
    EXPECT_EQ(Settings::GetString("newsUrl"), "https://n.test");
    EXPECT_FALSE(capture.Contains("s3cr3t"));

    // A folder that does not exist yet is made private too.
    Settings::UseFile(dir / "fresh" / "settings.json");
    // Neither folder nor file exists here, so the setter has to create both. The first half covers
    // a file that was there before the save.
    Settings::SetBool("networkReachable", false);
    EXPECT_EQ(Mode(dir / "fresh"), 0700u);
    EXPECT_EQ(Mode(dir / "fresh" / "settings.json"), 0600u);
}

TEST_F(SettingsTest, AnUnusableFileIsAnErrorThatDoesNotQuoteValues) {
    struct Case {
        const char* text;
        const char* messagePart;
    };
    // The texts fail at different stages: JSON that is cut off, valid JSON with an array at the
    // top, and an object whose value is itself an object. Each holds hunter2, so a quoted value
    // can be spotted in the message.
    const Case cases[] = {
        {R"({"savePassword":"hunter2-secret)", "is not valid JSON"},
        {R"(["hunter2-secret"])", "must hold one JSON object"},
        {R"({"savePassword":{"v":"hunter2-secret"}})", "\"savePassword\""},
    };
    Files::CreateFolder(dir / "conf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Files::WriteText(Settings::File(), c.text);
        Settings::UseFile(Settings::File());
        try {
            Settings::Load();
            ADD_FAILURE();
        } catch (const SettingsException& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.messagePart), std::string::npos) << message;
            EXPECT_EQ(message.find("hunter2"), std::string::npos) << message;
        }
        // Nothing is written over a file the player must fix.
        EXPECT_THROW(Settings::SetString("savePassword", "x"), SettingsException);
        EXPECT_EQ(Files::ReadText(Settings::File()), c.text);
    }
}

TEST_F(SettingsTest, DefaultFileFollowsXdgConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards old only tells
    // whether the variable was set at all.
    const std::string saved = old != nullptr ? old : "";
    ::setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    EXPECT_EQ(Settings::DefaultFile(), dir / "quelo-hospital" / "settings.json");
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    // A relative value is passed over in favour of .config; only the end of the path is compared,
    // as the front depends on the user's home.
    EXPECT_NE(Settings::DefaultFile().string().find(".config/quelo-hospital/settings.json"),
              std::string::npos);
    // An unset variable has to be removed again; setting it to an empty text would not restore the
    // former state.
    if (old != nullptr) {
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
