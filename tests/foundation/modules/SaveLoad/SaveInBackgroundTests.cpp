#include "MemorySaveStorage.h"
#include "SaveDevice.h"

#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace Orvane::Modules::SaveLoad;
using namespace QueloTest;

/// The save file's writes, each held at a gate until the test lets it through; a write can be
/// made to fail. The texts written reach `inner` in the order they went through.
class GatedFiles final : public ISaveFiles {
public:
    [[nodiscard]] bool Exists(const std::string& name) const override {
        std::lock_guard lock(mutex);
        return inner.Exists(name);
    }
    [[nodiscard]] std::string ReadText(const std::string& name) const override {
        std::lock_guard lock(mutex);
        return inner.ReadText(name);
    }
    void WriteText(const std::string& name, std::string_view text) override {
        std::unique_lock lock(mutex);
        ++arrived;
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
        if (failNext) {
            failNext = false;
            throw std::runtime_error("the disk is full");
        }
        inner.WriteText(name, text);
        written.emplace_back(text);
    }
    void Copy(const std::string& from, const std::string& to) override {
        WriteText(to, ReadText(from));
    }
    void Delete(const std::string& name) override {
        std::lock_guard lock(mutex);
        inner.Delete(name);
    }
    void Rename(const std::string& from, const std::string& to) override {
        std::lock_guard lock(mutex);
        inner.Rename(from, to);
    }
    [[nodiscard]] std::string FullPath(const std::string& name) const override {
        return inner.FullPath(name);
    }

    void SetOpen(bool value) {
        {
            std::lock_guard lock(mutex);
            open = value;
        }
        changed.notify_all();
    }
    void FailNextWrite() {
        std::lock_guard lock(mutex);
        failNext = true;
    }
    /// Returns once `count` writes have reached the gate.
    void AwaitArrivals(int count) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return arrived >= count; });
    }
    [[nodiscard]] std::vector<std::string> Written() const {
        std::lock_guard lock(mutex);
        return written;
    }

private:
    mutable std::mutex mutex;
    std::condition_variable changed;
    MemorySaveFiles inner;
    std::vector<std::string> written;
    int arrived = 0;
    bool open = true;
    bool failNext = false;
};

struct Launched {
    Launched() : store(kSave, kBackup, kPassword, files, prefs) {
        store.UseEncryption(cipher);
        store.UseKeyHashing(std::make_shared<ChecksumCheckerModule>());
        store.Load("test");
    }

    /// The "Round" of a save text as written to the save file.
    [[nodiscard]] int RoundOf(const std::string& encrypted) const {
        SaveTable table;
        SaveText::Parse(cipher->DecryptString(encrypted, kPassword, false), table);
        return std::get<std::int32_t>(table.at(Hash("Round")));
    }
    [[nodiscard]] std::vector<int> RoundsWritten() const {
        std::vector<int> rounds;
        for (const auto& text : files.Written()) {
            rounds.push_back(RoundOf(text));
        }
        return rounds;
    }
    [[nodiscard]] int RoundInPreference() const {
        return RoundOf(prefs.stored.at("SavedGameData"));
    }
    /// The text under "Tower" of a save text as written to the save file.
    [[nodiscard]] std::string TowerOf(const std::string& encrypted) const {
        SaveTable table;
        SaveText::Parse(cipher->DecryptString(encrypted, kPassword, false), table);
        return std::get<std::string>(table.at(Hash("Tower")));
    }

    GatedFiles files;
    MemorySavePrefs prefs;
    std::shared_ptr<AdvancedEncryptionModule> cipher =
        std::make_shared<AdvancedEncryptionModule>(kPassword, kSalt);
    SaveLoadAndBackup store;  // last: its writer stops before the storage goes
};

void SaveRound(SaveLoadAndBackup& store, int round) {
    store.Set("Round", round);
    store.Save();
}

// The races between the game's frames and the writer. After each, both copies hold the last
// state, the writes went in trigger order, and the store is clean only once that state is written.
TEST(SaveInBackground, RacesBetweenTheFramesAndTheWriterEndInTheLastState) {
    struct Race {
        const char* what;
        std::function<void(Launched&)> play;
        int last;
        std::vector<int> writes;  // the save file's writes, in order; empty: either order allowed
    };
    const std::vector<Race> races = {
        {"two triggers in one frame, nothing set between",
         [](Launched& l) {
             SaveRound(l.store, 1);
             l.store.Save();
         },
         1,
         {1}},
        {"two triggers in one frame with a change between: the second may replace the first",
         [](Launched& l) {
             SaveRound(l.store, 1);
             SaveRound(l.store, 2);
         },
         2,
         {}},
        {"triggers during a write: the newest waiting one replaces the one before it",
         [](Launched& l) {
             l.files.SetOpen(false);
             SaveRound(l.store, 1);
             l.files.AwaitArrivals(1);
             SaveRound(l.store, 2);
             SaveRound(l.store, 3);
             l.store.Poll();
             EXPECT_TRUE(l.store.IsDirty()) << "clean before its state was written";
             l.files.SetOpen(true);
         },
         3,
         {1, 3}},
        {"quit during a write: the wait covers the write in flight and the last state",
         [](Launched& l) {
             l.files.SetOpen(false);
             SaveRound(l.store, 1);
             l.files.AwaitArrivals(1);
             SaveRound(l.store, 2);
             std::thread later([&] {
                 std::this_thread::sleep_for(std::chrono::milliseconds(20));
                 l.files.SetOpen(true);
             });
             l.store.WaitForWrites();
             later.join();
         },
         2,
         {1, 2}},
        {"focus lost twice: the second wait writes nothing",
         [](Launched& l) {
             SaveRound(l.store, 1);
             l.store.WaitForWrites();
             l.store.Save();
             l.store.WaitForWrites();
         },
         1,
         {1}},
    };
    for (const auto& race : races) {
        SCOPED_TRACE(race.what);
        Launched l;
        race.play(l);
        l.store.WaitForWrites();
        EXPECT_FALSE(l.store.IsDirty());
        EXPECT_EQ(l.RoundInPreference(), race.last);
        const auto rounds = l.RoundsWritten();
        ASSERT_FALSE(rounds.empty());
        EXPECT_EQ(rounds.back(), race.last);
        EXPECT_TRUE(std::is_sorted(rounds.begin(), rounds.end())) << "written out of order";
        if (!race.writes.empty()) {
            EXPECT_EQ(rounds, race.writes);
        }
    }
}

/// A late text's making, held at a gate until the test opens it; counts its makings and where
/// they ran.
class GatedMaking {
public:
    [[nodiscard]] std::function<std::string()> Make(std::string text) {
        return [this, text = std::move(text)] {
            std::unique_lock lock(mutex);
            threads.push_back(std::this_thread::get_id());
            changed.notify_all();
            changed.wait(lock, [this] { return open; });
            return text;
        };
    }
    void SetOpen(bool value) {
        {
            std::lock_guard lock(mutex);
            open = value;
        }
        changed.notify_all();
    }
    /// Opens the gate from another thread a little later (the main thread is waiting meanwhile).
    [[nodiscard]] std::thread OpenLater() {
        return std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            SetOpen(true);
        });
    }
    void AwaitMakings(std::size_t count) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return threads.size() >= count; });
    }
    [[nodiscard]] std::vector<std::thread::id> Threads() {
        std::lock_guard lock(mutex);
        return threads;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::thread::id> threads;
    bool open = true;
};

// A text set to be made later (the tower's, from its snapshot) is made on the writer thread by
// the save, or on the main thread by a read before it; whatever reads the key in between sees the
// text set last, and the save file, its preference copy and the mirror end with it.
TEST(SaveInBackground, LateTextsAreMadeOnceAndEveryReaderSeesTheLastOne) {
    const auto main = std::this_thread::get_id();
    struct Race {
        const char* what;
        std::function<void(Launched&, GatedMaking&)> play;
        std::string last;
        bool madeOnTheWriter;
    };
    const std::vector<Race> races = {
        {"saved: made on the writer",
         [](Launched& l, GatedMaking& making) {
             l.store.SetLater("Tower", making.Make("A"));
             EXPECT_TRUE(l.store.IsDirty());
             l.store.Save();
         },
         "A", true},
        {"two triggers in one frame, a new text between: the newest is written",
         [](Launched& l, GatedMaking& making) {
             l.store.SetLater("Tower", making.Make("A"));
             l.store.Save();
             l.store.SetLater("Tower", making.Make("B"));
             l.store.Save();
         },
         "B", true},
        {"a trigger while the writer makes the text: the next write has the newer one",
         [](Launched& l, GatedMaking& making) {
             making.SetOpen(false);
             l.store.SetLater("Tower", making.Make("A"));
             l.store.Save();
             making.AwaitMakings(1);
             l.store.SetLater("Tower", making.Make("B"));
             l.store.Save();
             l.store.Poll();
             EXPECT_TRUE(l.store.IsDirty()) << "clean before its state was written";
             making.SetOpen(true);
         },
         "B", true},
        {"quit while the text is being made: the wait covers its making and writing",
         [](Launched& l, GatedMaking& making) {
             making.SetOpen(false);
             l.store.SetLater("Tower", making.Make("A"));
             l.store.Save();
             making.AwaitMakings(1);
             auto later = making.OpenLater();
             l.store.WaitForWrites();
             later.join();
             EXPECT_FALSE(l.store.IsDirty());
         },
         "A", true},
        {"read while the writer makes it: the read waits and gets it",
         [](Launched& l, GatedMaking& making) {
             making.SetOpen(false);
             l.store.SetLater("Tower", making.Make("A"));
             l.store.Save();
             making.AwaitMakings(1);
             auto later = making.OpenLater();
             EXPECT_EQ(l.store.Get<std::string>("Tower"), "A");
             later.join();
         },
         "A", true},
        {"read before the save: made on the main thread, and the save writes that text",
         [](Launched& l, GatedMaking& making) {
             l.store.SetLater("Tower", making.Make("A"));
             EXPECT_EQ(l.store.Get<std::string>("Tower"), "A");
             EXPECT_TRUE(l.store.ContainsKey("Tower"));
             l.store.Save();
         },
         "A", false},
        {"saved again unchanged with the rest of the game: written again as it was",
         [](Launched& l, GatedMaking& making) {
             l.store.SetLater("Tower", making.Make("A"));
             SaveRound(l.store, 1);
             l.store.WaitForWrites();
             SaveRound(l.store, 2);
             l.store.WaitForWrites();
             EXPECT_EQ(l.RoundsWritten(), (std::vector<int>{1, 2}));
             SaveRound(l.store, 3);
         },
         "A", true},
        {"saved again unchanged after a write that failed",
         [](Launched& l, GatedMaking& making) {
             Engine::LogCapture quiet;
             l.store.SetLater("Tower", making.Make("A"));
             SaveRound(l.store, 1);
             l.store.WaitForWrites();
             l.files.FailNextWrite();
             SaveRound(l.store, 2);
             l.store.WaitForWrites();
             EXPECT_TRUE(l.store.IsDirty());
             SaveRound(l.store, 3);
         },
         "A", true},
        {"saved again unchanged, then set plainly",
         [](Launched& l, GatedMaking& making) {
             l.store.SetLater("Tower", making.Make("A"));
             SaveRound(l.store, 1);
             l.store.WaitForWrites();
             SaveRound(l.store, 2);
             l.store.WaitForWrites();
             l.store.Set<std::string>("Tower", "plain");
             l.store.Save();
         },
         "plain", true},
        {"a plain set after a late one, while it is written: the plain one wins",
         [](Launched& l, GatedMaking& making) {
             making.SetOpen(false);
             l.store.SetLater("Tower", making.Make("A"));
             l.store.Save();
             making.AwaitMakings(1);
             l.store.Set<std::string>("Tower", "plain");
             EXPECT_EQ(l.store.Get<std::string>("Tower"), "plain");
             l.store.Save();
             making.SetOpen(true);
         },
         "plain", true},
    };
    for (const auto& race : races) {
        SCOPED_TRACE(race.what);
        GatedMaking making;
        {
            Launched l;
            race.play(l, making);
            l.store.WaitForWrites();
            EXPECT_FALSE(l.store.IsDirty());
            EXPECT_EQ(l.store.Get<std::string>("Tower"), race.last);
            ASSERT_FALSE(l.files.Written().empty());
            EXPECT_EQ(l.TowerOf(l.files.Written().back()), race.last);
            EXPECT_EQ(l.TowerOf(l.prefs.stored.at("SavedGameData")), race.last);
            EXPECT_EQ(l.prefs.stored.at(Hash("Tower")), race.last) << "the mirror";
            EXPECT_EQ(l.prefs.live.at(Hash("Tower")), race.last) << "the mirror in memory";
        }
        // Each text is made at most once, wherever it was needed first.
        const auto threads = making.Threads();
        ASSERT_FALSE(threads.empty());
        EXPECT_LE(threads.size(), 2u);
        EXPECT_EQ(threads.front() != main, race.madeOnTheWriter);
    }
}

// A late text whose making fails on the writer fails that write as any failed write: reported,
// still dirty, and the next trigger makes the text again and writes it.
TEST(SaveInBackground, ALateTextThatCouldNotBeMadeIsMadeAgainByTheNextTrigger) {
    Engine::LogCapture quiet;
    Launched l;
    int makings = 0;  // the writer's, one write at a time; read after each wait
    l.store.SetLater("Tower", [&makings] {
        if (makings++ == 0) {
            throw std::runtime_error("out of memory");
        }
        return std::string("A");
    });
    l.store.Save();
    l.store.WaitForWrites();
    EXPECT_TRUE(l.store.IsDirty());
    EXPECT_TRUE(l.files.Written().empty());
    EXPECT_FALSE(l.prefs.stored.contains(Hash("Tower")));

    l.store.Save("Process.Ended");
    l.store.WaitForWrites();
    EXPECT_FALSE(l.store.IsDirty());
    EXPECT_EQ(makings, 2);
    ASSERT_EQ(l.files.Written().size(), 1u);
    EXPECT_EQ(l.TowerOf(l.files.Written().back()), "A");
    EXPECT_EQ(l.prefs.stored.at(Hash("Tower")), "A");
}

// A write that fails on the writer is reported on the main thread when it polls; the store stays
// dirty and the next trigger, with nothing changed since, writes again.
TEST(SaveInBackground, AFailedWriteIsReportedOnTheMainThreadAndTheNextTriggerRetries) {
    Engine::LogCapture quiet;
    Launched l;
    SaveRound(l.store, 1);
    l.store.WaitForWrites();

    std::vector<std::thread::id> reportedOn;
    std::mutex reportedMutex;
    const auto subscription =
        Engine::Log::Subscribe([&](std::string_view text, std::string_view, Engine::LogType) {
            if (text.find("could not be saved") != std::string_view::npos) {
                std::lock_guard lock(reportedMutex);
                reportedOn.push_back(std::this_thread::get_id());
            }
        });
    l.files.FailNextWrite();
    SaveRound(l.store, 2);
    l.store.WaitForWrites();
    EXPECT_EQ(reportedOn, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_TRUE(l.store.IsDirty());
    EXPECT_EQ(l.RoundInPreference(), 1) << "the preferences went ahead of a failed save file";

    l.store.Save("Process.Ended");
    l.store.WaitForWrites();
    EXPECT_FALSE(l.store.IsDirty());
    EXPECT_EQ(l.RoundInPreference(), 2);
    EXPECT_EQ(l.RoundsWritten(), (std::vector<int>{1, 2}));
}

// The writer keeps the lines of the entries it wrote, a few dozen together: every save of a
// store of hundreds of entries still writes each change since the last, wherever it falls, and
// a failed save loses none of them for the next.
TEST(SaveInBackground, EverySaveOfAManyEntryStoreHoldsEveryEntryAsItIsNow) {
    Engine::LogCapture quiet;
    Launched l;
    for (int i = 0; i < 300; ++i) {
        l.store.Set("Record" + std::to_string(i), "{\"id\":" + std::to_string(i) + "}");
    }
    struct Step {
        const char* what;
        std::function<void(Launched&)> change;
    };
    const std::vector<Step> steps = {
        {"the first save", [](Launched&) {}},
        {"nothing but the save's time", [](Launched&) {}},
        {"one entry in the middle", [](Launched& l) { l.store.Set("Record130", 7); }},
        {"entries in every chunk",
         [](Launched& l) {
             for (int i = 5; i < 300; i += 50) {
                 l.store.Set("Record" + std::to_string(i), "changed " + std::to_string(i));
             }
         }},
        {"a failed save, then a change",
         [](Launched& l) {
             l.files.FailNextWrite();
             l.store.Set("Record250", "lost?");
             l.store.Save();
             l.store.WaitForWrites();
             l.store.Set("Record10", "after the failure");
         }},
        {"a late text and new entries",
         [](Launched& l) {
             l.store.SetLater("Tower", [] { return std::string("{\"floors\":3}"); });
             for (int i = 300; i < 340; ++i) {
                 l.store.Set("Record" + std::to_string(i), i);
             }
         }},
        {"the table cleared and filled anew",
         [](Launched& l) {
             l.store.Clear();
             l.store.Set("Only", 1);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(l);
        l.store.Save();
        l.store.WaitForWrites();
        ASSERT_FALSE(l.store.IsDirty());
        SaveTable written;
        SaveText::Parse(l.cipher->DecryptString(l.files.Written().back(), kPassword, false),
                        written);
        SaveTable now;
        SaveText::Parse(l.store.GetSaveGameAsString(), now);
        EXPECT_EQ(written, now);
    }
}

}  // namespace
