#include "support/TempDir.h"

#include "engine/io/Application.h"
#include "engine/io/FileOps.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/json/Json.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

/// "k" and the number. Built by appending: GCC 12's flow analysis warns, wrongly, about a
/// literal added in front of a string in optimised builds.
std::string Key(int i) {
    std::string key("k");
    key += std::to_string(i);
    return key;
}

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
    // It mirrors the player's saved values: readable by the player alone.
    struct stat info {};
    ASSERT_EQ(::stat(Prefs::File().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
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
    for (const char* text : {"{\"a\":", "[1,2]", "\"text\"", "", "{\"a\":1e512}"}) {
        SCOPED_TRACE(text);
        Files::WriteText(Prefs::File(), text);
        Prefs::Reset();
        Engine::LogCapture capture;
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_EQ(capture.Count(Engine::LogType::Error), 1u);
        EXPECT_TRUE(Files::Exists(Prefs::File().string() + ".broken"));
    }
    // The values are the player's (the save's plain mirror): the error says where the file
    // breaks, never what it holds there.
    for (const char* text : {"{\"a\":\"Zq7Marker and the rest of the value", "{\"a\":Zq7Marker}",
                             "{\"a\":\"Zq7Marker\" \"b\":1}", "{\"a\":\"Zq7Marker\\q\"}",
                             "{\"a\":\"Zq7Marker\x01\"}"}) {
        SCOPED_TRACE(text);
        Files::WriteText(Prefs::File(), text);
        Prefs::Reset();
        Engine::LogCapture capture;
        EXPECT_FALSE(Prefs::HasKey("a"));
        ASSERT_EQ(capture.Count(Engine::LogType::Error), 1u);
        for (const auto& line : capture.Lines()) {
            EXPECT_EQ(line.text.find("Zq7"), std::string::npos) << line.text;
            EXPECT_NE(line.text.find("prefs.json"), std::string::npos) << line.text;
        }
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

// The file is written without building a document; it must still be exactly the JSON a document
// of the same members prints, whatever the texts hold.
TEST_F(PrefsTest, TheFileIsTheCompactJsonOfTheValuesInTheOrderFirstSet) {
    struct Case {
        const char* key;
        std::string text;
    };
    const std::vector<Case> texts = {
        {"plain", "Room 12"},
        {"quotes and slashes", R"({"npc":"a\b","path":"x/y"})"},
        {"line breaks", "one\ntwo\r\nthree\ttab\bback\fform"},
        {"control", std::string("nul\0one\x1f\x7f", 9)},
        {"accents", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"broken UTF-8", "bad \xC3( and \xFF"},
        {"", ""},
        {"k\xC3\xA9y \"quoted\"\n", "v"},
    };
    Engine::JsonValue expected = Engine::JsonValue::object();
    for (const auto& c : texts) {
        Prefs::SetString(c.key, c.text);
        expected[c.key] = c.text;
    }
    Prefs::SetInt("int", -7);
    expected["int"] = -7;
    Prefs::SetFloat("float", 0.1f);
    expected["float"] = Engine::Json::FromFloat(0.1f);
    Prefs::SetString("plain", "changed");  // keeps its first place
    expected["plain"] = "changed";
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Files::ReadText(Prefs::File()), Engine::Json::Dump(expected));

    Prefs::Reset();
    std::vector<std::string> keys;
    for (const auto& item : expected.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(Prefs::Keys(), keys);
    for (const auto& c : texts) {
        if (std::string(c.key) != "broken UTF-8" && std::string(c.key) != "plain") {
            EXPECT_EQ(Prefs::GetString(c.key), c.text) << c.key;
        }
    }
    EXPECT_EQ(Prefs::GetInt("int"), -7);
    EXPECT_EQ(Prefs::GetFloat("float"), 0.1f);
}

TEST_F(PrefsTest, KeysKeepTheirOrderThroughDeletesAndReloads) {
    for (int i = 0; i < 2000; ++i) {
        Prefs::SetInt(Key(i), i);
    }
    for (int i = 0; i < 2000; i += 2) {
        Prefs::DeleteKey(Key(i));
    }
    Prefs::SetInt("k0", 100);  // deleted, then set again: it goes to the end
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reset();
    const auto keys = Prefs::Keys();
    ASSERT_EQ(keys.size(), 1001u);
    EXPECT_EQ(keys.front(), "k1");
    EXPECT_EQ(keys[1], "k3");
    EXPECT_EQ(keys[999], "k1999");
    EXPECT_EQ(keys.back(), "k0");
    EXPECT_EQ(Prefs::GetInt("k1999"), 1999);
    EXPECT_EQ(Prefs::GetInt("k0"), 100);
    EXPECT_FALSE(Prefs::HasKey("k2"));
}

TEST_F(PrefsTest, AKeyTwiceInTheFileKeepsItsFirstPlaceAndLastValue) {
    struct Case {
        const char* file;
        std::vector<std::string> keys;
        int a;  // -1: missing
    };
    const std::vector<Case> cases = {
        {R"({"a":1,"b":2,"a":3})", {"a", "b"}, 3},
        {R"({"a":1,"b":2,"a":[3]})", {"b"}, -1},
        {R"({"a":{"a":5},"b":2})", {"b"}, -1},
        {R"({"b":{"a":5,"c":[{"a":6}]},"a":4})", {"a"}, 4},
        {R"({"a":true,"b":null,"a":7})", {"a"}, 7},
        {R"({"a":18446744073709551615})", {"a"}, -1},  // beyond an int: the fallback
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Files::WriteText(Prefs::File(), c.file);
        Prefs::Reset();
        EXPECT_EQ(Prefs::Keys(), c.keys);
        EXPECT_EQ(Prefs::GetInt("a", -1), c.a);
    }
}

}  // namespace

namespace {

// A save writes the values it did not change as it wrote (or read) them last time. Every way a
// value can change in between must show in the next file: this runs a story of changes, saving
// after each, against a plain ordered JSON object kept beside the preferences.
TEST_F(PrefsTest, EverySaveWritesTheValuesAsTheyAreNowWhateverChangedThemBefore) {
    using Engine::JsonValue;
    // At the edge of what keeps its written form: 4094 characters take 4096 with their quotes.
    const std::string kept(4094, 'k');
    const std::string notKept(4095, 'n');
    const auto changeLast = [](std::string text, char c) {
        text.back() = c;
        return text;
    };
    struct Step {
        const char* what;
        std::function<void(JsonValue&)> apply;
    };
    const auto setString = [](const char* key, std::string text) {
        return [key, text](JsonValue& model) {
            Prefs::SetString(key, text);
            model[key] = text;
        };
    };
    const auto setInt = [](const char* key, int value) {
        return [key, value](JsonValue& model) {
            Prefs::SetInt(key, value);
            model[key] = value;
        };
    };
    const auto setFloat = [](const char* key, float value) {
        return [key, value](JsonValue& model) {
            Prefs::SetFloat(key, value);
            model[key] = Engine::Json::FromFloat(value);
        };
    };
    const auto both = [](std::function<void(JsonValue&)> a, std::function<void(JsonValue&)> b) {
        return [a, b](JsonValue& model) {
            a(model);
            b(model);
        };
    };
    const auto reload = [](JsonValue&) { Prefs::Reset(); };
    const std::vector<Step> steps = {
        {"first values", both(both(setString("s", "x"), setInt("n", 5)),
                              both(setFloat("f", 0.5f),
                                   both(setString("kept", kept), setString("notKept", notKept))))},
        {"a text of the same length", setString("s", "y")},
        {"a long text changed at its end", both(setString("kept", changeLast(kept, 'K')),
                                                setString("notKept", changeLast(notKept, 'N')))},
        {"quotes and line breaks", setString("s", "say \"hi\"\n\tnow\\")},
        {"an int", setInt("n", 6)},
        {"the int's digits as a text", setString("n", "6")},
        {"an int again", setInt("n", 6)},
        {"a float", setFloat("f", 0.25f)},
        {"a float as an int", setInt("f", 0)},
        {"reloaded, then changed", both(reload, setString("s", "after reload"))},
        {"reloaded, then an int read back as written", both(reload, setInt("n", 7))},
        {"deleted and set again",
         [](JsonValue& model) {
             Prefs::DeleteKey("s");
             model.erase("s");
             Prefs::SetString("s", "after reload");
             model["s"] = "after reload";
         }},
        {"all deleted, one set again as before",
         [&](JsonValue& model) {
             Prefs::DeleteAll();
             model = JsonValue::object();
             Prefs::SetString("kept", changeLast(kept, 'K'));
             model["kept"] = changeLast(kept, 'K');
         }},
        {"the file edited by hand in another form",
         [](JsonValue& model) {
             const std::string text =
                 R"({ "kept" : "a\/b", "n" : 1E2, "f" : 0.50, "i" : -0, "s" : "q\"t" })";
             Files::WriteText(Prefs::File(), text);
             Prefs::Reset();
             model = Engine::Json::Parse(text);
             Prefs::SetString("s", "changed");
             model["s"] = "changed";
         }},
        {"the same values set again, one other changed",
         [](JsonValue& model) {
             Prefs::SetString("kept", "a/b");
             Prefs::SetInt("i", 0);
             model["i"] = 0;
             Prefs::SetString("new", "v");
             model["new"] = "v";
         }},
    };
    JsonValue model = JsonValue::object();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(model);
        ASSERT_TRUE(Prefs::Save());
        EXPECT_EQ(Files::ReadText(Prefs::File()), Engine::Json::Dump(model));
    }
    // What was last written reads back as the story left it.
    Prefs::Reset();
    EXPECT_EQ(Prefs::GetString("kept"), "a/b");
    EXPECT_EQ(Prefs::GetString("s"), "changed");
    EXPECT_EQ(Prefs::GetInt("i", 9), 0);
}

}  // namespace

namespace {

Engine::JsonValue FileNow() {
    return Engine::Json::Parse(Files::ReadText(Prefs::File()));
}

// A snapshot written later on another thread (the save's writer) with a value only it knows:
// the file never goes back to older values the main thread has written since, the value stays
// through the main thread's later writes, and gives way only when the main thread sets it.
TEST_F(PrefsTest, ASnapshotWrittenLaterNeitherUndoesNewerWritesNorIsUndoneByThem) {
    Prefs::SetString("PlayMode", "0");
    Prefs::SetString("SavedGameData", "old save");
    const Engine::PrefsSnapshot atTheTrigger = Prefs::Snapshot();
    Prefs::SetString("PlayMode", "1");
    ASSERT_TRUE(Prefs::Save());

    std::thread writer([&] { Prefs::WriteSnapshot(atTheTrigger, "SavedGameData", "new save"); });
    writer.join();
    EXPECT_EQ(FileNow()["PlayMode"], "1") << "an older snapshot undid a newer write";
    EXPECT_EQ(FileNow()["SavedGameData"], "new save");

    Prefs::SetInt("TutorialsEnabled", 1);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(FileNow()["SavedGameData"], "new save") << "a later write undid the writer's value";

    Prefs::Adopt("SavedGameData", "new save");
    EXPECT_FALSE(Prefs::Dirty()) << "a value the file holds is not written again";
    EXPECT_EQ(Prefs::GetString("SavedGameData"), "new save");

    Prefs::SetString("SavedGameData", "set on the main thread");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(FileNow()["SavedGameData"], "set on the main thread");
    EXPECT_EQ(FileNow().size(), 3u);
}

}  // namespace

namespace {

// A late value from the same source (an object whose text never changes, such as the tower's
// text) as the one the writes keep for its key is written as kept, without encoding it again:
// shown here by breaking the promise and giving another text with it. Any other source, a
// source made after the kept one went, a key the main thread set itself since and preferences
// dropped since each get the text given.
TEST_F(PrefsTest, AValueFromTheSameSourceIsNotEncodedAgain) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<const void>(std::shared_ptr<const void>& kept)> between;
        bool keptEncoding;
    };
    const std::vector<Case> cases = {
        {"the same source", [](auto& kept) { return kept; }, true},
        {"another source", [](auto&) { return std::make_shared<int>(2); }, false},
        {"a source made after the kept one went",
         [](auto& kept) {
             kept.reset();
             return std::make_shared<int>(3);
         },
         false},
        {"the key set on the main thread since",
         [](auto& kept) {
             Prefs::SetString("Tower", "plain");
             return kept;
         },
         false},
        {"the preferences dropped since",
         [](auto& kept) {
             Prefs::Reset();
             return kept;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::Reset();
        std::shared_ptr<const void> kept = std::make_shared<int>(1);
        const std::string first = "{\"a\":\"b\\\"\"}";
        const Prefs::LateValue firstValues[] = {{"Tower", first, kept}};
        Prefs::WriteSnapshot(Prefs::Snapshot(), firstValues);
        ASSERT_EQ(FileNow()["Tower"], first);
        const auto source = c.between(kept);
        const std::string second = "another text";
        const Prefs::LateValue secondValues[] = {{"Tower", second, source}};
        Prefs::WriteSnapshot(Prefs::Snapshot(), secondValues);
        EXPECT_EQ(FileNow()["Tower"], c.keptEncoding ? first : second);
        Prefs::SetInt("Other", 1);
        ASSERT_TRUE(Prefs::Save());
        EXPECT_EQ(FileNow()["Tower"], c.keptEncoding ? first : second) << "kept in later writes";
    }
}

// A value made into the preferences' own entry on the writer's side is written from it, and the
// main thread then takes that entry in: read back as it was made, kept in later writes, until the
// main thread sets the key itself.
TEST_F(PrefsTest, AMadeValueIsWrittenAndThenTakenIntoMemory) {
    for (const std::string& text :
         {std::string(20000, 'B') + "+/=", std::string("short \"one\"")}) {
        SCOPED_TRACE(text.substr(0, 12));
        Prefs::Reset();
        std::filesystem::remove(Prefs::File());
        Prefs::SetString("PlayMode", "game");
        ASSERT_TRUE(Prefs::Save());
        const auto snapshot = Prefs::Snapshot();
        auto made = Prefs::MakeText("SavedGameData", std::string(text));
        const Prefs::LateValue values[] = {
            {"SavedGameData", made->value.get_ref<const std::string&>(), nullptr, made}};
        Prefs::WriteSnapshot(snapshot, values);
        EXPECT_EQ(FileNow()["SavedGameData"], text);
        EXPECT_FALSE(Prefs::HasKey("SavedGameData")) << "in memory only once adopted";

        Prefs::Adopt(std::move(made));
        EXPECT_EQ(Prefs::GetString("SavedGameData"), text);
        EXPECT_FALSE(Prefs::Dirty()) << "what is adopted is in the file already";
        Prefs::SetInt("Other", 1);
        ASSERT_TRUE(Prefs::Save());
        EXPECT_EQ(FileNow()["SavedGameData"], text) << "kept in later writes";
        EXPECT_EQ(FileNow()["PlayMode"], "game");

        Prefs::SetString("SavedGameData", "set on the main thread");
        ASSERT_TRUE(Prefs::Save());
        EXPECT_EQ(FileNow()["SavedGameData"], "set on the main thread");
    }
}

// A game torn down while its save was still being written: that write goes to the file as it
// was, and nothing of it (neither its values nor the save's copy it carried) reaches the
// preferences of the next game in the same data folder.
TEST_F(PrefsTest, ASnapshotOfPreferencesSinceDroppedStaysOutOfTheNextOnes) {
    Prefs::SetString("PlayMode", "old game");
    for (int i = 0; i < 5; ++i) {
        (void)Prefs::Snapshot();  // an older game has taken more snapshots than the next
    }
    const Engine::PrefsSnapshot tornDown = Prefs::Snapshot();
    Prefs::Reset();
    Prefs::WriteSnapshot(tornDown, "SavedGameData", "old save");
    EXPECT_EQ(FileNow()["SavedGameData"], "old save");

    std::filesystem::remove(Prefs::File());
    Prefs::SetString("PlayMode", "next game");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(FileNow(), Engine::Json::Parse(R"({"PlayMode":"next game"})"));
}

}  // namespace

namespace {

/// Real file operations whose flush to disk waits until the test lets it go on.
class HeldFlush final : public Engine::FileOps {
public:
    int Sync(int fd) override {
        {
            std::unique_lock lock(mutex);
            held = true;
            changed.notify_all();
            changed.wait(lock, [this] { return released; });
        }
        return FileOps::Sync(fd);
    }
    void AwaitHeld() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return held; });
    }
    void Release() {
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        changed.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool released = false;
};

// While the writer thread is inside a write of the file (its flush held), the main thread sets,
// deletes and reads preferences, the key the writer keeps among them, without waiting for it.
TEST_F(PrefsTest, TheMainThreadNeverWaitsForAWriteInFlight) {
    Prefs::SetString("SavedGameData", "first save");
    (void)Prefs::Save();
    const Engine::PrefsSnapshot snapshot = Prefs::Snapshot();
    HeldFlush held;
    Engine::ScopedFileOps installed(held);
    std::thread writer([&] { Prefs::WriteSnapshot(snapshot, "SavedGameData", "second save"); });
    held.AwaitHeld();
    std::thread watchdog([&] {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        held.Release();  // ends the test instead of hanging it when the main thread waits
    });
    const auto start = std::chrono::steady_clock::now();
    Prefs::SetString("PlayMode", "1");
    Prefs::SetString("SavedGameData", "set while written");
    Prefs::DeleteKey("PlayMode");
    EXPECT_EQ(Prefs::GetString("SavedGameData"), "set while written");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1))
        << "the main thread waited for the write";
    held.Release();
    writer.join();
    watchdog.join();
}

}  // namespace
