// The pins over a tower of 100 floors in the scene "Game": 500 patients, each showing its disease
// pin, and 200 doctors, each his break pin (five and two a floor), on the characters' own pin
// canvases. One frame of the pins is the game's pre-tick (every handler eases its scale) and
// after-tick (every patient's pin is placed for the camera). Measured with every pin shown and
// settled, and with every pin growing or shrinking (each handler shown and hidden in turn), next
// to the same two ticks of the same game without the pins.

#include "AllocationCounter.h"
#include "BenchGame.h"

#include "characters/NPCFactory.h"
#include "characters/NPCRecords.h"
#include "characters/data/NPCEnums.h"
#include "core/game/Game.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Prototypes.h"
#include "core/resources/PrefabResources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Clock.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalLevel.h"
#include "world_view/handlers/DoctorPinHandler.h"
#include "world_view/handlers/PatientPinHandler.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace Data = QueloHospitalMobile::Hospital::Data;
using QueloHospitalMobile::Hospital::UI::DoctorPinHandler;
using QueloHospitalMobile::Hospital::UI::PatientPinHandler;
using QueloHospitalMobile::Hospital::UI::PinHandler;
using QueloHospitalMobile::Hospital::UI::PinTypes;

constexpr int kFloors = 100;
constexpr int kPatientsPerFloor = 5;
constexpr int kDoctorsPerFloor = 2;
constexpr float kDt = 1.0f / 30.0f;

/// A running game whose tower has grown to `kFloors` floors, and the pins added on demand.
struct PinnedGame {
    PinnedGame() {
        if (!game.LoadAndPlay()) {
            return;
        }
        auto& model = *Tower().Data();
        for (int floor = 2; floor <= kFloors; ++floor) {
            Data::HospitalDataLevel& level = model.GenerateLevel();
            level.SetLeft("general_medical_practice");
            level.SetRight("break");
            QueloBench::FinishRoom(*level.Left());
            QueloBench::FinishRoom(*level.Right());
        }
        game.Frames(60);  // settle: the grown tower's views and write
        ready = QueloBench::BenchGame::Running();
    }

    static QueloHospitalMobile::Hospital::Hospital& Tower() {
        return QueloBench::BenchGame::Tower();
    }

    /// Stands the patients' and doctors' pin canvases on every floor, each handler with its pin
    /// (once).
    void AddPins() {
        if (!handlers.empty()) {
            return;
        }
        auto& prefabs = PrefabResources::Instance();
        const Engine::Template patientCanvas =
            prefabs.Get("Prefabs/IngameUI/Patient/canvas_PatientUI");
        const Engine::Template doctorCanvas = prefabs.Get("Prefabs/IngameUI/Staff/canvas_DoctorUI");
        if (!patientCanvas.Valid() || !doctorCanvas.Valid()) {
            return;
        }
        const auto disease = QueloHospitalMobile::Prototype::Prototypes::Instance()
                                 .Get<QueloHospitalMobile::Prototype::Disease>("barfritis");
        for (QueloHospitalMobile::Hospital::HospitalLevel* floor : Tower().Levels()) {
            for (int i = 0; i < kPatientsPerFloor + kDoctorsPerFloor; ++i) {
                const bool patient = i < kPatientsPerFloor;
                // Where a character stands on the floor, across its width.
                Engine::SceneObject& stand = Engine::SceneObject::Create(
                    patient ? "BenchPatient" : "BenchDoctor", &floor->GetSceneObject());
                stand.GetTransform().SetLocalPosition({-6.0f + 1.7f * static_cast<float>(i), 0, 0});
                Engine::SceneObject& canvas =
                    Engine::Instantiate(patient ? patientCanvas : doctorCanvas, &stand);
                if (patient) {
                    auto* pins = canvas.GetComponentInChildren<PatientPinHandler>(true);
                    records.push_back(NonPlayerCharacter::NPCFactory::CreateData(
                        NPCTypes::Patient, NPCGenders::Male, NPCAge::Adult, disease));
                    pins->Setup(
                        static_cast<NonPlayerCharacter::PatientData*>(records.back().get()));
                    handlers.push_back(pins);
                } else {
                    auto* pins = canvas.GetComponentInChildren<DoctorPinHandler>(true);
                    pins->SpawnPin(PinTypes::Break);
                    handlers.push_back(pins);
                }
                handlers.back()->SetActive(true);
            }
        }
        // Every pin grown to full size.
        game.Frames(40);
    }
    [[nodiscard]] std::size_t Pins() const {
        std::size_t shown = 0;
        for (const PinHandler* handler : handlers) {
            shown += handler->CurrentPin() != nullptr ? 1 : 0;
        }
        return shown;
    }

    Engine::FakeClock clock;
    QueloBench::BenchGame game{"pins"};
    std::vector<std::shared_ptr<NonPlayerCharacter::NPCData>> records;
    std::vector<PinHandler*> handlers;
    bool ready = false;
};

PinnedGame& Game() {
    static PinnedGame game;
    return game;
}

/// The game's pre-tick and after-tick, as each frame raises them.
void Ticks() {
    QueloHospitalMobile::Game::PreTick.Raise(kDt);
    QueloHospitalMobile::Game::AfterTick.Raise(kDt);
}

/// The two ticks of the game with its tower and none of the bench's pins (registered first, so
/// it runs before they are added).
void BM_TicksWithoutPins(benchmark::State& state) {
    if (!Game().ready) {
        state.SkipWithError("the game did not reach Running");
        return;
    }
    const long long before = QueloBench::AllocationCount();
    for (auto _ : state) {
        Ticks();
    }
    state.counters["allocs/frame"] = static_cast<double>(QueloBench::AllocationCount() - before) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_TicksWithoutPins)->Unit(benchmark::kMicrosecond);

/// Every pin shown and settled: each handler finds its scale at its destination, each patient's
/// pin is placed.
void BM_PinsSettled(benchmark::State& state) {
    PinnedGame& game = Game();
    game.AddPins();
    if (!game.ready || game.Pins() != game.handlers.size() || game.handlers.empty()) {
        state.SkipWithError("not every handler shows its pin");
        return;
    }
    const long long before = QueloBench::AllocationCount();
    for (auto _ : state) {
        Ticks();
    }
    state.counters["allocs/frame"] = static_cast<double>(QueloBench::AllocationCount() - before) /
                                     static_cast<double>(state.iterations());
    state.counters["pins"] = static_cast<double>(game.Pins());
}
BENCHMARK(BM_PinsSettled)->Unit(benchmark::kMicrosecond);

/// Every pin easing: all handlers are hidden and shown in turn every 24 frames (the easing takes
/// 21 ticks to land), so nearly every tick moves every scale.
void BM_PinsEasing(benchmark::State& state) {
    PinnedGame& game = Game();
    game.AddPins();
    if (!game.ready || game.Pins() != game.handlers.size() || game.handlers.empty()) {
        state.SkipWithError("not every handler shows its pin");
        return;
    }
    int frame = 0;
    bool shown = true;
    const long long before = QueloBench::AllocationCount();
    for (auto _ : state) {
        if (frame++ % 24 == 0) {
            state.PauseTiming();
            shown = !shown;
            for (PinHandler* handler : game.handlers) {
                handler->SetActive(shown);
            }
            state.ResumeTiming();
        }
        Ticks();
    }
    state.counters["allocs/frame"] = static_cast<double>(QueloBench::AllocationCount() - before) /
                                     static_cast<double>(state.iterations());
    state.counters["pins"] = static_cast<double>(game.Pins());
}
BENCHMARK(BM_PinsEasing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
