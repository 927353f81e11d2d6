/*
 * Checks Files against real temporary folders, from reading and line splitting to clearing out
 * stale temporaries. A write goes to a temporary file that is renamed over the target, so one that
 * fails must leave the old content and no extra file behind. To prove that, tests install a
 * FaultInjectingFileOps through ScopedFileOps; it fails at a chosen step and counts the steps
 * taken. The installation ends with its scope, so the failing cases prepare and check their files
 * outside it.
 */
#include "support/TempDir.h"

#include "engine/io/FileException.h"
#include "engine/io/FileOps.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::FaultInjectingFileOps;
using Engine::FileException;
using Engine::Files;

// Names are sorted because directory_iterator gives no fixed order. Dot files are listed as well,
// so a leftover temporary shows up.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

unsigned Mode(const fs::path& p) {
    struct stat info {};
    ::stat(p.c_str(), &info);
    // Keeps the permission bits and drops the file type that st_mode also holds.
    return info.st_mode & 0777;
}

TEST(Files, ReadTextDropsTheByteOrderMarkAndReadsBytesAsTheyAre) {
    QueloTest::TempDir dir;
    // Ten bytes: three of mark and seven of text. ReadText gives the seven, ReadBytes the full
    // ten.
    const std::string raw = "\xEF\xBB\xBFh\xC3\xA9llo\n";
    Files::WriteText(dir / "a.txt", raw);
    EXPECT_EQ(Files::ReadText(dir / "a.txt"), "h\xC3\xA9llo\n");
    EXPECT_EQ(Files::ReadBytes(dir / "a.txt").size(), raw.size());
    EXPECT_TRUE(Files::Exists(dir / "a.txt"));
    EXPECT_FALSE(Files::Exists(dir.Path()));  // a folder is not a file
}

TEST(Files, LinesSplitAtEveryKindOfBreak) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A carriage return followed by a newline is one break, and a break at the end closes the last
    // line instead of opening another: a newline alone is one empty line, and x with two newlines
    // is x and an empty line.
    const std::vector<Case> cases = {
        {"", {}},
        {"a", {"a"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"x\n\n", {"x", ""}},
    };
    QueloTest::TempDir dir;
    for (const Case& c : cases) {
        Files::WriteText(dir / "l.txt", c.text);
        EXPECT_EQ(Files::ReadLines(dir / "l.txt"), c.lines) << c.text;
    }
}

TEST(Files, WriteReplacesCopyKeepsModeDeleteAndFolders) {
    QueloTest::TempDir dir;
    const fs::path file = dir / "save.txt";
    Files::WriteText(file, "old");
    // The mode applies even though the file exists already.
    Files::WriteText(file, "new", 0600);
    EXPECT_EQ(Files::ReadText(file), "new");
    EXPECT_EQ(Mode(file), 0600u);

    // Copy has to replace an existing target, both its text and its mode.
    Files::WriteText(dir / "backup.txt", "stale");
    Files::Copy(file, dir / "backup.txt");
    EXPECT_EQ(Files::ReadText(dir / "backup.txt"), "new");
    EXPECT_EQ(Mode(dir / "backup.txt"), 0600u);

    Files::Delete(file);
    Files::Delete(file);  // already gone: fine
    EXPECT_FALSE(Files::Exists(file));
    Files::CreateFolder(dir / "a" / "b" / "c");
    EXPECT_TRUE(Files::FolderExists(dir / "a" / "b" / "c"));
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"a", "backup.txt"}));
}

TEST(Files, FailuresNameTheFile) {
    QueloTest::TempDir dir;
    try {
        (void)Files::ReadText(dir / "missing.txt");
        // Reached when ReadText does not throw, which would otherwise pass unnoticed.
        ADD_FAILURE();
    } catch (const FileException& e) {
        EXPECT_NE(std::string(e.what()).find("missing.txt"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("No such file"), std::string::npos);
    }
    EXPECT_THROW(Files::WriteText(dir / "no-folder" / "x.txt", "x"), FileException);
    EXPECT_THROW(Files::Copy(dir / "missing.txt", dir / "x.txt"), FileException);
}

TEST(Files, AFailAtAnyWriteStepKeepsTheOldFileWholeAndLeavesNoTemporary) {
    // Steps: 1 open, 2 write, 3 flush, 4 rename.
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        QueloTest::TempDir dir;
        const fs::path file = dir / "saveGame.txt";
        Files::WriteText(file, "old content");
        FaultInjectingFileOps faults(step);
        {
            Engine::ScopedFileOps use(faults);
            EXPECT_THROW(Files::WriteText(file, std::string(100000, 'n')), FileException);
        }
        EXPECT_TRUE(faults.Failed());
        EXPECT_EQ(Files::ReadText(file), "old content");
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"saveGame.txt"});
    }
    QueloTest::TempDir dir;
    // Step 99 lies beyond the end of the write, so nothing fails and the object just counts.
    // Exactly 4 steps confirms that the loop above covers the whole write; a fifth would go
    // untested.
    FaultInjectingFileOps never(99);
    Engine::ScopedFileOps use(never);
    Files::WriteText(dir / "x.txt", "fine");
    EXPECT_EQ(never.Steps(), 4);
    EXPECT_EQ(Files::ReadText(dir / "x.txt"), "fine");
}

// A text written in pieces is the pieces one after the other, however long each is and however
// many there are (short ones are gathered into few write steps, long ones written where they
// are), and a fail at any of its write steps keeps the old file whole.
TEST(Files, AFileWrittenInPiecesHoldsThePiecesInOrder) {
    const std::string longA(200000, 'a');
    const std::string longB(70000, 'b');
    // Pieces of exactly 65536 bytes, and of 16384 below, are tried together with pieces one byte
    // shorter, so both sides of each size limit are covered.
    const std::string edge(64 << 10, 'e');
    const std::string belowEdge(edge.size() - 1, 'f');
    const std::string whereItIs(16 << 10, 'w');
    const std::string belowWhereItIs(whereItIs.size() - 1, 'v');
    std::vector<std::string> many;
    for (int i = 0; i < 3000; ++i) {
        many.push_back("{\"piece\":" + std::to_string(i) + "},");
    }
    struct Case {
        const char* name;
        std::vector<std::string_view> pieces;
    };
    // The views are taken after many has stopped growing: a reallocation can move the characters
    // of short strings and leave views of them dangling.
    std::vector<std::string_view> manyViews(many.begin(), many.end());
    std::vector<std::string_view> mixed = {"{", longA, ",", "", "x", longB, longB, "}"};
    // Puts a hundred short pieces at index 3, right after the first long piece and its comma.
    mixed.insert(mixed.begin() + 3, manyViews.begin(), manyViews.begin() + 100);
    const std::vector<Case> cases = {
        {"no piece", {}},
        {"one empty piece", {""}},
        {"short pieces", {"a", "bc", "", "def"}},
        {"thousands of short pieces", manyViews},
        {"long and short pieces mixed", mixed},
        {"a long piece alone", {longA}},
        {"pieces right at the gathering size", {edge, "x", belowEdge, "yz", edge}},
        {"pieces right at the size written where they are",
         {whereItIs, "x", belowWhereItIs, belowWhereItIs, belowWhereItIs, belowWhereItIs,
          belowWhereItIs, "yz", whereItIs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string expected;
        for (const auto piece : c.pieces) {
            expected += piece;
        }
        QueloTest::TempDir dir;
        const fs::path file = dir / "prefs.json";
        // A fail step of 1048576 is far beyond any write here, so this one just counts. The 3000
        // short pieces come to 43890 bytes, less than 64 KiB, so the limit below allows them 3 +
        // 10 + 0 = 13 steps.
        FaultInjectingFileOps counter(1 << 20);
        {
            Engine::ScopedFileOps use(counter);
            Files::WritePieces(file, c.pieces, 0600);
        }
        EXPECT_EQ(Files::ReadText(file), expected);
        EXPECT_EQ(Mode(file), 0600u);
        // Open, flush and rename, and the writes: about one per 64 KiB, whatever the count.
        EXPECT_LE(counter.Steps(), 3 + 2 * 5 + static_cast<int>(expected.size() >> 16));

        // The loop has no fixed end because the number of steps depends on the case: the fault
        // moves on by one step a round until the write finishes without reaching it.
        for (int step = 1;; ++step) {
            SCOPED_TRACE(step);
            Files::WriteText(file, "old content");
            FaultInjectingFileOps faults(step);
            {
                Engine::ScopedFileOps use(faults);
                // The exception is swallowed because the last round has none; faults.Failed()
                // tells the two outcomes apart.
                try {
                    Files::WritePieces(file, c.pieces);
                } catch (const FileException&) {
                }
            }
            if (!faults.Failed()) {
                EXPECT_EQ(Files::ReadText(file), expected);
                break;
            }
            EXPECT_EQ(Files::ReadText(file), "old content");
            EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"prefs.json"});
        }
    }
}

// What an interrupted write left behind goes, but only for the names asked for, and never the
// temporary file of a writer that still runs.
TEST(Files, StaleTemporariesOfTheGivenNamesAreRemoved) {
    QueloTest::TempDir dir;
    const std::string self = std::to_string(::getpid());
    // Larger than the highest process id Linux allows, so no running process can have it.
    const std::string gone = "999999999";
    struct Case {
        std::string name;
        bool removed;
    };
    const std::vector<Case> cases = {
        {".saveGame.txt.tmp-" + gone + "-0", true},
        {".prefs.json.tmp-" + gone + "-12", true},
        {".saveGame.txt.tmp-" + self + "-3", false},  // this process writes it
        {".saveGame.txt.tmp-1-0", false},             // a running process
        {".notes.txt.tmp-" + gone + "-0", false},     // not one of the names
        {".saveGame.txt.tmp-x-0", false},             // not a temporary's form
        {"saveGame.txt", false},
        {".saveGame.txt", false},
    };
    for (const Case& c : cases) {
        Files::WriteText(dir / c.name, "x");
    }
    Files::CreateFolder(dir / (".prefs.json.tmp-" + gone + "-1"));  // a folder stays
    const std::array<std::string_view, 2> names = {"saveGame.txt", "prefs.json"};
    // Two entries of the table are marked removed; the folder with a matching name is not counted.
    EXPECT_EQ(Files::RemoveStaleTemporaries(dir.Path(), names), 2);
    for (const Case& c : cases) {
        EXPECT_EQ(Files::Exists(dir / c.name), !c.removed) << c.name;
    }
    EXPECT_TRUE(Files::FolderExists(dir / (".prefs.json.tmp-" + gone + "-1")));
    // A missing folder means nothing to remove, not an error.
    EXPECT_EQ(Files::RemoveStaleTemporaries(dir / "missing", names), 0);
}

}  // namespace
