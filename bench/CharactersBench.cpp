// 500 characters walking in the scene "Game" with a tower of 100 full floors: 250 patients on
// lobby, corridor and room routes (the lobby full, so none arrives) and 250 doctors idling from
// floor to floor. One frame of the characters (the game's Tick, which drives every walk, and the
// skeletons' steps), and one whole Running frame of the game with them.

#include "AllocationCounter.h"
#include "BenchGame.h"

#include "characters/AnimationContainer.h"
#include "characters/Doctor.h"
#include "characters/NPCFactory.h"
#include "characters/NPCRecords.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/game/Game.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Prototypes.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Clock.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalLevel.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

namespace Data = QueloHospitalMobile::Hospital::Data;
using NonPlayerCharacter::NPC;

constexpr int kFloors = 100;
constexpr int kPatients = 250;
constexpr int kDoctors = 250;
/// Rounds of each patient's route queued up front, enough for any run of the benchmark.
constexpr int kRounds = 400;
const char* const kKinds[] = {"general_medical_practice",
                              "orthopedics",
                              "observation",
                              "dermatology",
                              "waiting",
                              "cardiology"};

struct CharactersGame {
    CharactersGame() {
        if (!game.LoadAndPlay()) {
            return;
        }
        auto& tower = QueloBench::BenchGame::Tower();
        auto& model = *tower.Data();
        model.Levels().front()->SetLeft("orthopedics");
        for (int floor = 2, kind = 0; floor <= kFloors; ++floor) {
            Data::HospitalDataLevel& level = model.GenerateLevel();
            for (const bool left : {true, false}) {
                const char* id = kKinds[kind++ % std::size(kKinds)];
                left ? level.SetLeft(id) : level.SetRight(id);
                QueloBench::FinishRoom(left ? *level.Left() : *level.Right());
            }
        }
        MakeCharacters(tower);
        game.Frames(90);  // settle: first-use caches, the tower's write
    }

    void MakeCharacters(QueloHospitalMobile::Hospital::Hospital& tower) {
        using namespace NonPlayerCharacter;
        auto& paths = QueloHospitalMobile::Animation::AnimationContainer::Instance();
        auto& registry = NPCController::Instance();
        const auto disease = QueloHospitalMobile::Prototype::Prototypes::Instance()
                                 .Get<QueloHospitalMobile::Prototype::Disease>("barfritis");
        const auto rooms = paths.GetAllPathsForRoom("general_medical_practice", "right");
        for (int i = 0; i < kPatients; ++i) {
            NPC& patient =
                NPCFactory::Create(NPCTypes::Patient, i % 2 ? NPCGenders::Male : NPCGenders::Female,
                                   NPCAge::Adult, disease);
            registry.Add(patient);
            // In the lobby, out along a corridor to a room, and back, again and again.
            const std::string seat = "lobby_patient_" + std::to_string(i % 6);
            auto* in = paths.Get(seat, "center");
            auto* out = paths.Get(seat + "_leave", "center");
            auto* corridorIn = NPC::GeneralAnimations::Corridors::Right::Enter();
            auto* corridorOut = NPC::GeneralAnimations::Corridors::Right::Leave();
            auto* room = rooms.empty() ? nullptr : rooms.front();
            for (int round = 0; round < kRounds; ++round) {
                for (auto* path : {in, out, corridorIn, room,
                                   room ? room->Reversed().get() : nullptr, corridorOut}) {
                    if (path != nullptr) {
                        patient.Driver().Play(*path);
                    }
                }
            }
            patient.SetFollowOffset(
                tower.Levels()[static_cast<std::size_t>(i) % tower.Levels().size()]
                    ->GetTransform()
                    .Position());
        }
        // A full lobby, as in a busy game: no patient arrives during the run.
        auto& lobby = tower.Data()->Lobby()->Holder();
        for (NPC* npc : registry.All()) {
            if (npc->Data()->IsPatient() && npc->Data()->Holder() == nullptr &&
                lobby.HasFreeSpot(npc->Data().get())) {
                lobby.Add(npc->Data());
            }
        }
        for (int i = 0; i < kDoctors; ++i) {
            Doctor* doctor = registry.CreateDoctor();
            if (doctor != nullptr) {
                doctor->SnapTo(NPC::GeneralAnimations::Lobby::Enter());  // and idles from there
            }
        }
    }

    Engine::FakeClock clock;
    QueloBench::BenchGame game{"characters"};
};

CharactersGame& Game() {
    static CharactersGame game;
    return game;
}

/// The characters' share of a frame: every walk advanced by the game's Tick, every skeleton
/// stepped.
void BM_CharactersFrame(benchmark::State& state) {
    CharactersGame& game = Game();
    if (!QueloBench::BenchGame::Running()) {
        state.SkipWithError("the game did not reach Running");
        return;
    }
    std::vector<Engine::SkeletonAnimation*> skeletons;
    for (NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
        npc->GetSceneObject().GetComponentsInChildren(skeletons);
    }
    const std::size_t walking = NonPlayerCharacter::NPCController::Instance().All().size();
    const long long before = QueloBench::AllocationCount();
    for (auto _ : state) {
        QueloHospitalMobile::Game::Tick.Raise(1.0f / 30.0f);
        for (auto* skeleton : skeletons) {
            skeleton->Step(1.0f / 30.0f);
        }
    }
    state.counters["allocs/frame"] = static_cast<double>(QueloBench::AllocationCount() - before) /
                                     static_cast<double>(state.iterations());
    state.counters["characters"] = static_cast<double>(walking);
    (void)game;
}
BENCHMARK(BM_CharactersFrame)->Unit(benchmark::kMicrosecond);

/// One whole Running frame of the game with them (rendering headless: nothing is drawn).
void BM_CharactersGameFrame(benchmark::State& state) {
    CharactersGame& game = Game();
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
}
BENCHMARK(BM_CharactersGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
