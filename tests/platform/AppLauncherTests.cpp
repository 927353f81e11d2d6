/*
 * Checks which package ids are accepted and how DesktopAppLauncher turns an id into a started
 * program. The fixture lays out two application folders in a temporary directory, and each of its
 * tests builds its own launcher over them, with or without a launcher program. A started program
 * is observed through the file it leaves behind, refused or unfulfilled requests through the
 * return value and the captured log.
 */
#include "support/TempDir.h"

#include "engine/io/Files.h"
#include "engine/log/LogCapture.h"
#include "platform/DesktopAppLauncher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Platform::DesktopAppLauncher;
using Platform::IAppLauncher;

TEST(AppLauncher, PackageIds_Table) {
    struct Case {
        std::string id;
        bool valid;
    };
    // The explicit length 13 keeps the zero byte and the "x" after the 11 characters of
    // "com.example"; without it the string would end at the zero byte and be a valid id. The last
    // two rows pin the length limit: 255 passes, 256 does not.
    const std::vector<Case> cases{
        {"com.example.chat", true},
        {"org.gnome.Calculator", true},
        {"google-chrome", true},
        {"app_2", true},
        {"", false},
        {".hidden", false},
        {"-flag", false},
        {"com..example", false},
        {"../../bin/sh", false},
        {"com/example", false},
        {"com example", false},
        {"com.example;rm", false},
        {std::string("com.example\0x", 13), false},
        {std::string(255, 'a'), true},
        {std::string(256, 'a'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IAppLauncher::IsValidPackageId(c.id), c.valid) << c.id;
    }
}

class DesktopAppLauncherTest : public ::testing::Test {
protected:
    DesktopAppLauncherTest() {
        Engine::Files::CreateFolder(temp / "home");
        Engine::Files::CreateFolder(temp / "system");
        Engine::Files::WriteText(temp / "system" / "com.example.chat.desktop", "[Desktop Entry]\n");
        // The same id stands in both folders, so a launch shows which folder wins.
        Engine::Files::WriteText(temp / "home" / "com.example.chat.desktop", "[Desktop Entry]\n");
        // A directory whose name ends like an entry, which must not count as an installed
        // application.
        Engine::Files::CreateFolder(temp / "system" / "folder.desktop");
        // Lies beside the two folders, where "../secret" would lead from either of them.
        Engine::Files::WriteText(temp / "secret.desktop", "[Desktop Entry]\n");
    }

    // The order matters: the launch test expects the entry from "home", the first folder.
    std::vector<fs::path> Folders() const { return {temp / "home", temp / "system"}; }

    QueloTest::TempDir temp;
    Engine::LogCapture log;
};

TEST_F(DesktopAppLauncherTest, InstalledMeansAnEntryInTheApplicationFolders) {
    DesktopAppLauncher launcher(Folders(), std::nullopt);
    EXPECT_TRUE(launcher.IsAppInstalled("com.example.chat"));
    EXPECT_FALSE(launcher.IsAppInstalled("com.example.missing"));
    EXPECT_FALSE(launcher.IsAppInstalled("folder"));
    EXPECT_FALSE(launcher.IsAppInstalled("../secret"));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
}

TEST_F(DesktopAppLauncherTest, LaunchStartsTheFirstEntryWithTheLauncherAndNothingElse) {
    // A stand-in launcher that writes down the arguments it was started with.
    const fs::path seen = temp / "arguments.txt";
    const fs::path program = temp / "launcher.sh";
    // The script writes to a temporary name and then renames it, so the awaited file appears only
    // with all its lines; a direct write could be read half done.
    Engine::Files::WriteText(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" +
                                          (temp / "arguments.tmp").string() + "\"\nmv \"" +
                                          (temp / "arguments.tmp").string() + "\" \"" +
                                          seen.string() + "\"\n");
    ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
    DesktopAppLauncher launcher(Folders(), program);

    EXPECT_FALSE(launcher.LaunchApp("com.example.missing"));
    EXPECT_FALSE(launcher.LaunchApp("$(touch pwned)"));
    EXPECT_TRUE(log.Contains("No installed application to launch: com.example.missing"));

    ASSERT_TRUE(launcher.LaunchApp("com.example.chat"));
    // The launcher runs on its own; give it a few seconds at most.
    for (int i = 0; i < 500 && !Engine::Files::Exists(seen); ++i) {
        // 500 waits of 10 ms make about five seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(Engine::Files::Exists(seen));
    EXPECT_EQ(Engine::Files::ReadLines(seen),
              (std::vector<std::string>{"launch",
                                        (temp / "home" / "com.example.chat.desktop").string()}));
}

TEST_F(DesktopAppLauncherTest, WithoutALauncherTheRequestIsLogged) {
    DesktopAppLauncher launcher(Folders(), std::nullopt);
    // The entry is found but nothing can start it, so the call returns false and the log names the
    // path of the "home" entry.
    EXPECT_FALSE(launcher.LaunchApp("com.example.chat"));
    EXPECT_TRUE(log.Contains("Launch the application " +
                             (temp / "home" / "com.example.chat.desktop").string()));
}

}  // namespace
