// Writing and reading the saved tower ("Hospital - 0") of a large hospital against nlohmann's
// dump and parse of the same document, the content texts nested in it included; the snapshot a
// save takes on the main thread and the text written from it; the cost of one change relayed
// from a character to the tower's `Changed`; and the tower's saves in the store.
#include "PairedRounds.h"

#include "characters/AnimationContainer.h"
#include "characters/NPCFactory.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "characters/doctors/Specification.h"
#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/Room.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/io/PrefsFile.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/time/Clock.h"
#include "foundation/modules/Checksum/ChecksumCheckerModule.h"
#include "foundation/modules/Encryption/AdvancedEncryptionModule.h"
#include "foundation/modules/SaveLoad/EngineSaveStorage.h"
#include "foundation/modules/SaveLoad/SaveLoadAndBackup.h"
#include "hospital/data/HospitalData.h"
#include "hospital/processes/GameTime.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/Process.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/ProcessTypes.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Training.h"
#include "hospital/processes/Treatment.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace QueloHospitalMobile::Hospital::Data;
using QueloBench::PairedRounds;
using QueloBench::ProcessCpuMs;
using QueloBench::ThreadCpuMs;
using namespace NonPlayerCharacter;
using Orvane::Modules::AdvancedEncryption::AdvancedEncryptionModule;
using Orvane::Modules::ChecksumChecker::ChecksumCheckerModule;
using Orvane::Modules::Processes::Process;
using Orvane::Modules::SaveLoad::EngineSaveFiles;
using Orvane::Modules::SaveLoad::EngineSavePrefs;
using Orvane::Modules::SaveLoad::SaveLoadAndBackup;

constexpr int kFloors = 100;
constexpr int kCharacters = 500;

std::optional<std::string> Resource(const std::string& path) {
    std::ifstream in(std::string(QH_RESOURCES_DIR) + "/" + path);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The shipped static data and walking paths on a fake clock, and the large tower: 100 floors,
/// both sides built with every room kind in turn, 500 characters spread over them (patients with
/// an observation and a treatment, doctors with specialisations and a recovery or a training),
/// every tenth doctor queued for the break rooms.
struct Setting {
    Setting() {
        Engine::Log::SetStderrEnabled(false);
        Orvane::Modules::Processes::GameTime::SetControllerForTests(true);
        QueloHospitalMobile::Processes::RegisterProcessTypes();
        RegisterTowerTypes();
        ConfigAssetResources::Instance().SetSources(
            {{}, [](const std::string& path) { return Resource(path + ".json"); }});
        QueloHospitalMobile::Prototype::Prototypes::Instance().Initialize();
        QueloHospitalMobile::Prototype::Constants::Instance().Initialize();
        auto& paths = QueloHospitalMobile::Animation::AnimationContainer::Instance();
        paths.SetRawData(*Resource("Config/Animations.json"));
        paths.Initialize();
        Engine::Random::Seed(3);

        std::vector<std::string> kinds;
        for (const auto& room : QueloHospitalMobile::Prototype::Prototypes::Instance().Rooms()) {
            if (room->Id() != "lobby" && room->Id() != "roof") {
                kinds.push_back(room->Id());
            }
        }
        const auto disease =
            QueloHospitalMobile::Prototype::Prototypes::Instance().Diseases().front();
        data = std::make_unique<HospitalData>();
        data->Lobby()->SetId("lobby", "center", -1);
        data->Roof()->SetId("roof", "center", -1);
        std::vector<HospitalDataRoom*> rooms;
        for (int floor = 0; floor < kFloors; ++floor) {
            auto& level = data->GenerateLevel();
            level.SetLeft(kinds[static_cast<std::size_t>(2 * floor) % kinds.size()]);
            level.SetRight(kinds[static_cast<std::size_t>(2 * floor + 1) % kinds.size()]);
            for (const auto& room : {level.Left(), level.Right()}) {
                room->InitializeBuild(60);
                room->BuildEnd();
                room->SetBuildFinished();
                room->SetLevel(level.Index());
                data->AddRoom(room);
                rooms.push_back(room.get());
            }
        }
        for (int i = 0; i < kCharacters; ++i) {
            HospitalDataRoom& room = *rooms[static_cast<std::size_t>(i) % rooms.size()];
            if (i % 2 == 0) {
                auto patient =
                    std::make_shared<PatientData>(NPCGenders::Female, NPCAge::Adult, disease);
                patient->Processor().AddProcess(
                    Process::Make<QueloHospitalMobile::Processes::Observation>(120, 1, true));
                patient->Processor().AddProcess(
                    Process::Make<QueloHospitalMobile::Processes::Treatment>(600, true));
                room.Holder().Slots().Keep(patient);
                characters.push_back(patient);
            } else {
                auto doctor = NPCFactory::CreateDoctorData(NPCGenders::Male, "", false);
                doctor->Specifications().Add(
                    std::make_shared<Doctors::Specification>(room.RoomId(), 1 + i % 3));
                if (i % 4 == 1) {
                    doctor->Processor().AddProcess(
                        Process::Make<QueloHospitalMobile::Processes::Recovery>(300, true));
                } else {
                    doctor->Processor().AddProcess(
                        Process::Make<QueloHospitalMobile::Processes::Training>(
                            900, Engine::Clock::UtcNow()));
                }
                if (i % 10 == 1) {
                    data->Waitingqueue()->Add(doctor);
                } else {
                    room.Holder().Add(doctor);
                }
                characters.push_back(doctor);
            }
        }
        text = data->ToText();
    }
    ~Setting() { QueloHospitalMobile::Processes::ProcessMediator::Reset(); }

    Engine::FakeClock clock;
    std::unique_ptr<HospitalData> data;
    std::vector<std::shared_ptr<NPCData>> characters;
    std::string text;
};

Setting& Tower() {
    static Setting setting;
    return setting;
}

// nlohmann's own work on the same document: every content text parsed into its own document,
// and dumped back into its wrapper.
struct Deep {
    nlohmann::ordered_json json;
    std::vector<std::pair<nlohmann::ordered_json*, Deep>> nested;
};

void Collect(nlohmann::ordered_json& json, Deep& into) {
    if (json.is_object()) {
        const auto content = json.find("content");
        if (json.contains("type") && content != json.end() && content->is_string() &&
            !content->get_ref<const std::string&>().empty()) {
            Deep child;
            child.json = nlohmann::ordered_json::parse(content->get_ref<const std::string&>());
            Collect(child.json, child);
            into.nested.emplace_back(&*content, std::move(child));
            return;
        }
    }
    if (json.is_structured()) {
        for (auto& item : json) {
            Collect(item, into);
        }
    }
}

Deep ParseDeep(const std::string& text) {
    Deep deep;
    deep.json = nlohmann::ordered_json::parse(text);
    Collect(deep.json, deep);
    return deep;
}

std::string DumpDeep(Deep& deep) {
    for (auto& [at, child] : deep.nested) {
        *at = DumpDeep(child);
    }
    return deep.json.dump();
}

void BM_NlohmannParseDeep(benchmark::State& state) {
    const std::string& text = Tower().text;
    for (auto _ : state) {
        auto deep = ParseDeep(text);
        benchmark::DoNotOptimize(deep);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannParseDeep)->Unit(benchmark::kMillisecond);

void BM_NlohmannDumpDeep(benchmark::State& state) {
    Deep deep = ParseDeep(Tower().text);
    for (auto _ : state) {
        auto dumped = DumpDeep(deep);
        benchmark::DoNotOptimize(dumped);
    }
}
BENCHMARK(BM_NlohmannDumpDeep)->Unit(benchmark::kMillisecond);

void BM_TowerRead(benchmark::State& state) {
    const std::string& text = Tower().text;
    for (auto _ : state) {
        auto read = HospitalData::FromText(text);
        benchmark::DoNotOptimize(read);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TowerRead)->Unit(benchmark::kMillisecond);

void BM_TowerWrite(benchmark::State& state) {
    HospitalData& data = *Tower().data;
    for (auto _ : state) {
        auto written = data.ToText();
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_TowerWrite)->Unit(benchmark::kMillisecond);

/// Evicts the caches (64 MiB touched), as the rest of a frame does between two saves.
void EvictCaches() {
    static std::vector<char> other(std::size_t{64} << 20);
    for (std::size_t i = 0; i < other.size(); i += 64) {
        ++other[i];
    }
    benchmark::DoNotOptimize(other.data());
}

// The tower's own text on the main thread, as the game wrote it before the snapshot, with the
// caches cold.
void BM_TowerWriteCold(benchmark::State& state) {
    HospitalData& data = *Tower().data;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EvictCaches();
        state.ResumeTiming();
        const double start = ThreadCpuMs();
        auto written = data.ToText();
        cpu += ThreadCpuMs() - start;
        benchmark::DoNotOptimize(written);
    }
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TowerWriteCold)->Unit(benchmark::kMillisecond);

// The main thread's part of the tower's entry: the snapshot of what its text needs; with the
// caches warm (0) and cold (1).
void BM_TowerTextSnapshot(benchmark::State& state) {
    HospitalData& data = *Tower().data;
    const bool cold = state.range(0) != 0;
    double cpu = 0;
    double longestCpu = 0;
    std::size_t steps = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            EvictCaches();
            state.ResumeTiming();
        }
        const double start = ThreadCpuMs();
        auto snapshot = data.TakeTextSnapshot();
        const double spent = ThreadCpuMs() - start;
        cpu += spent;
        longestCpu = std::max(longestCpu, spent);
        steps = snapshot.Steps();
        bytes = snapshot.TextBytes();
        benchmark::DoNotOptimize(snapshot);
    }
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
    state.counters["cpu_longest_ms"] = longestCpu;
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["text_bytes"] = static_cast<double>(bytes);
    state.SetLabel("main thread held to 2 ms with the store's part");
}
BENCHMARK(BM_TowerTextSnapshot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The writer's part: the text written from a snapshot.
void BM_TowerTextFromASnapshot(benchmark::State& state) {
    const auto snapshot = Tower().data->TakeTextSnapshot();
    for (auto _ : state) {
        auto written = snapshot.Text();
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_TowerTextFromASnapshot)->Unit(benchmark::kMillisecond);

// The writer's part for the preferences: the tower's text encoded as the mirror holds it.
void BM_TowerMirrorEncode(benchmark::State& state) {
    const std::string& text = Tower().text;
    for (auto _ : state) {
        auto encoded = Engine::PrefsFile::EncodeText(text);
        benchmark::DoNotOptimize(encoded);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TowerMirrorEncode)->Unit(benchmark::kMillisecond);

void ChangeACharacter(int round);

// The same mirror from a snapshot, as the writer makes it: the rooms written there before given
// again; with nothing changed (0) and one character changed before each snapshot (1), the
// tower's text written between, as a save writes both.
void BM_TowerMirrorFromASnapshot(benchmark::State& state) {
    HospitalData& data = *Tower().data;
    const bool change = state.range(0) != 0;
    int round = 0;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (change) {
            ChangeACharacter(++round);
        }
        const auto snapshot = data.TakeTextSnapshot();
        benchmark::DoNotOptimize(snapshot.Text());
        state.ResumeTiming();
        const double start = ThreadCpuMs();
        auto encoded = snapshot.EncodedText();
        cpu += ThreadCpuMs() - start;
        benchmark::DoNotOptimize(encoded);
    }
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TowerMirrorFromASnapshot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A character's change reaching the tower's `Changed` through its occupancy and its room.
void BM_RelayedChange(benchmark::State& state) {
    HospitalData& data = *Tower().data;
    int changes = 0;
    auto counted = data.Changed.Add([&] { ++changes; });
    std::shared_ptr<DoctorData> doctor;
    for (const auto& room : data.Rooms()) {
        doctor = doctor ? doctor : room->Holder().Slots().First<DoctorData>();
    }
    if (!doctor) {
        state.SkipWithError("the tower holds no doctor in a room");
        return;
    }
    for (auto _ : state) {
        doctor->FireChanged();
    }
    state.counters["changes_per_call"] =
        static_cast<double>(changes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RelayedChange);

/// What a frame that triggers a save changes in the tower: one character moves on.
void ChangeACharacter(int round) {
    auto& characters = Tower().characters;
    characters[static_cast<std::size_t>(round) % characters.size()]->SetPosition(
        {static_cast<float>(round % 97), 1.5f, 0.0f});
}

/// Sets the tower's entry as the game does: a snapshot now (or the one given), the text on the
/// writer (its time added to `textMs` there).
void SetTower(SaveLoadAndBackup& store, std::atomic<double>* textMs = nullptr,
              std::optional<TowerTextSnapshot> taken = std::nullopt) {
    const auto snapshot = taken ? std::move(*taken) : Tower().data->TakeTextSnapshot();
    store.SetLater(
        "Hospital - 0",
        [snapshot, textMs] {
            const auto start = std::chrono::steady_clock::now();
            std::string text = snapshot.Text();
            if (textMs != nullptr) {
                const std::chrono::duration<double, std::milli> spent =
                    std::chrono::steady_clock::now() - start;
                textMs->store(textMs->load() + spent.count());
            }
            return text;
        },
        [snapshot] { return snapshot.EncodedText(); });
}

/// The save store of one launch in a folder of its own, holding the large tower under
/// "Hospital - 0".
struct TowerStore {
    TowerStore() : store("saveGame.txt", "saveGame_backup.txt", kPassword, files, prefs) {
        char pattern[] = "/tmp/quelo-bench-XXXXXX";
        folder = ::mkdtemp(pattern);
        Engine::Application::SetPersistentDataPath(folder);
        Engine::Prefs::Reset();
        store.UseEncryption(std::make_shared<AdvancedEncryptionModule>(kPassword, kSalt));
        store.UseKeyHashing(std::make_shared<ChecksumCheckerModule>());
        store.SetCloudUpload({});
        store.Load("bench");
        SetTower(store);
        store.Save();
        store.WaitForWrites();
    }
    ~TowerStore() {
        store.WaitForWrites();
        Engine::Prefs::Reset();
        std::filesystem::remove_all(folder);
    }
    static constexpr const char* kPassword = "bench123";
    static constexpr Orvane::Modules::AdvancedEncryption::SaveSalt kSalt{1, 1, 2, 3, 5, 8, 13, 21};
    std::filesystem::path folder;
    EngineSaveFiles files;
    EngineSavePrefs prefs;
    SaveLoadAndBackup store;  // last: its writer stops before the rest goes
};

// One save of the store holding the large tower, which changed since the last save (0: a
// character moved; the tower's snapshot is taken and set) or did not (1: only the rest of the
// game changed): the main thread's part (the tower's snapshot, its entry set and the call to
// Save) and the writer's (until the write is done and taken in; the tower's text is written
// there), each against a round of the raw floor of the same copies next to it: the save text as
// the writer wrote it encrypted twice, one copy written atomically over the save file and the
// preferences' bytes as the writer wrote them over their file.
void BM_TowerSaveOnTheMainThreadAndTheWriter(benchmark::State& state) {
    const bool towerChanged = state.range(0) == 0;
    TowerStore tower;
    auto& store = tower.store;
    AdvancedEncryptionModule cipher(TowerStore::kPassword, TowerStore::kSalt);
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    // What the writer wrote last: the plain text read back from the save file (not from the
    // store, which would make its late texts on this thread and change what the next save
    // finds) and the preferences file.
    const auto saveFile = tower.folder / "saveGame.txt";
    std::string plain;
    std::string prefsFile;
    const auto readBack = [&] {
        plain =
            cipher.DecryptString(Engine::Files::ReadText(saveFile), TowerStore::kPassword, false);
        prefsFile = Engine::Files::ReadText(Engine::Prefs::File());
    };
    readBack();
    const auto rawRound = [&] {
        const auto start = Clock::now();
        const double cpuStart = ThreadCpuMs();
        const auto preference = cipher.EncryptString(plain, TowerStore::kPassword, false);
        Engine::Files::WriteText(saveFile,
                                 cipher.EncryptString(plain, TowerStore::kPassword, false), 0600);
        benchmark::DoNotOptimize(preference.data());
        Engine::Files::WriteText(Engine::Prefs::File(), prefsFile, 0600);
        return PairedRounds::Round{ms(Clock::now() - start), ThreadCpuMs() - cpuStart};
    };
    PairedRounds pairs;
    double mainThread = 0;
    double mainCpu = 0;
    double snapshotCpu = 0;
    double longestCpu = 0;
    double longest = 0;
    std::atomic<double> text{0};
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool rawFirst = PairedRounds::RawFirst(round);
        PairedRounds::Round raw;
        if (rawFirst) {
            raw = rawRound();
        }
        const double textBefore = text.load();
        state.ResumeTiming();

        if (towerChanged) {
            ChangeACharacter(round);
        }
        const auto start = Clock::now();
        const double cpuStart = ThreadCpuMs();
        const double processStart = ProcessCpuMs();
        if (towerChanged) {
            auto snapshot = Tower().data->TakeTextSnapshot();
            SetTower(store, &text, std::move(snapshot));
        }
        const double cpuSnapshot = ThreadCpuMs();
        store.Set("Round", ++round);
        store.Save();
        const double cpu = ThreadCpuMs() - cpuStart;
        snapshotCpu += cpuSnapshot - cpuStart;
        const auto handedOver = Clock::now();
        store.WaitForWrites();
        const auto written = Clock::now();
        const double writerCpu = (ProcessCpuMs() - processStart) - (ThreadCpuMs() - cpuStart);

        state.PauseTiming();
        readBack();
        if (!rawFirst) {
            raw = rawRound();
        }
        pairs.Add({ms(written - handedOver), writerCpu}, raw, text.load() - textBefore);
        state.ResumeTiming();

        mainThread += ms(handedOver - start);
        longest = std::max(longest, ms(handedOver - start));
        mainCpu += cpu;
        longestCpu = std::max(longestCpu, cpu);
        state.SetIterationTime(ms(handedOver - start) / 1000);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["tower_bytes"] = static_cast<double>(Tower().text.size());
    state.counters["main_ms"] = mainThread / n;
    state.counters["main_longest_ms"] = longest;
    // The main thread's own time, apart from the waits of a busy machine's scheduler.
    state.counters["main_cpu_ms"] = mainCpu / n;
    state.counters["main_cpu_longest_ms"] = longestCpu;
    // Of it, the tower's snapshot and setting its entry.
    state.counters["main_snapshot_cpu_ms"] = snapshotCpu / n;
    // writer_ratio: the median of the pairs' writer / raw; without_text: the writer's part
    // without the tower's text, which it writes now instead of the main thread.
    pairs.Report(state);
    state.SetLabel("main held to 2 ms, writer_ratio held to 1.2");
}
BENCHMARK(BM_TowerSaveOnTheMainThreadAndTheWriter)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

// 3,000 frames at 30 a second (100 s) of the save's part of a frame with the large tower: every
// frame polls the store, every 30th the tower sets its entry (a character changed: its snapshot)
// and a trigger saves. The longest frame, and the longest without the tower's snapshot, against
// the 33 ms of a frame.
void BM_TowerFramesWithASaveTriggerEvery30Frames(benchmark::State& state) {
    TowerStore tower;
    auto& store = tower.store;
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    double longest = 0;
    double longestStore = 0;
    // The longest frame's parts: the thread's own processor time in it (the rest is the wait for
    // a processor), the poll, the tower's snapshot, and the store's part.
    double longestCpu = 0, longestPoll = 0, longestText = 0, longestStorePart = 0;
    double longestCpuOfAny = 0;
    double longestPollOfAny = 0;
    int longestAt = -1;
    // The times the main thread gave up its processor in the longest frame: to wait (a lock, a
    // page, the disk) or because the scheduler took it for another thread.
    long longestWaits = 0, longestPreempted = 0;
    const auto switches = [] {
        rusage usage{};
        ::getrusage(RUSAGE_THREAD, &usage);
        return std::pair<long, long>{usage.ru_nvcsw, usage.ru_nivcsw};
    };
    for (auto _ : state) {
        for (int frame = 0; frame < 3000; ++frame) {
            const auto switchesStart = switches();
            const auto start = Clock::now();
            const double cpuStart = ThreadCpuMs();
            store.Poll();
            const auto polled = Clock::now();
            auto textEnd = polled;
            auto storeStart = polled;
            if (frame % 30 == 0) {
                ChangeACharacter(frame / 30);
                auto snapshot = Tower().data->TakeTextSnapshot();
                textEnd = storeStart = Clock::now();
                store.SetLater(
                    "Hospital - 0", [snapshot] { return snapshot.Text(); },
                    [snapshot] { return snapshot.EncodedText(); });
                store.Save("Process.Ended");
            }
            const auto end = Clock::now();
            const double cpu = ThreadCpuMs() - cpuStart;
            const auto switchesEnd = switches();
            longestCpuOfAny = std::max(longestCpuOfAny, cpu);
            if (ms(end - start) > longest) {
                longest = ms(end - start);
                longestAt = frame;
                longestWaits = switchesEnd.first - switchesStart.first;
                longestPreempted = switchesEnd.second - switchesStart.second;
                longestCpu = cpu;
                longestPoll = ms(polled - start);
                longestText = ms(textEnd - polled);
                longestStorePart = ms(end - storeStart);
            }
            longestStore = std::max(longestStore, ms(end - storeStart));
            // The poll takes in what the writer finished (the tower's mirror among it).
            longestPollOfAny = std::max(longestPollOfAny, ms(polled - start));
            std::this_thread::sleep_until(start + std::chrono::microseconds(33333));
        }
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_frame_at"] = longestAt;
    state.counters["longest_frame_cpu_ms"] = longestCpu;
    state.counters["longest_frame_poll_ms"] = longestPoll;
    state.counters["longest_frame_snapshot_ms"] = longestText;
    state.counters["longest_frame_store_ms"] = longestStorePart;
    state.counters["longest_frame_waits"] = static_cast<double>(longestWaits);
    state.counters["longest_frame_preempted"] = static_cast<double>(longestPreempted);
    state.counters["longest_cpu_of_any_frame_ms"] = longestCpuOfAny;
    state.counters["longest_store_part_ms"] = longestStore;
    state.counters["longest_poll_ms"] = longestPollOfAny;
    state.SetLabel("longest frame held to 33 ms");
}
BENCHMARK(BM_TowerFramesWithASaveTriggerEvery30Frames)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
