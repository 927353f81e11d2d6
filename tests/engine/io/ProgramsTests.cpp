/*
 * Starts real shell scripts through Programs and checks what the child process saw, then looks up
 * names in a PATH built from temporary folders. The start tests share one path: the fixture writes
 * a script, the test launches it detached, and the answer comes back through a file that the test
 * polls for. Nothing waits on the child itself, so the appearance of that file is the sign that it
 * has finished writing. The lookup test changes the working directory and PATH of the whole test
 * process.
 */
#include "support/TempDir.h"

#include "engine/io/Files.h"
#include "engine/io/Programs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::Files;
using Engine::Programs;
namespace fs = std::filesystem;

class ProgramsTest : public ::testing::Test {
protected:
    /// A stand-in program (sh): runs `prelude` as it was started, then writes what `body` prints
    /// to `record`, moved into place at the end so a reader never sees half a file.
    fs::path Script(const std::string& body, const std::string& prelude = "") {
        const fs::path program = temp / "program.sh";
        // The braces let one redirection catch all output of the body, while the prelude stands
        // before them and still has the streams the program was started with. Both record files
        // lie in one folder, so the mv is a plain rename.
        Files::WriteText(program,
                         "#!/bin/sh\n" + prelude + "\n{\n" + body + "\n} > '" + part.string() +
                             "'\nmv '" + part.string() + "' '" + record.string() + "'\n",
                         0755);
        return program;
    }

    /// The lines the started program wrote; it runs on its own, so give it a few seconds.
    std::vector<std::string> Recorded() {
        // 500 waits of 10 ms give about five seconds; the loop ends as soon as the record exists.
        for (int i = 0; i < 500 && !Files::Exists(record); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!Files::Exists(record)) {
            ADD_FAILURE() << "the program did not run";
            return {};
        }
        return Files::ReadLines(record);
    }

    // Must stay above part and record: members are initialised in declaration order, and both
    // paths are built from it.
    QueloTest::TempDir temp;
    fs::path part = temp / "record.part";
    fs::path record = temp / "record.txt";
};

TEST_F(ProgramsTest, EachArgumentArrivesAsGivenWithoutAShell) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"none", {}},
        {"an empty one is kept", {"", "after"}},
        {"blanks and quotes stay inside one", {"two words", "it's \"quoted\""}},
        {"shell text is not run", {"$(touch pwned)", "a;rm -rf ~", "`id`", "*"}},
        {"options are passed on", {"--help", "-"}},
    };
    // Prints the argument count, then each argument in brackets, so an empty one stays visible:
    // {"", "after"} is recorded as 2, [], [after].
    const fs::path program = Script("echo $#; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Programs::StartDetached(program, c.arguments));
        std::vector<std::string> expected{std::to_string(c.arguments.size())};
        for (const std::string& argument : c.arguments) {
            expected.push_back("[" + argument + "]");
        }
        EXPECT_EQ(Recorded(), expected);
        // The next case uses the same record path; a leftover file would end the polling at once
        // and hand back the previous answer.
        Files::Delete(record);
    }
    EXPECT_FALSE(Files::Exists("pwned"));
    EXPECT_FALSE(Files::Exists(temp / "pwned"));
}

TEST_F(ProgramsTest, TheProgramHasASessionOfItsOwnAndNoneOfOurStreams) {
    // Looked up before the script points its own output at the record.
    const fs::path program =
        Script("printf '%s\\n' \"$in\" \"$out\" \"$err\" \"$sid\"",
               "in=$(readlink /proc/$$/fd/0); out=$(readlink /proc/$$/fd/1); "
               "err=$(readlink /proc/$$/fd/2); sid=$(cut -d' ' -f6 /proc/$$/stat)");
    ASSERT_TRUE(Programs::StartDetached(program, {}));
    const std::vector<std::string> lines = Recorded();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "/dev/null");
    EXPECT_EQ(lines[1], "/dev/null");
    EXPECT_EQ(lines[2], "/dev/null");
    // Field 6 of /proc/PID/stat is the session id. Cutting at blanks works because the program
    // name in field 2 holds none.
    EXPECT_NE(lines[3], std::to_string(::getsid(0)));
}

}  // namespace

TEST_F(ProgramsTest, FindInPathTakesTheFirstExecutableFileOfAnAbsoluteFolder) {
    const fs::path relative = "relative-bin";
    const fs::path folder = temp / "folder-named-like-it";
    const fs::path plain = temp / "plain";
    const fs::path runnable = temp / "runnable";
    // folder/tool is made as a directory, which usually has execute permission too, so a
    // permission check alone would accept it.
    for (const fs::path& dir : {temp / relative, folder / "tool", plain, runnable}) {
        fs::create_directories(dir);
    }
    // From here relative-bin/tool really can be reached, so the test shows that the relative entry
    // is skipped and not just absent.
    fs::current_path(temp.Path());
    Files::WriteText(temp / relative / "tool", "#!/bin/sh\n", 0755);  // only reachable relatively
    Files::WriteText(plain / "tool", "#!/bin/sh\n", 0644);            // not executable
    Files::WriteText(runnable / "tool", "#!/bin/sh\n", 0755);
    const std::string path =
        relative.string() + "::" + folder.string() + ":" + plain.string() + ":" + runnable.string();
    ASSERT_EQ(::setenv("PATH", path.c_str(), 1), 0);
    EXPECT_EQ(Programs::FindInPath("tool"), runnable / "tool");
    EXPECT_EQ(Programs::FindInPath("missing"), std::nullopt);

    ASSERT_EQ(::unsetenv("PATH"), 0);
    const std::optional<fs::path> shell = Programs::FindInPath("sh");
    ASSERT_TRUE(shell.has_value());
    EXPECT_TRUE(*shell == "/usr/bin/sh" || *shell == "/bin/sh") << *shell;
}
