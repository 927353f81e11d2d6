/*
 * Checks how the password and salt that protect saves are made, stored and read back through the
 * settings file. SettingsFile points the process-wide settings at a file in a temporary folder,
 * and Relaunch drops the cached settings so that the next call reads that file again. FromSettings
 * makes and stores what is missing, while ReadSettings gives an empty optional when it finds no
 * usable secrets. The tests compare what a run uses with what the file holds after a relaunch.
 */
#include "support/TempDir.h"

#include "engine/io/FileOps.h"
#include "engine/io/Settings.h"
#include "engine/log/LogCapture.h"
#include "foundation/modules/SaveLoad/SaveSecrets.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace {

using Orvane::Modules::SaveLoad::SaveSecrets;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct SettingsFile {
    QueloTest::TempDir dir;
    // Only a path: the "config" folder does not exist yet. Tests that write the file themselves
    // create it first, then call Relaunch to have it read.
    std::filesystem::path file = dir / "config" / "settings.json";
    SettingsFile() { Engine::Settings::UseFile(file); }
    ~SettingsFile() { Engine::Settings::Reset(); }
    /// The next launch reads the file afresh.
    void Relaunch() {
        Engine::Settings::Reset();
        Engine::Settings::UseFile(file);
    }
};

TEST(SaveSecrets, MadeOnceFromTheRandomSourceAndKeptPrivate) {
    SettingsFile settings;
    // Made before the first call, so it also catches what is logged while the secrets are made.
    Engine::LogCapture log;
    const auto first = SaveSecrets::FromSettings();
    EXPECT_EQ(first.password.size(), 32u);
    EXPECT_EQ(first.password.find_first_not_of("0123456789abcdef"), std::string::npos);

    struct stat info {};
    ASSERT_EQ(::stat(settings.file.c_str(), &info), 0);
    // Owner read and write only, since the file holds the password in plain text.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const auto text = ReadFile(settings.file);
    EXPECT_NE(text.find("\"savePassword\""), std::string::npos);
    EXPECT_NE(text.find(SaveSecrets::SaltText(first.salt)), std::string::npos);

    settings.Relaunch();
    const auto again = SaveSecrets::FromSettings();
    EXPECT_EQ(again.password, first.password);
    EXPECT_EQ(again.salt, first.salt);
    // A second run finds both secrets and leaves the file byte for byte as it was.
    EXPECT_EQ(ReadFile(settings.file), text);

    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(first.password), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(SaveSecrets::SaltText(first.salt)), std::string::npos)
            << line.text;
    }
}

// The secrets a run uses must be the ones in the file, or the next run makes new ones and no save
// of this run reads again. A write of the settings that fails at any step leaves nothing
// unstored behind for the next call to pick up.
TEST(SaveSecrets, WhatARunUsesIsWhatTheNextRunReads) {
    // Each of the eight steps must throw, so making the secrets has to take at least eight write
    // steps.
    for (int step = 1; step <= 8; ++step) {
        SCOPED_TRACE("failing write step " + std::to_string(step));
        SettingsFile settings;
        {
            Engine::FaultInjectingFileOps fault(step);
            Engine::ScopedFileOps installed(fault);
            EXPECT_THROW((void)SaveSecrets::FromSettings(), std::exception);
        }
        // Runs without the fault but also without a relaunch, so secrets left in memory by the
        // failed call would be used here and then be missing from the file.
        const auto used = SaveSecrets::FromSettings();
        settings.Relaunch();
        const auto next = SaveSecrets::FromSettings();
        EXPECT_EQ(next.password, used.password);
        EXPECT_EQ(next.salt, used.salt);
    }
}

TEST(SaveSecrets, KeepsWhatIsSetAndRefusesAnUnusableSalt) {
    SettingsFile settings;
    std::filesystem::create_directories(settings.file.parent_path());
    std::ofstream(settings.file) << R"({"savePassword": "mine", "apiUrl": "https://x"})";
    settings.Relaunch();
    const auto secrets = SaveSecrets::FromSettings();
    EXPECT_EQ(secrets.password, "mine");
    settings.Relaunch();
    // The file had no salt, so one was made; reading it after a relaunch shows that it was stored
    // beside the given password.
    EXPECT_EQ(SaveSecrets::ReadSettings()->salt, secrets.salt);

    // Too short with 4 digits, 16 characters of which the last is no hex digit, and too long with
    // 18.
    for (const char* bad : {"0123", "0123456789abcdeg", "0123456789abcdef00"}) {
        SCOPED_TRACE(bad);
        const std::string content =
            std::string(R"({"savePassword": "mine", "saveSalt": ")") + bad + "\"}";
        std::ofstream(settings.file, std::ios::trunc) << content;
        settings.Relaunch();
        EXPECT_THROW((void)SaveSecrets::FromSettings(), std::invalid_argument);
        // The file must stay as it is: a new salt put in place of the bad one would make existing
        // saves unreadable.
        EXPECT_FALSE(SaveSecrets::ReadSettings().has_value());
        EXPECT_EQ(ReadFile(settings.file), content);
    }
}

TEST(SaveSecrets, ThePasswordLeavesOutItsMarkers) {
    SettingsFile settings;
    std::filesystem::create_directories(settings.file.parent_path());
    // The marker '^' is dropped wherever it stands, at the ends or in the middle, and a password
    // without it is unchanged. The salt is given too, so nothing has to be made or written.
    for (const char* stored : {"^abcd1234^", "abcd1234", "^ab^cd1234"}) {
        SCOPED_TRACE(stored);
        const std::string content =
            std::string(R"({"savePassword": ")") + stored + R"(", "saveSalt": "00ffa0b1c2d3e4f5"})";
        std::ofstream(settings.file, std::ios::trunc) << content;
        settings.Relaunch();
        EXPECT_EQ(SaveSecrets::FromSettings().password, "abcd1234");
        EXPECT_EQ(SaveSecrets::ReadSettings()->password, "abcd1234");
        EXPECT_EQ(ReadFile(settings.file), content) << "the stored form is kept";
    }
}

// Two digits make a byte, so sixteen give eight; the third and fourth digit, "FF", are byte 1.
// Parsing takes either letter case, writing gives lower case.
TEST(SaveSecrets, SaltTextIsSixteenHexDigits) {
    const auto salt = SaveSecrets::ParseSalt("00GNo1s1W9l8o5o1");
    ASSERT_TRUE(salt.has_value());
    EXPECT_EQ((*salt)[1], 0xff);
    EXPECT_EQ(SaveSecrets::SaltText(*salt), "002980a04172c5ea");
}

}  // namespace
