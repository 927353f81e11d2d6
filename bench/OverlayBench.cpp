// The room overlays of a tall tower in the scene "Game": 100 floors of treatment rooms, break
// rooms and observation rooms (200 rooms, each with its overlay, swap button and widgets) and 300
// characters, most of them in a process with its timer panel. The clock stands still. Measured:
// a whole Running frame with every overlay shown and with the overlays and their widgets hidden
// (the difference is the overlays' share of a frame), and one swap of two rooms with every
// widget following it, with the tower's save it ends with (timed within the swap too, so the
// swap's own work is reported with and without it) and that save by itself.

#include "AllocationCounter.h"

#include "app/GameHarness.h"
#include "characters/Doctor.h"
#include "characters/NPCFactory.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/controller/GameController.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Prototypes.h"
#include "core/resources/PrefabResources.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Connection.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoof.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/StartScreen.h"
#include "world_view/RoomOverlays.h"
#include "world_view/TimerPanel.h"
#include "world_view/widgets/RoomBreak.h"
#include "world_view/widgets/RoomDoctor.h"
#include "world_view/widgets/RoomSwapUI.h"
#include "world_view/widgets/RoomTimeIndicator.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace Data = QueloHospitalMobile::Hospital::Data;
namespace UI = QueloHospitalMobile::Hospital::UI;
using NonPlayerCharacter::Doctor;
using NonPlayerCharacter::NPC;
using NonPlayerCharacter::Patient;
using QueloHospitalMobile::Hospital::HospitalRoom;

constexpr int kFloors = 100;
constexpr std::size_t kCharacters = 300;

struct TallGame {
    TallGame() {
        data = std::filesystem::temp_directory_path() /
               ("quelo-bench-overlays-" + std::to_string(::getpid()));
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
        tower = QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
        auto& model = *tower->Data();
        model.Levels().front()->SetLeft("observation");
        FinishRoom(*model.Levels().front()->Left());
        for (int floor = 2; floor <= kFloors; ++floor) {
            Data::HospitalDataLevel& level = model.GenerateLevel();
            level.SetLeft("general_medical_practice");
            level.SetRight(floor % 2 == 0 ? "break" : "observation");
            FinishRoom(*level.Left());
            FinishRoom(*level.Right());
        }
        for (int i = 0; i < 10; ++i) {
            game->Loop().RunFrame();  // the new rooms' views and overlays
        }
        AddMissingWidgets();
        SendCharactersToWork();
        for (int i = 0; i < 30 * 240 && Busy() < Characters(); ++i) {
            game->Loop().RunFrame();
        }
        for (int i = 0; i < 90; ++i) {
            game->Loop().RunFrame();  // settle: first-use caches, the tower's write
        }
    }
    ~TallGame() {
        game.reset();
        std::filesystem::remove_all(data);
    }

    static void FinishRoom(Data::HospitalDataRoom& room) {
        room.BuildEnd();
        room.SetBuildFinished();
    }
    static bool Running() {
        auto* controller = QueloHospitalMobile::GameController::Instance();
        return controller != nullptr && controller->IsRunning();
    }

    /// The overlay canvas of a room.
    static Engine::SceneObject* OverlayOf(HospitalRoom& room) {
        const Engine::SceneObject& object = room.GetSceneObject();
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            Engine::SceneObject& child = object.GetChild(i);
            if (child.Name().rfind("canvas_RoomUI", 0) == 0 ||
                child.Name().rfind("canvas_PharmaUI", 0) == 0) {
                return &child;
            }
        }
        return nullptr;
    }
    template <class T>
    static bool Has(HospitalRoom& room) {
        return room.GetSceneObject().GetComponentInChildren<T>(true) != nullptr;
    }
    static void Add(HospitalRoom& room, const char* path) {
        Engine::SceneObject* overlay = OverlayOf(room);
        const auto prefab = PrefabResources::Instance().Get(path);
        if (overlay == nullptr || !prefab.Valid()) {
            return;
        }
        Engine::SceneObject& made = Engine::Instantiate(prefab, overlay);
        if (auto* bound = made.GetComponent<UI::IRoomBound>()) {
            bound->Setup(&room);
        }
    }
    /// Every room gets the widgets of its kind; the room overlay makes them once it has them.
    void AddMissingWidgets() {
        for (HospitalRoom* room : tower->Rooms()) {
            const auto& record = room->Data();
            if (!record || record->IsEmpty() || record->IsLobby() || record->IsRoof()) {
                continue;
            }
            if (record->IsTreatment()) {
                if (!Has<UI::RoomDoctor>(*room)) {
                    Add(*room, "Prefabs/IngameUI/Room/panel_RoomDoctor");
                }
                if (!Has<UI::RoomTimeIndicator>(*room)) {
                    Add(*room, "Prefabs/IngameUI/Room/panel_DoctorWalkIndicator");
                }
            } else if (record->IsBreak() && !Has<UI::RoomBreak>(*room)) {
                Add(*room, "Prefabs/IngameUI/Room/panel_BreakRoomUI");
            }
        }
    }

    void SendCharactersToWork() {
        using namespace NonPlayerCharacter;
        auto& registry = NPCController::Instance();
        const auto treated = QueloHospitalMobile::Prototype::Prototypes::Instance()
                                 .Get<QueloHospitalMobile::Prototype::Disease>("barfritis");
        // Made by the registry, as the game makes them: under the patients' object.
        const auto newPatient = [&] {
            return static_cast<Patient*>(registry.Create(NPCFactory::CreateData(
                NPCTypes::Patient, NPCGenders::Male, NPCAge::Adult, treated)));
        };
        const auto fits = [](HospitalRoom& room, NPC& npc) {
            return room.Holder() != nullptr && room.Holder()->HasFreeSpot(npc.Data().get());
        };
        for (NPC* npc : std::vector<NPC*>(registry.All().begin(), registry.All().end())) {
            if (auto* patient = dynamic_cast<Patient*>(npc)) {
                registry.Remove(*patient);
                Engine::Destroy(&patient->GetSceneObject());
            }
        }
        // Treatment rooms first (a doctor and a patient each), then the observation rooms'
        // patients and the break rooms' resting doctors, until there are 300.
        for (int pass = 0; pass < 2; ++pass) {
            for (HospitalRoom* room : tower->Rooms()) {
                const auto& record = room->Data();
                if (!record || record->IsEmpty() || record->IsLobby() || record->IsRoof()) {
                    continue;
                }
                if (pass == 0 && record->IsTreatment()) {
                    if (record->Holder().Slots().CountOfType<DoctorData>() == 0 &&
                        Characters() < kCharacters) {
                        if (Doctor* doctor = registry.CreateDoctor()) {
                            doctor->AttachToRoom(room);
                        }
                    }
                    if (Characters() < kCharacters) {
                        Patient* patient = newPatient();
                        if (fits(*room, *patient)) {
                            patient->AttachToRoom(room);
                        }
                    }
                } else if (pass == 1 && record->IsObservation()) {
                    while (Characters() < kCharacters) {
                        Patient* patient = newPatient();
                        if (!fits(*room, *patient)) {
                            break;
                        }
                        patient->AttachToRoom(room);
                    }
                } else if (pass == 1 && record->IsBreak()) {
                    while (Characters() < kCharacters) {
                        Doctor* doctor = registry.CreateDoctor();
                        if (doctor == nullptr || !fits(*room, *doctor)) {
                            break;
                        }
                        doctor->Record().SetExhausted();
                        doctor->AttachToRoom(room);
                    }
                }
            }
        }
        auto& lobby = tower->Data()->Lobby()->Holder();
        for (NPC* npc : std::vector<NPC*>(registry.All().begin(), registry.All().end())) {
            if (npc->Data()->Holder() == nullptr || npc->Data()->Holder() == &lobby) {
                registry.Remove(*npc);
                Engine::Destroy(&npc->GetSceneObject());
            }
        }
        // The lobby's places are taken by records without characters: no patient arrives.
        for (auto waiting = NPCFactory::CreateData(NPCTypes::Patient, NPCGenders::Male,
                                                   NPCAge::Adult, treated);
             lobby.HasFreeSpot(waiting.get());
             waiting = NPCFactory::CreateData(NPCTypes::Patient, NPCGenders::Male, NPCAge::Adult,
                                              treated)) {
            lobby.Add(waiting);
        }
    }
    static std::size_t Characters() {
        std::size_t count = 0;
        for (NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
            count += dynamic_cast<Patient*>(npc) != nullptr || dynamic_cast<Doctor*>(npc) != nullptr
                         ? 1
                         : 0;
        }
        return count;
    }
    static std::size_t Busy() {
        std::size_t busy = 0;
        for (NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
            const auto* current = npc->Data()->Processor().Current();
            auto* doctor = dynamic_cast<Doctor*>(npc);
            busy += (current != nullptr && current->IsRunning()) ||
                            (doctor != nullptr && doctor->Record().IsInTreatment())
                        ? 1
                        : 0;
        }
        return busy;
    }
    /// The objects that make up the overlays: each room's overlay canvas and swap canvas, and
    /// the characters' rest panels.
    std::vector<Engine::SceneObject*> OverlayObjects() const {
        std::vector<Engine::SceneObject*> found;
        for (HospitalRoom* room : tower->Rooms()) {
            if (Engine::SceneObject* overlay = OverlayOf(*room)) {
                found.push_back(overlay);
            }
            std::vector<UI::RoomSwapUI*> swaps;
            room->GetSceneObject().GetComponentsInChildren(swaps, true);
            for (auto* swap : swaps) {
                found.push_back(&swap->GetSceneObject());
            }
        }
        for (NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
            std::vector<UI::TimerPanel*> panels;
            npc->GetSceneObject().GetComponentsInChildren(panels, true);
            for (auto* panel : panels) {
                found.push_back(&panel->GetSceneObject());
            }
        }
        return found;
    }
    std::size_t TimerPanels() const {
        std::vector<UI::TimerPanel*> panels;
        tower->GetSceneObject().GetComponentsInChildren(panels, true);
        std::size_t count = panels.size();
        for (NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
            panels.clear();
            npc->GetSceneObject().GetComponentsInChildren(panels, true);
            count += panels.size();
        }
        return count;
    }

    Engine::FakeClock clock;
    std::filesystem::path data;
    std::unique_ptr<Quelo::GameHarness> game;
    QueloHospitalMobile::Hospital::Hospital* tower = nullptr;
};

TallGame& Game() {
    static TallGame game;
    return game;
}

void Frames(benchmark::State& state, bool overlaysShown) {
    TallGame& game = Game();
    if (!TallGame::Running()) {
        state.SkipWithError("the game did not reach Running");
        return;
    }
    const auto overlays = game.OverlayObjects();
    for (auto* object : overlays) {
        object->SetActive(overlaysShown);
    }
    for (int i = 0; i < 5; ++i) {
        game.game->Loop().RunFrame();
    }
    const long long before = QueloBench::AllocationCount();
    // Under callgrind (--instr-atstart=no) only the measured frames are counted.
    CALLGRIND_START_INSTRUMENTATION;
    for (auto _ : state) {
        game.game->Loop().RunFrame();
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    state.counters["allocs/frame"] = static_cast<double>(QueloBench::AllocationCount() - before) /
                                     static_cast<double>(state.iterations());
    state.counters["rooms"] = static_cast<double>(game.tower->Rooms().size());
    state.counters["characters"] = static_cast<double>(TallGame::Characters());
    state.counters["in a process"] = static_cast<double>(TallGame::Busy());
    state.counters["timer panels"] = static_cast<double>(game.TimerPanels());
    for (auto* object : overlays) {
        object->SetActive(true);
    }
}

/// A whole Running frame with every overlay shown.
void BM_FrameWithOverlays(benchmark::State& state) {
    Frames(state, true);
}
BENCHMARK(BM_FrameWithOverlays)->Unit(benchmark::kMicrosecond);

/// The same frame with every overlay, swap button and rest panel hidden.
void BM_FrameOverlaysHidden(benchmark::State& state) {
    Frames(state, false);
}
BENCHMARK(BM_FrameOverlaysHidden)->Unit(benchmark::kMicrosecond);

/// One swap of a treatment room with the break room above it, from entering swap mode to the
/// end of the swap, which leaves the mode itself (as the swap panel's purchase does) and saves
/// the tower: each swap moves both rooms and every widget of both follows (mirrors, assign
/// panel, snapped queue); the next swap moves them back. A frame (not timed) follows each swap,
/// as in the game, so the objects a swap replaces are freed before the next one instead of
/// piling up under the rooms.
void BM_SwapTwoRooms(benchmark::State& state) {
    TallGame& game = Game();
    if (!TallGame::Running()) {
        state.SkipWithError("the game did not reach Running");
        return;
    }
    auto& levels = game.tower->Levels();
    HospitalRoom* first = levels.at(49)->Left();
    HospitalRoom* second = levels.at(50)->Right();
    if (first == nullptr || second == nullptr) {
        state.SkipWithError("no rooms to swap");
        return;
    }
    using Swap = HospitalRoom::Swap;
    using Clock = std::chrono::steady_clock;
    // The save inside the swap: from the end of leaving the mode (the last listener of
    // `Disabled`, subscribed here after every widget's) to the save's own log line, which the
    // tower writes once the copy for the writer thread is made. Between the two the swap only
    // counts itself in the preferences and starts the build sound.
    Clock::time_point left{}, saved{};
    Engine::Connection leaving = Swap::Disabled.Add([&] { left = Clock::now(); });
    Engine::LogSubscription saveLine =
        Engine::Log::Subscribe([&](std::string_view text, std::string_view, Engine::LogType) {
            if (text.rfind("Save Hospital from HospitalRoom.SwapRooms", 0) == 0) {
                saved = Clock::now();
            }
        });
    // Where the time goes: entering swap mode, the two choices, the swap (leaving the mode and
    // the tower's save included), and the save within it.
    Clock::duration entering{}, choosing{}, swapping{}, inSave{};
    // Under callgrind (--instr-atstart=no) only the timed part is counted.
    for (auto _ : state) {
        CALLGRIND_START_INSTRUMENTATION;
        const auto start = Clock::now();
        Swap::Enable();
        const auto entered = Clock::now();
        Swap::SelectRoom(first);
        Swap::SelectRoom(second);
        const auto chosen = Clock::now();
        if (!Swap::SwapRooms()) {
            state.SkipWithError("the swap was refused");
            break;
        }
        const auto swapped = Clock::now();
        CALLGRIND_STOP_INSTRUMENTATION;
        entering += entered - start;
        choosing += chosen - entered;
        swapping += swapped - chosen;
        inSave += saved > left ? saved - left : Clock::duration{};
        state.PauseTiming();
        game.game->Loop().RunFrame();
        state.ResumeTiming();
    }
    saveLine.Unsubscribe();
    leaving.Disconnect();
    const auto perSwap = [&](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() /
               static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    };
    state.counters["enter us"] = perSwap(entering);
    state.counters["choose us"] = perSwap(choosing);
    state.counters["swap us"] = perSwap(swapping);
    state.counters["save us"] = perSwap(inSave);
    state.counters["without save us"] = perSwap(entering + choosing + swapping - inSave);
}
BENCHMARK(BM_SwapTwoRooms)->Unit(benchmark::kMicrosecond);

/// The tower's save that ends a swap, by itself: the copy of the tower's saved members the
/// writer thread writes from later. BM_SwapTwoRooms includes it; the difference is the swap's
/// own work. A frame (not timed) follows each save, as after a swap.
void BM_SwapTowerSave(benchmark::State& state) {
    TallGame& game = Game();
    if (!TallGame::Running()) {
        state.SkipWithError("the game did not reach Running");
        return;
    }
    for (auto _ : state) {
        game.tower->Save("HospitalRoom.SwapRooms");
        state.PauseTiming();
        game.game->Loop().RunFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SwapTowerSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
