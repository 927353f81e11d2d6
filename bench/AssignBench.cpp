// Placing a character in a tall tower of the scene "Game": 100 floors (200 rooms, each with its
// overlay, tint and, for the practices, assign information panel) and 300 patients. The clock
// stands still. Measured: the start of a patient's placing (every room's fit worked out, every
// practice's panel filled), one frame's blending of every tint, with its allocations, and the
// start again once every practice has its doctor (the doctor widgets show level and gauge), and
// the end of a placing there.

#include "AllocationCounter.h"

#include "app/GameHarness.h"
#include "characters/NPC.h"
#include "characters/NPCFactory.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/controller/GameController.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Prototypes.h"
#include "engine/app/FrameLoop.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/StartScreen.h"
#include "world_view/overlays/RoomNPCFit.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Built with -DQH_BENCH_CALLGRIND, the timed part alone is collected when the bench runs under
// valgrind --tool=callgrind --collect-atstart=no (instruction counts repeat where times do not).
#ifdef QH_BENCH_CALLGRIND
#include <valgrind/callgrind.h>
#define QH_COLLECT_START() CALLGRIND_TOGGLE_COLLECT
#define QH_COLLECT_STOP() CALLGRIND_TOGGLE_COLLECT
#else
#define QH_COLLECT_START()
#define QH_COLLECT_STOP()
#endif

namespace {

namespace Data = QueloHospitalMobile::Hospital::Data;
using NonPlayerCharacter::NPC;
using NonPlayerCharacter::Patient;
using QueloHospitalMobile::Hospital::HospitalRoom;
using QueloHospitalMobile::Hospital::UI::RoomNPCFit;
using QueloHospitalMobile::Hospital::UI::RoomNPCFitter;

constexpr int kFloors = 100;
constexpr std::size_t kPatients = 300;

struct TallGame {
    TallGame() {
        std::string folder = "quelo-bench-assign-";
        folder += std::to_string(::getpid());
        data = std::filesystem::temp_directory_path() / folder;
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        game = std::make_unique<Quelo::GameHarness>(
            Quelo::GameHarness::Folders{data, data / "settings.json", {}});
        game->LeaveOutTutorialScripts();
        game->StartHeadless();
        game->LoadScene("Game");
        for (int i = 0; i < 600 && !Running(); ++i) {
            game->Loop().RunFrame();
        }
        for (int i = 0; i < 600; ++i) {
            game->Loop().RunFrame();
            auto* screen = QueloHospitalMobile::UI::StartScreen::Instance();
            if (screen != nullptr && screen->PlayEnabled()) {
                screen->OnPlay();
                break;
            }
        }
        if (!Running()) {
            return;
        }
        auto& model =
            *QueloHospitalMobile::Hospital::HospitalController::Instance()->Active()->Data();
        model.Levels().front()->SetLeft("waiting");
        FinishRoom(*model.Levels().front()->Left());
        for (int floor = 2; floor <= kFloors; ++floor) {
            Data::HospitalDataLevel& level = model.GenerateLevel();
            level.SetLeft("general_medical_practice");
            level.SetRight(floor % 2 == 0 ? "waiting" : "observation");
            FinishRoom(*level.Left());
            FinishRoom(*level.Right());
        }
        for (int i = 0; i < 10; ++i) {
            game->Loop().RunFrame();  // the new rooms' views, overlays and tints
        }
        using namespace NonPlayerCharacter;
        const auto disease = QueloHospitalMobile::Prototype::Prototypes::Instance()
                                 .Get<QueloHospitalMobile::Prototype::Disease>("barfritis");
        auto& registry = NPCController::Instance();
        while (patients.size() < kPatients) {
            NPC& patient =
                NPCFactory::Create(NPCTypes::Patient, NPCGenders::Male, NPCAge::Adult, disease);
            registry.Add(patient);
            patients.push_back(&patient);
        }
        for (int i = 0; i < 60; ++i) {
            game->Loop().RunFrame();  // settle: first-use caches, the tower's write
        }
    }
    ~TallGame() {
        if (HospitalRoom::Assign::Expected()) {
            HospitalRoom::Assign::Disable(false);
        }
        game.reset();
        std::filesystem::remove_all(data);
    }

    /// A doctor in every practice that has none, and the doctors' features unlocked (as after
    /// the first books), once.
    void Staff() {
        if (staffed) {
            return;
        }
        staffed = true;
        auto* controller = QueloHospitalMobile::Hospital::HospitalController::Instance();
        for (HospitalRoom* room : controller->AllRooms()) {
            if (room == nullptr || !room->Data() || !room->Data()->IsDoctorAttachable() ||
                room->Data()->Holder().Slots().Contains<NonPlayerCharacter::DoctorData>()) {
                continue;
            }
            room->Data()->Holder().Add(
                NonPlayerCharacter::NPCFactory::CreateDoctorData(NPCGenders::Male, "", false));
            ++doctors;
        }
        QueloHospitalMobile::Game::Current()->Player().FireUnlockedDoctorFeatures();
        for (int i = 0; i < 60; ++i) {
            game->Loop().RunFrame();
        }
    }

    static void FinishRoom(Data::HospitalDataRoom& room) {
        room.BuildEnd();
        room.SetBuildFinished();
    }
    static bool Running() {
        auto* controller = QueloHospitalMobile::GameController::Instance();
        return controller != nullptr && controller->IsRunning();
    }
    static void StartPlacing(NPC& npc) {
        HospitalRoom::Assign::Enable(npc.Data());
        NPC::AssignStart.Raise(npc);
    }

    std::filesystem::path data;
    std::unique_ptr<Quelo::GameHarness> game;
    std::vector<NPC*> patients;
    bool staffed = false;
    int doctors = 0;
};

TallGame& Game() {
    static TallGame game;
    return game;
}

bool Ready(benchmark::State& state) {
    TallGame& game = Game();
    if (!TallGame::Running() || game.patients.size() < kPatients ||
        RoomNPCFitter::Instance().Items().size() < 2 * kFloors - 1) {
        state.SkipWithError("the tall tower did not come up");
        return false;
    }
    return true;
}

// Starts of a patient's placing, a different patient each time; the end of the mode is not
// measured.
void MeasureStarts(benchmark::State& state, TallGame& game) {
    std::size_t next = 0;
    for (auto _ : state) {
        QH_COLLECT_START();
        TallGame::StartPlacing(*game.patients[next]);
        QH_COLLECT_STOP();
        state.PauseTiming();
        HospitalRoom::Assign::Disable(false);
        // The game's next frame frees what the mode's end destroyed; without it every start
        // would walk the panels of all the starts before it.
        game.game->Loop().RunFrame();
        next = (next + 1) % game.patients.size();
        state.ResumeTiming();
    }
    state.counters["tints"] = static_cast<double>(RoomNPCFitter::Instance().Items().size());
}

// The start of a patient's placing: the fits of all tints and the panels over the practices.
void BM_AssignStart(benchmark::State& state) {
    if (!Ready(state)) {
        return;
    }
    MeasureStarts(state, Game());
}
BENCHMARK(BM_AssignStart)->Unit(benchmark::kMicrosecond);

// One frame's blending of every tint while a patient is being placed (the best rooms pulse),
// with the allocations it makes.
void BM_TintBlending(benchmark::State& state) {
    if (!Ready(state)) {
        return;
    }
    TallGame& game = Game();
    TallGame::StartPlacing(*game.patients.front());
    const auto& tints = RoomNPCFitter::Instance().Items();
    for (RoomNPCFit* tint : tints) {
        tint->Tick();  // the first tick's one-time check
    }
    const long long before = QueloBench::AllocationCount();
    for (auto _ : state) {
        for (RoomNPCFit* tint : tints) {
            tint->Tick();
        }
    }
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(QueloBench::AllocationCount() - before),
                           benchmark::Counter::kAvgIterations);
    HospitalRoom::Assign::Disable(false);
}
BENCHMARK(BM_TintBlending)->Unit(benchmark::kMicrosecond);

// The same start once every practice has its doctor (run last: the tower keeps its doctors).
void BM_AssignStartStaffed(benchmark::State& state) {
    if (!Ready(state)) {
        return;
    }
    TallGame& game = Game();
    game.Staff();
    MeasureStarts(state, game);
    state.counters["doctors"] = game.doctors;
}
BENCHMARK(BM_AssignStartStaffed)->Unit(benchmark::kMicrosecond);

// The end of a patient's placing in the staffed tower (every widget that gave way comes back,
// the doctor widgets with their level and gauge); the start before it is not measured.
void BM_AssignEndStaffed(benchmark::State& state) {
    if (!Ready(state)) {
        return;
    }
    TallGame& game = Game();
    game.Staff();
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TallGame::StartPlacing(*game.patients[next]);
        state.ResumeTiming();
        QH_COLLECT_START();
        HospitalRoom::Assign::Disable(false);
        QH_COLLECT_STOP();
        state.PauseTiming();
        game.game->Loop().RunFrame();
        next = (next + 1) % game.patients.size();
        state.ResumeTiming();
    }
    state.counters["doctors"] = game.doctors;
}
BENCHMARK(BM_AssignEndStaffed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
