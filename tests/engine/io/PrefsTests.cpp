#include "support/TempDir.h"

#include "engine/io/Application.h"
#include "engine/io/FileOps.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/json/Json.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

using Engine::Files;
using Engine::Prefs;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::SetPersistentDataPath(dir.Path());
        Prefs::Reset();
    }
    void TearDown() override {
        Prefs::Reset();
        Engine::Application::Reset();
    }
    QueloTest::TempDir dir;
};

TEST_F(PrefsTest, TypedValuesSurviveASaveAndReload) {
    Prefs::SetString("PlayMode", "0");
    Prefs::SetInt("TutorialsEnabled", 1);
    Prefs::SetFloat("Volume", 0.7f);
    Prefs::SetFloat("Whole", 3.0f);
    Prefs::SetInt("Big", -2147483647 - 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetString("PlayMode"), "0");
    EXPECT_EQ(Prefs::GetInt("TutorialsEnabled"), 1);
    EXPECT_EQ(Prefs::GetFloat("Volume"), 0.7f);
    EXPECT_EQ(Prefs::GetFloat("Whole"), 3.0f);
    EXPECT_EQ(Prefs::GetInt("Big"), -2147483647 - 1);
    // The wrong type or a missing key gives the fallback.
    EXPECT_EQ(Prefs::GetInt("PlayMode", 9), 9);
    EXPECT_EQ(Prefs::GetInt("Whole", 9), 9);
    EXPECT_EQ(Prefs::GetFloat("TutorialsEnabled", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("Volume", "x"), "x");
    EXPECT_EQ(Prefs::GetString("Missing", "fb"), "fb");
    EXPECT_TRUE(Prefs::HasKey("Volume"));
    EXPECT_FALSE(Prefs::HasKey("Missing"));
}

TEST_F(PrefsTest, DeleteOneDeleteAllAndWriteOnlyWhenChanged) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_FALSE(Prefs::Dirty());

    Engine::FaultInjectingFileOps counter(1000);
    {
        Engine::ScopedFileOps use(counter);
        Prefs::SetInt("a", 1);  // same value: nothing to write
        EXPECT_FALSE(Prefs::Dirty());
        EXPECT_TRUE(Prefs::Save());
        EXPECT_EQ(counter.Steps(), 0);
        Prefs::DeleteKey("missing");
        EXPECT_FALSE(Prefs::Dirty());
        Prefs::DeleteKey("a");
        EXPECT_TRUE(Prefs::Save());
        EXPECT_EQ(counter.Steps(), 4);
    }
    Prefs::Reset();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("b"), 2);
    Prefs::DeleteAll();
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reset();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(Engine::Json::Parse(Files::ReadText(Prefs::File())), Engine::JsonValue::object());
}

TEST_F(PrefsTest, AFailedSaveKeepsTheOldFileAndRetriesLater) {
    Prefs::SetString("k", "old");
    ASSERT_TRUE(Prefs::Save());
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        Engine::LogCapture capture;
        Prefs::SetString("k", "new" + std::to_string(step));
        Engine::FaultInjectingFileOps faults(step);
        {
            Engine::ScopedFileOps use(faults);
            EXPECT_FALSE(Prefs::Save());
        }
        EXPECT_TRUE(Prefs::Dirty());
        EXPECT_EQ(capture.Count(Engine::LogType::Error), 1u);
        EXPECT_EQ(Engine::Json::Parse(Files::ReadText(Prefs::File()))["k"], "old");
    }
    EXPECT_TRUE(Prefs::Save());
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetString("k"), "new4");
}

// Writes half of what it is asked to, tells the parent, and waits to be killed.
class StallingFileOps : public Engine::FileOps {
public:
    explicit StallingFileOps(int signalFd) : signalFd(signalFd) {}
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        const ssize_t half = FileOps::Write(fd, data, size / 2);
        ::fsync(fd);
        const char ready = 'r';
        (void)::write(signalFd, &ready, 1);
        for (;;) {
            ::pause();
        }
        return half;
    }

private:
    int signalFd;
};

TEST_F(PrefsTest, AKillDuringSaveLeavesTheOldFileWhole) {
    Prefs::SetString("SavedGameData", std::string(5000, 'o'));
    ASSERT_TRUE(Prefs::Save());

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        StallingFileOps stall(pipeFds[1]);
        Engine::FileOps::Install(&stall);
        Prefs::SetString("SavedGameData", std::string(200000, 'n'));
        (void)Prefs::Save();
        ::_exit(3);  // never reached: the write stalls
    }
    ::close(pipeFds[1]);
    char ready = 0;
    ASSERT_EQ(::read(pipeFds[0], &ready, 1), 1);  // the child is in the middle of its write
    ::close(pipeFds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    Prefs::Reset();
    EXPECT_EQ(Prefs::GetString("SavedGameData"), std::string(5000, 'o'));
    // The half-written temporary does not disturb the next save.
    Prefs::SetInt("after", 1);
    EXPECT_TRUE(Prefs::Save());
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetInt("after"), 1);
}

TEST_F(PrefsTest, ABrokenFileStartsEmptyAndIsKeptAside) {
    for (const char* text : {"{\"a\":", "[1,2]", "\"text\"", ""}) {
        SCOPED_TRACE(text);
        Files::WriteText(Prefs::File(), text);
        Prefs::Reset();
        Engine::LogCapture capture;
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_EQ(capture.Count(Engine::LogType::Error), 1u);
        EXPECT_TRUE(Files::Exists(Prefs::File().string() + ".broken"));
    }
    // Values of other JSON types than text and number are skipped.
    Files::WriteText(Prefs::File(), R"({"a":1,"b":[1],"c":{"x":1},"d":true,"e":"t"})");
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_FALSE(Prefs::HasKey("c"));
    EXPECT_FALSE(Prefs::HasKey("d"));
    EXPECT_EQ(Prefs::GetString("e"), "t");
}

}  // namespace
