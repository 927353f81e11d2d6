#include "PairedRounds.h"

#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "foundation/modules/Checksum/ChecksumCheckerModule.h"
#include "foundation/modules/Encryption/AdvancedEncryptionModule.h"
#include "foundation/modules/SaveLoad/EngineSaveStorage.h"
#include "foundation/modules/SaveLoad/SaveLoadAndBackup.h"
#include "foundation/modules/SaveLoad/SaveText.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace Orvane::Modules::SaveLoad;
using Orvane::Modules::AdvancedEncryption::AdvancedEncryptionModule;
using Orvane::Modules::ChecksumChecker::ChecksumCheckerModule;
using QueloBench::PairedRounds;
using QueloBench::ProcessCpuMs;
using QueloBench::ThreadCpuMs;
using Clock = std::chrono::steady_clock;

constexpr const char* kPassword = "bench123";
constexpr Orvane::Modules::AdvancedEncryption::SaveSalt kSalt{1, 1, 2, 3, 5, 8, 13, 21};

struct Folder {
    Folder() {
        char pattern[] = "/tmp/quelo-bench-XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

/// One launch of the game: the preferences are read afresh.
struct Launch {
    explicit Launch(const std::filesystem::path& folder)
        : store("saveGame.txt", "saveGame_backup.txt", kPassword, files, prefs) {
        Engine::Application::SetPersistentDataPath(folder);
        Engine::Prefs::Reset();
        store.UseEncryption(std::make_shared<AdvancedEncryptionModule>(kPassword, kSalt));
        store.UseKeyHashing(std::make_shared<ChecksumCheckerModule>());
        store.SetCloudUpload({});
    }
    EngineSaveFiles files;
    EngineSavePrefs prefs;
    SaveLoadAndBackup store;
};

/// 5,000 records of about 330 characters each, JSON as the game's records are: about 2 MB.
void Fill(SaveLoadAndBackup& store) {
    for (int i = 0; i < 5000; ++i) {
        std::string record = "{\"id\":" + std::to_string(i) + ",\"name\":\"Room " +
                             std::to_string(i) + "\",\"slots\":[";
        while (record.size() < 320) {
            record += "{\"npc\":" + std::to_string(record.size()) + "},";
        }
        record += "{}]}";
        store.Set("Record" + std::to_string(i), record);
    }
}

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// One save and one later load of the store, against the least any save must do with the same
// text: encrypt it, encode it and write it atomically to the two places it is kept, then read
// one back, decode and decrypt it.
void BM_SaveAndLoadAgainstDirectWrite(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    Folder folder;
    std::string text;
    {
        Launch launch(folder.path);
        launch.store.Load("bench");
        Fill(launch.store);
        launch.store.Save();
        text = launch.store.GetSaveGameAsString();
    }
    AdvancedEncryptionModule cipher(kPassword, kSalt);
    double store = 0;
    double save = 0;
    double limit = 0;
    int round = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Launch launch(folder.path);
        launch.store.Load("bench");
        const auto loaded = Clock::now();
        launch.store.Set("Round", ++round);
        launch.store.Save();
        launch.store.WaitForWrites();
        const auto saved = Clock::now();

        Engine::Files::WriteText(folder.path / "direct_a.txt",
                                 cipher.EncryptString(text, kPassword, false), 0600);
        Engine::Files::WriteText(folder.path / "direct_b.txt",
                                 cipher.EncryptString(text, kPassword, false), 0600);
        const auto back =
            cipher.DecryptString(ReadWhole(folder.path / "direct_a.txt"), kPassword, false);
        benchmark::DoNotOptimize(back.data());
        const auto direct = Clock::now();

        store += Seconds(saved - start);
        save += Seconds(saved - loaded);
        limit += Seconds(direct - saved);
        state.SetIterationTime(Seconds(saved - start));
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["save_bytes"] = static_cast<double>(text.size());
    state.counters["store_ms"] = store / n * 1000;
    state.counters["of_it_save_ms"] = save / n * 1000;
    state.counters["direct_ms"] = limit / n * 1000;
    state.counters["ratio"] = store / limit;
    state.SetLabel("ratio = store / direct, held to 1.5");
}
BENCHMARK(BM_SaveAndLoadAgainstDirectWrite)->UseManualTime()->Unit(benchmark::kMillisecond);

// One save of the 5,000-entry store as the game makes it: the main thread's part (the call to
// Save, which only takes the text's entries and the preferences) and the writer's part (from
// the call until the write is done and taken in), each against a round of the raw floor of the
// same copies next to it: the save text encrypted twice, one copy written atomically over the
// save file and the preferences' bytes as the writer wrote them over their file.
void BM_SaveOnTheMainThreadAndTheWriter(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    Folder folder;
    Launch launch(folder.path);
    launch.store.Load("bench");
    Fill(launch.store);
    launch.store.Save();
    launch.store.WaitForWrites();
    AdvancedEncryptionModule cipher(kPassword, kSalt);
    const auto saveFile = folder.path / "saveGame.txt";
    std::string text;
    std::string prefsFile;
    const auto readBack = [&] {
        text = launch.store.GetSaveGameAsString();
        prefsFile = ReadWhole(Engine::Prefs::File());
    };
    readBack();
    const auto rawRound = [&] {
        const auto start = Clock::now();
        const double cpuStart = ThreadCpuMs();
        const auto preference = cipher.EncryptString(text, kPassword, false);
        Engine::Files::WriteText(saveFile, cipher.EncryptString(text, kPassword, false), 0600);
        benchmark::DoNotOptimize(preference.data());
        Engine::Files::WriteText(Engine::Prefs::File(), prefsFile, 0600);
        return PairedRounds::Round{Seconds(Clock::now() - start) * 1000, ThreadCpuMs() - cpuStart};
    };
    PairedRounds pairs;
    double mainThread = 0;
    double mainCpu = 0;
    double longestCpu = 0;
    double longest = 0;
    int round = 0;
    for (auto _ : state) {
        const bool rawFirst = PairedRounds::RawFirst(round);
        PairedRounds::Round raw;
        if (rawFirst) {
            raw = rawRound();
        }
        launch.store.Set("Round", ++round);
        const auto start = Clock::now();
        const double cpuStart = ThreadCpuMs();
        const double processStart = ProcessCpuMs();
        launch.store.Save();
        const double cpu = ThreadCpuMs() - cpuStart;
        const auto handedOver = Clock::now();
        launch.store.WaitForWrites();
        const auto written = Clock::now();
        const double writerCpu = (ProcessCpuMs() - processStart) - (ThreadCpuMs() - cpuStart);

        readBack();
        if (!rawFirst) {
            raw = rawRound();
        }
        pairs.Add({Seconds(written - handedOver) * 1000, writerCpu}, raw);

        mainThread += Seconds(handedOver - start);
        longest = std::max(longest, Seconds(handedOver - start));
        mainCpu += cpu;
        longestCpu = std::max(longestCpu, cpu);
        state.SetIterationTime(Seconds(handedOver - start));
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["main_ms"] = mainThread / n * 1000;
    state.counters["main_longest_ms"] = longest * 1000;
    // The main thread's own time, apart from the waits of a busy machine's scheduler.
    state.counters["main_cpu_ms"] = mainCpu / n;
    state.counters["main_cpu_longest_ms"] = longestCpu;
    // writer_ratio: the median of the pairs' writer / raw.
    pairs.Report(state);
    state.SetLabel("main held to 1 ms, writer_ratio = writer / raw held to 1.2");
}
BENCHMARK(BM_SaveOnTheMainThreadAndTheWriter)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

// A cipher made afresh (as the cloud comparison and each launch make one) encrypting a short
// text: with the key of its password and salt derived once for the run, this is the cipher's
// own cost, not a PBKDF2 derivation's.
void BM_FreshCipherEncryptsAShortText(benchmark::State& state) {
    {
        AdvancedEncryptionModule warm(kPassword, kSalt);
        benchmark::DoNotOptimize(warm.EncryptString("warm", kPassword, false));
    }
    for (auto _ : state) {
        AdvancedEncryptionModule cipher(kPassword, kSalt);
        benchmark::DoNotOptimize(cipher.EncryptString("Started", kPassword, false));
    }
}
BENCHMARK(BM_FreshCipherEncryptsAShortText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
