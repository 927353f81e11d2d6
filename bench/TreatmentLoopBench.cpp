// A busy tower in the scene "Game" where every character is in a process: 40 floors, each with a
// practice (its doctor and a patient under treatment) and an observation room (its patients
// observed) or a break room (its exhausted doctors resting), and doctors training on the roof
// with their golf. The clock stands still, so no process ends during the run. One frame of the
// characters (the game's PreTick, Tick and AfterTick: the activity and cabinet countdowns, the
// golf loop, the drivers; and the skeletons' steps), and one whole Running frame with them.

#include "AllocationCounter.h"
#include "BenchGame.h"

#include "characters/Doctor.h"
#include "characters/NPCFactory.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/game/Game.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Prototypes.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Clock.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/processes/Process.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoof.h"
#include "hospital/scene/HospitalRoom.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

namespace Data = QueloHospitalMobile::Hospital::Data;
using NonPlayerCharacter::Doctor;
using NonPlayerCharacter::NPC;
using QueloHospitalMobile::Hospital::HospitalRoom;

constexpr int kFloors = 40;
constexpr int kTrainees = 8;

struct BusyGame {
    BusyGame() {
        if (!game.LoadAndPlay()) {
            return;
        }
        auto& tower = QueloBench::BenchGame::Tower();
        auto& model = *tower.Data();
        model.Levels().front()->SetLeft("observation");
        QueloBench::FinishRoom(*model.Levels().front()->Left());
        for (int floor = 2; floor <= kFloors; ++floor) {
            Data::HospitalDataLevel& level = model.GenerateLevel();
            level.SetLeft("general_medical_practice");
            level.SetRight(floor % 2 == 0 ? "break" : "observation");
            QueloBench::FinishRoom(*level.Left());
            QueloBench::FinishRoom(*level.Right());
        }
        game.Frames(10);  // the new rooms' views
        SendEveryoneToWork(tower);
        // Until everyone has walked in and begun (or the patience runs out).
        for (int i = 0; i < 30 * 120 && Busy() < Characters(); ++i) {
            game.Frames(1);
        }
        // A patient that reached the lobby before its places were taken is sent home too.
        auto& registry = NonPlayerCharacter::NPCController::Instance();
        for (NPC* npc : std::vector<NPC*>(registry.All().begin(), registry.All().end())) {
            if (npc->Data()->IsPatient() && npc->Data()->Holder() == &model.Lobby()->Holder()) {
                registry.Remove(*npc);
                Engine::Destroy(&npc->GetSceneObject());
            }
        }
        game.Frames(1);  // the ones sent home are gone, their places free
        FillLobby(tower);
        game.Frames(90);  // settle: first-use caches, the tower's write
    }

    static void SendEveryoneToWork(QueloHospitalMobile::Hospital::Hospital& tower) {
        using namespace NonPlayerCharacter;
        auto& registry = NPCController::Instance();
        const auto& prototypes = QueloHospitalMobile::Prototype::Prototypes::Instance();
        const auto treated = prototypes.Get<QueloHospitalMobile::Prototype::Disease>("barfritis");
        const auto newPatient = [&] {
            NPC& patient =
                NPCFactory::Create(NPCTypes::Patient, NPCGenders::Male, NPCAge::Adult, treated);
            registry.Add(patient);
            return static_cast<Patient*>(&patient);
        };
        const auto fits = [](HospitalRoom& room, NPC& npc) {
            return room.Holder() != nullptr && room.Holder()->HasFreeSpot(npc.Data().get());
        };
        // The lobby's own patients are sent home: every patient of the run is in a room.
        for (NPC* npc : std::vector<NPC*>(registry.All().begin(), registry.All().end())) {
            if (auto* patient = dynamic_cast<Patient*>(npc)) {
                registry.Remove(*patient);
                Engine::Destroy(&patient->GetSceneObject());
            }
        }
        for (HospitalRoom* room : tower.Rooms()) {
            const auto& record = room->Data();
            if (!record || record->IsEmpty() || record->IsLobby() || record->IsRoof()) {
                continue;
            }
            if (record->IsTreatment()) {
                if (record->Holder().Slots().CountOfType<DoctorData>() == 0) {
                    if (Doctor* doctor = registry.CreateDoctor()) {
                        doctor->AttachToRoom(room);
                    }
                }
                Patient* patient = newPatient();
                if (fits(*room, *patient)) {
                    patient->AttachToRoom(room);
                }
            } else if (record->IsObservation()) {
                for (Patient* patient = newPatient(); fits(*room, *patient);
                     patient = newPatient()) {
                    patient->AttachToRoom(room);
                }
            } else if (record->IsBreak()) {
                for (Doctor* doctor = registry.CreateDoctor();
                     doctor != nullptr && fits(*room, *doctor); doctor = registry.CreateDoctor()) {
                    doctor->Record().SetExhausted();
                    doctor->AttachToRoom(room);
                }
            }
        }
        // Whoever was made and found no place (new doctors stand in the lobby) is not part of
        // the run.
        auto& lobby = tower.Data()->Lobby()->Holder();
        for (NPC* npc : std::vector<NPC*>(registry.All().begin(), registry.All().end())) {
            if (npc->Data()->Holder() == nullptr || npc->Data()->Holder() == &lobby) {
                registry.Remove(*npc);
                Engine::Destroy(&npc->GetSceneObject());
            }
        }
        for (int i = 0; i < kTrainees; ++i) {
            if (Doctor* doctor = registry.CreateDoctor()) {
                doctor->AttachToRoom(tower.Roof());
                doctor->Record().Train();
            }
        }
    }

    /// The lobby's places taken by records without characters: no patient arrives.
    static void FillLobby(QueloHospitalMobile::Hospital::Hospital& tower) {
        using namespace NonPlayerCharacter;
        auto& lobby = tower.Data()->Lobby()->Holder();
        const auto disease = QueloHospitalMobile::Prototype::Prototypes::Instance()
                                 .Get<QueloHospitalMobile::Prototype::Disease>("barfritis");
        for (auto waiting = NPCFactory::CreateData(NPCTypes::Patient, NPCGenders::Male,
                                                   NPCAge::Adult, disease);
             lobby.HasFreeSpot(waiting.get());
             waiting = NPCFactory::CreateData(NPCTypes::Patient, NPCGenders::Male, NPCAge::Adult,
                                              disease)) {
            lobby.Add(waiting);
        }
    }
    /// The patients and doctors.
    static std::size_t Characters() {
        std::size_t count = 0;
        for (NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
            count += dynamic_cast<NonPlayerCharacter::Patient*>(npc) != nullptr ||
                             dynamic_cast<Doctor*>(npc) != nullptr
                         ? 1
                         : 0;
        }
        return count;
    }
    /// The characters in a running process of their own, or (a practice's doctor) following
    /// its patient's.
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

    Engine::FakeClock clock;
    QueloBench::BenchGame game{"treatment-loop"};
};

BusyGame& Game() {
    static BusyGame game;
    return game;
}

/// One whole Running frame of the game with them (rendering headless: nothing is drawn). It
/// runs first: the characters' share below raises the ticks without frames.
void BM_CharactersGameFrame(benchmark::State& state) {
    BusyGame& game = Game();
    if (!QueloBench::BenchGame::Running()) {
        state.SkipWithError("the game did not reach Running");
        return;
    }
    const long long before = QueloBench::AllocationCount();
    for (auto _ : state) {
        game.game.Loop().RunFrame();
    }
    state.counters["allocs/frame"] = static_cast<double>(QueloBench::AllocationCount() - before) /
                                     static_cast<double>(state.iterations());
    state.counters["in a process"] = static_cast<double>(BusyGame::Busy());
}
BENCHMARK(BM_CharactersGameFrame)->Unit(benchmark::kMicrosecond);

/// The characters' share of a frame with every one of them in a process.
void BM_CharactersFrame(benchmark::State& state) {
    BusyGame& game = Game();
    if (!QueloBench::BenchGame::Running()) {
        state.SkipWithError("the game did not reach Running");
        return;
    }
    // Every skeleton of the characters and the staff (the observation rooms' nurses walk too).
    std::vector<Engine::SkeletonAnimation*> skeletons;
    for (const char* holder : {"PatientController", "StaffController"}) {
        if (Engine::SceneObject* characters = Engine::SceneObject::Find(holder)) {
            characters->GetComponentsInChildren(skeletons);
        }
    }
    const std::size_t characters = BusyGame::Characters();
    const std::size_t busy = BusyGame::Busy();
    constexpr float dt = 1.0f / 30.0f;
    const long long before = QueloBench::AllocationCount();
    for (auto _ : state) {
        QueloHospitalMobile::Game::PreTick.Raise(dt);
        QueloHospitalMobile::Game::Tick.Raise(dt);
        QueloHospitalMobile::Game::AfterTick.Raise(dt);
        for (auto* skeleton : skeletons) {
            skeleton->Step(dt);
        }
    }
    state.counters["allocs/frame"] = static_cast<double>(QueloBench::AllocationCount() - before) /
                                     static_cast<double>(state.iterations());
    state.counters["characters"] = static_cast<double>(characters);
    state.counters["in a process"] = static_cast<double>(busy);
    (void)game;
}
BENCHMARK(BM_CharactersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
