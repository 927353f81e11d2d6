/*
 * Runs the save tool as a separate process on a save folder that the game's own store has just
 * written, and checks its exit status and output. The test then damages the stored copies one
 * after the other and follows which one the tool says the game would load. The tool sees only what
 * is on disk, so the writes must be finished before it starts.
 */
#include "support/TempDir.h"

#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/io/Settings.h"
#include "foundation/modules/Checksum/ChecksumCheckerModule.h"
#include "foundation/modules/Encryption/AdvancedEncryptionModule.h"
#include "foundation/modules/SaveLoad/EngineSaveStorage.h"
#include "foundation/modules/SaveLoad/SaveLoadAndBackup.h"
#include "foundation/modules/SaveLoad/SaveSecrets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace Orvane::Modules::SaveLoad;

struct Result {
    int status;
    std::string output;
};

Result RunTool(const std::string& arguments) {
    // Error output is merged into the captured text, so a failed check shows the tool's messages
    // as well.
    const std::string command = std::string(QH_QUELO_SAVE) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (const auto n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        // Appends by count, because fread does not end the buffer with a zero.
        output.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    // A tool ended by a signal has no exit status; -1 stands for that and cannot match the
    // expected 0, 1 or 2.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(QueloSaveTool, VerifiesAndDumpsASaveFolder) {
    QueloTest::TempDir dir;
    const auto settings = dir / "settings.json";
    // Must come before the secrets are read from the settings. The tool later gets the same file
    // through --settings and so can open what was encrypted here.
    Engine::Settings::UseFile(settings);
    const auto secrets = SaveSecrets::FromSettings();
    Engine::Application::SetPersistentDataPath(dir / "data");
    Engine::Prefs::Reset();
    {
        // Files and prefs are declared before the store that is handed them, so they are destroyed
        // after it. The block ends the store's life before the tool runs.
        EngineSaveFiles files;
        EngineSavePrefs prefs;
        SaveLoadAndBackup store("saveGame.txt", "saveGame_backup.txt", secrets.password, files,
                                prefs);
        store.UseEncryption(
            std::make_shared<Orvane::Modules::AdvancedEncryption::AdvancedEncryptionModule>(
                secrets.password, secrets.salt));
        store.UseKeyHashing(
            std::make_shared<Orvane::Modules::ChecksumChecker::ChecksumCheckerModule>());
        store.SetCloudUpload({});
        store.Set("Gold", 1234);
        store.Save();
        // Save alone does not promise finished files; without this wait the tool could read a
        // partly written one.
        store.WaitForWrites();
    }
    Engine::Prefs::Reset();
    Engine::Settings::Reset();
    // Keys are stored hashed, so the dump shows this hash and not the word "Gold".
    const std::string goldKey =
        Orvane::Modules::ChecksumChecker::ChecksumCheckerModule().CreateHashFromString("Gold",
                                                                                       "SHA256");
    const std::string args = "--settings " + settings.string() + " ";
    const std::string folder = (dir / "data").string();

    auto verify = RunTool(args + "verify " + folder);
    EXPECT_EQ(verify.status, 0) << verify.output;
    // Only one value was set above; the other entry comes from the store itself.
    EXPECT_NE(verify.output.find("SavedGameData (prefs.json): 2 entries"), std::string::npos)
        << verify.output;
    EXPECT_NE(verify.output.find("saveGame.txt: 2 entries"), std::string::npos) << verify.output;
    // A missing backup is reported but does not fail the check, since the status above is still 0.
    EXPECT_NE(verify.output.find("saveGame_backup.txt: missing"), std::string::npos)
        << verify.output;

    const auto dump = RunTool(args + "dump " + folder);
    EXPECT_EQ(dump.status, 0) << dump.output;
    EXPECT_NE(dump.output.find(goldKey + "\tSystem.Int32\t1234\n"), std::string::npos)
        << dump.output;

    // An empty copy is a lost one to the game, which then loads the save file.
    std::ofstream(dir / "data" / "prefs.json", std::ios::trunc) << "{\"SavedGameData\": \"\"}";
    // The temporary stream in the line above is destroyed at the end of its statement, which
    // writes and closes the file before the tool starts. The status stays 0 as long as one copy
    // can be loaded.
    verify = RunTool(args + "verify " + folder);
    EXPECT_EQ(verify.status, 0) << verify.output;
    EXPECT_NE(verify.output.find("SavedGameData (prefs.json): unreadable"), std::string::npos)
        << verify.output;
    EXPECT_NE(verify.output.find("the game loads: saveGame.txt"), std::string::npos)
        << verify.output;

    std::ofstream(dir / "data" / "saveGame.txt", std::ios::trunc) << "damaged";
    std::ofstream(dir / "data" / "prefs.json", std::ios::trunc) << "{\"SavedGameData\": \"QUJD\"}";
    // Now both copies are unreadable and there is no backup, so nothing is left to load and the
    // status turns to 1.
    verify = RunTool(args + "verify " + folder);
    EXPECT_EQ(verify.status, 1) << verify.output;
    EXPECT_NE(verify.output.find("saveGame.txt: unreadable"), std::string::npos) << verify.output;

    // Status 2 is kept for calls that cannot be carried out, here a missing folder argument and
    // then a settings file that does not exist.
    EXPECT_EQ(RunTool(args + "dump").status, 2);
    EXPECT_EQ(RunTool("--settings " + (dir / "none.json").string() + " verify " + folder).status,
              2);
}

}  // namespace
