/*
 * Checks the cloud save that keeps each saved game in a local folder as a data file with a JSON
 * description beside it. Opening gives a SavedGame, which is then handed to ReadSavedGame and
 * CommitUpdate; all three answer through callbacks run by Poll. A new object on the same folder
 * plays the part of a later launch, so whatever it knows must have come from disk.
 */
#include "support/TempDir.h"

#include "engine/io/Files.h"
#include "engine/log/LogCapture.h"
#include "platform/LocalFolderCloudSave.h"

#include <gtest/gtest.h>

namespace {

using Platform::LocalFolderCloudSave;
using Platform::SavedGame;
using Platform::SavedGameStatus;

TEST(LocalFolderCloudSave, KeepsSavedGamesInItsFolderAndAnswersOnTheNextPoll) {
    QueloTest::TempDir dir;
    LocalFolderCloudSave cloud(dir / "cloud", true, "Tester");
    // One list for all callbacks, so the last comparison checks the order and the number of
    // answers as well as their content.
    std::vector<std::string> events;

    SavedGame opened;
    cloud.OpenSavedGame("savegame", [&](SavedGameStatus status, const SavedGame& game) {
        events.push_back("open " + std::string(Platform::ToString(status)));
        opened = game;
    });
    EXPECT_TRUE(events.empty()) << "answered inside the call";
    cloud.Poll();
    // The read and the commit below wait for the same Poll and are answered in the order they were
    // asked. The read therefore still finds "no data", although a commit is queued right behind
    // it.
    cloud.ReadSavedGame(opened, [&](SavedGameStatus, const auto& data) {
        events.push_back(data ? "data" : "no data");
    });
    cloud.CommitUpdate(opened, std::chrono::seconds{75}, "Saved game at noon", {'a', 'b'},
                       [&](SavedGameStatus status, const SavedGame& game) {
                           events.push_back("commit " + std::string(Platform::ToString(status)) +
                                            " " + game.description);
                       });
    cloud.Poll();

    // A second launch reads what the first one committed.
    LocalFolderCloudSave again(dir / "cloud", true, "Tester");
    again.OpenSavedGame("savegame", [&](SavedGameStatus, const SavedGame& game) { opened = game; });
    again.Poll();
    // The played time arrives with the open, before any data is read: the 75 seconds survived in
    // the description.
    EXPECT_EQ(opened.playedTime, std::chrono::seconds{75});
    again.ReadSavedGame(opened, [&](SavedGameStatus, const auto& data) {
        events.push_back(data ? std::string(data->begin(), data->end()) : "no data");
    });
    again.Poll();
    EXPECT_EQ(events, (std::vector<std::string>{"open Success", "no data",
                                                "commit Success Saved game at noon", "ab"}));
}

// The sign-in state counts when a request is made, not when it is answered: the first open is
// refused although the player is signed in by the time Poll runs.
TEST(LocalFolderCloudSave, RefusesWhenSignedOutOrForNamesThatAreNoFileNames) {
    QueloTest::TempDir dir;
    LocalFolderCloudSave cloud(dir.Path(), false, "Tester");
    std::vector<SavedGameStatus> statuses;
    const auto record = [&](SavedGameStatus status, const SavedGame&) {
        statuses.push_back(status);
    };
    cloud.OpenSavedGame("savegame", record);
    cloud.SetSignedIn(true);
    cloud.OpenSavedGame("../savegame", record);
    // A SavedGame can be built by hand, so CommitUpdate has to check the name itself and cannot
    // count on OpenSavedGame having done so.
    cloud.CommitUpdate(SavedGame{"a/b", "", {}}, {}, "", {}, record);
    cloud.Poll();
    EXPECT_EQ(statuses, (std::vector<SavedGameStatus>{SavedGameStatus::AuthenticationError,
                                                      SavedGameStatus::BadInputError,
                                                      SavedGameStatus::BadInputError}));
    // This is where "../savegame" would have led: beside the temporary folder, out of reach of its
    // clean-up.
    EXPECT_FALSE(std::filesystem::exists(dir.Path().parent_path() / "savegame.data"));
}

// The data file is what counts: a description that does not read still opens the saved game (with
// one warning), and the next upload writes a good one in its place.
TEST(LocalFolderCloudSave, ADescriptionThatDoesNotReadIsReplacedOnTheNextUpload) {
    // `reads` tells whether the text is accepted without a warning. A text that is refused gives a
    // played time of 0.
    struct Case {
        const char* text;
        bool reads;
        long long playedMs;
    };
    // Fields may be missing, as in {}, but one of the wrong type spoils the description. The
    // played time must be a whole number of milliseconds, not negative and within range: 2.5, -1
    // and 1e300 fail, and so does 18446744073709551615, which is 2^64 - 1 and too large for a
    // signed 64-bit count.
    const Case cases[] = {
        {R"({"description":"Saved game","playedTimeMs":75000})", true, 75000},
        {R"({})", true, 0},
        {"", false, 0},
        {"not json", false, 0},
        {"[1,2]", false, 0},
        {R"({"description":7})", false, 0},
        {R"({"playedTimeMs":"75"})", false, 0},
        {R"({"playedTimeMs":1e300})", false, 0},
        {R"({"playedTimeMs":2.5})", false, 0},
        {R"({"playedTimeMs":-1})", false, 0},
        {R"({"playedTimeMs":18446744073709551615})", false, 0},
    };
    QueloTest::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Only the description is put back for each row. The data file is absent in the first row
        // and left over from the previous row's commit in the others; opening has to succeed
        // either way.
        Engine::Files::WriteText(dir / "savegame.json", c.text, 0600);
        LocalFolderCloudSave cloud(dir.Path(), true, "Tester");
        // Starts as a status that no expectation accepts, so a callback that never runs is
        // noticed.
        SavedGameStatus answer = SavedGameStatus::TimeoutError;
        SavedGame game;
        // Made before the first open and kept for the whole row, so its count covers both opens.
        Engine::LogCapture log;
        cloud.OpenSavedGame("savegame", [&](SavedGameStatus status, const SavedGame& opened) {
            answer = status;
            game = opened;
        });
        cloud.Poll();
        EXPECT_EQ(answer, SavedGameStatus::Success);
        EXPECT_EQ(game.playedTime.count(), c.playedMs);
        EXPECT_EQ(log.Count(Engine::LogType::Warning), c.reads ? 0u : 1u);

        SavedGameStatus committed = SavedGameStatus::TimeoutError;
        // 1234 ms stands in no row of the table, so finding it after the second open proves that
        // it came from this commit.
        cloud.CommitUpdate(game, std::chrono::milliseconds{1234}, "Saved game",
                           std::vector<std::uint8_t>{1, 2, 3},
                           [&](SavedGameStatus status, const SavedGame&) { committed = status; });
        cloud.Poll();
        EXPECT_EQ(committed, SavedGameStatus::Success);
        cloud.OpenSavedGame("savegame", [&](SavedGameStatus status, const SavedGame& opened) {
            answer = status;
            game = opened;
        });
        cloud.Poll();
        EXPECT_EQ(answer, SavedGameStatus::Success);
        EXPECT_EQ(game.description, "Saved game");
        EXPECT_EQ(game.playedTime.count(), 1234);
        // The same count as before the commit: the second open added no warning, so the
        // description now reads.
        EXPECT_EQ(log.Count(Engine::LogType::Warning), c.reads ? 0u : 1u);
    }
}

}  // namespace
