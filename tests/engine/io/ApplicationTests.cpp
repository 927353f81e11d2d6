/*
 * Checks the process-wide Application services, from the data folder and system language to
 * opening addresses and the quit request. Their answers depend on the environment and on stored
 * settings, so tests change variables through a scoped helper that puts the old values back, and
 * the fixture points Settings at a file in a temporary folder. Application and Settings keep state
 * between calls, which is why the fixture resets both after a test.
 */
#include "Version.h"
#include "support/TempDir.h"

#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::Application;
using Engine::Files;
using Engine::SystemLanguage;

// Sets an environment variable for a scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        // The old value is copied into a string, since the pointer from getenv may stop being
        // valid once setenv or unsetenv runs.
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (previous) {
            ::setenv(name, previous->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    // Kept as a pointer, so the name must outlive the object; the callers here pass literals.
    const char* name;
    // Has no value when the variable was not set, which makes the destructor unset it again.
    std::optional<std::string> previous;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Settings::UseFile(dir / "settings.json"); }
    void TearDown() override {
        Application::Reset();
        Engine::Settings::Reset();
    }
    QueloTest::TempDir dir;
};

TEST_F(ApplicationTest, DataFolderFromFlagOrXdgDataHomeIsCreated) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", dir.Path().c_str());
        EXPECT_EQ(Application::PersistentDataPath(), dir / "quelo-hospital");
        EXPECT_TRUE(Files::FolderExists(dir / "quelo-hospital"));
    }
    // Drops what Application may have kept from the first lookup, so the next one has to read the
    // changed environment.
    Application::Reset();
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", dir.Path().c_str());
        EXPECT_EQ(Application::PersistentDataPath(), dir / ".local" / "share" / "quelo-hospital");
    }
    // No Reset comes before this: a path set by hand must replace the folder found above, and its
    // missing parent is created too.
    Application::SetPersistentDataPath(dir / "flag" / "data");
    EXPECT_EQ(Application::PersistentDataPath(), dir / "flag" / "data");
    EXPECT_TRUE(Files::FolderExists(dir / "flag" / "data"));
}

TEST_F(ApplicationTest, VersionIsTheBuildsThreePartVersion) {
    EXPECT_EQ(Application::Version(), Quelo::BuildInfo::kVersion);
    const std::string version = Application::Version();
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 2);
    EXPECT_EQ(Application::Platform(), Engine::RuntimePlatform::LinuxPlayer);
}

TEST(SystemLanguage, FromLocaleNames) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // The territory decides where the language alone is not enough: zh_TW is traditional, zh_CN
    // simplified and a bare zh plain Chinese. Encoding and modifier suffixes are accepted.
    const std::vector<Case> cases = {
        {"de_DE.UTF-8", SystemLanguage::German},
        {"en_US", SystemLanguage::English},
        {"pt_BR.utf8", SystemLanguage::Portuguese},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_CN", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"he_IL", SystemLanguage::Hebrew},
        {"uk_UA", SystemLanguage::Ukrainian},
        {"hu", SystemLanguage::Hungarian},
        {"ro_RO", SystemLanguage::Romanian},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::SystemLanguageFromLocale(c.locale), c.language) << c.locale;
    }
    EXPECT_STREQ(Engine::SystemLanguageName(SystemLanguage::ChineseSimplified),
                 "ChineseSimplified");
    EXPECT_STREQ(Engine::SystemLanguageName(SystemLanguage::Unknown), "Unknown");
}

TEST_F(ApplicationTest, SystemLanguagePrefersLcAllThenLcMessagesThenLang) {
    // LC_ALL is cleared first, because a value from the machine running the test would win over
    // the two below.
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", "fr_FR.UTF-8");
    ScopedEnv lang("LANG", "de_DE.UTF-8");
    EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::French);
    {
        ScopedEnv all2("LC_ALL", "pl_PL");
        EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::Polish);
    }
    // Hides the French value set above, so LANG decides. Destructors run in reverse order, so this
    // one puts French back before the earlier one restores the machine's own value.
    ScopedEnv messages2("LC_MESSAGES", nullptr);
    EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::German);
}

TEST_F(ApplicationTest, ReachabilityFromTheSettingOrAnOverride) {
    using Engine::NetworkReachability;
    EXPECT_EQ(Application::InternetReachability(),
              NetworkReachability::ReachableViaLocalAreaNetwork);
    Engine::Settings::SetBool("networkReachable", false);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    // The override wins over the false still stored in the settings.
    Application::OverrideInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Application::InternetReachability(),
              NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST_F(ApplicationTest, OpenUrlStartsXdgOpenWithTheAddressAsOneArgument) {
    // A stand-in xdg-open that records its arguments, one a line.
    const auto bin = dir / "bin";
    Files::CreateFolder(bin);
    // The script writes to a .part file and renames it when done, so once the record exists it is
    // complete.
    const auto record = dir / "args.txt";
    Files::WriteText(bin / "xdg-open",
                     "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                         record.string() + ".part'\nmv '" + record.string() + ".part' '" +
                         record.string() + "'\n",
                     0755);
    ScopedEnv path("PATH", (bin.string() + ":/usr/bin:/bin").c_str());
    const std::string url = "https://example.test/support?lang=de&x=$(touch pwned);rm -rf ~";
    ASSERT_TRUE(Application::OpenURL(url));
    // The script runs on its own, so the test polls for its record: 500 waits of 10 ms, about 5
    // seconds.
    for (int i = 0; i < 500 && !Files::Exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(Files::Exists(record));
    // One line means one argument. Split at blanks, the address would give four lines, and a shell
    // would run the part in $( ) and create pwned.
    EXPECT_EQ(Files::ReadLines(record), std::vector<std::string>{url});
    EXPECT_FALSE(Files::Exists("pwned"));
}

TEST_F(ApplicationTest, OpenUrlRefusesOtherSchemesAndLogsWithoutXdgOpen) {
    Engine::LogCapture capture;
    for (const char* bad : {"file:///etc/passwd", "--help", "javascript:alert(1)", "https://",
                            "https://x.test/\nsecond-line", ""}) {
        EXPECT_FALSE(Application::OpenURL(bad)) << bad;
    }
    // One warning for each refused address, counted before the missing xdg-open below can add to
    // the log.
    EXPECT_EQ(capture.Count(Engine::LogType::Warning), 6u);
    ScopedEnv path("PATH", dir.Path().c_str());  // no xdg-open here
    EXPECT_FALSE(Application::OpenURL("https://example.test/legal"));
    EXPECT_TRUE(capture.Contains("https://example.test/legal"));
}

TEST_F(ApplicationTest, QuitIsARequestTheLoopReads) {
    EXPECT_FALSE(Application::QuitRequested());
    // Quit raises a flag and returns; the process goes on, as the next lines show.
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    Application::Reset();
    EXPECT_FALSE(Application::QuitRequested());
}

}  // namespace
