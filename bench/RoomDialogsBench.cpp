// The room dialogs in a tall tower of the scene "Game": 100 floors with a treatment room on each
// side (200 rooms, each with its medicine-cabinet popup, closed) and the transfer dialog open
// over a lobby of waiting patients while the free transfer's cooldown runs. Measured: the work
// these widgets do each frame (the dialog's countdown; a closed popup is an inactive object with
// no step of its own, counted), with its allocations.

#include "AllocationCounter.h"
#include "BenchGame.h"

#include "characters/NPC.h"
#include "characters/NPCFactory.h"
#include "characters/scene/NPCController.h"
#include "core/controller/GameController.h"
#include "core/player/Player.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Prototypes.h"
#include "dialogs/TransferPatientsDialog.h"
#include "engine/time/Clock.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "ui/DialogContainer.h"
#include "world_view/overlays/CabinetMedicines.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

namespace Data = QueloHospitalMobile::Hospital::Data;
using QueloHospitalMobile::Hospital::UI::CabinetMedicines;
using QueloHospitalMobile::UI::TransferPatientsDialog;

constexpr int kFloors = 100;
constexpr int kLobbyPatients = 6;

struct TallGame {
    TallGame() {
        if (!game.LoadAndPlay()) {
            return;
        }
        auto& player = QueloHospitalMobile::GameController::Instance()->Player();
        player.ForceLevelUpTo(8);
        game.Frames(10);
        QueloHospitalMobile::UI::DialogContainer::Instance().CloseAll();
        auto& model = *QueloBench::BenchGame::Tower().Data();
        model.Levels().front()->SetLeft("general_medical_practice");
        QueloBench::FinishRoom(*model.Levels().front()->Left());
        for (int floor = 2; floor <= kFloors; ++floor) {
            Data::HospitalDataLevel& level = model.GenerateLevel();
            level.SetLeft("general_medical_practice");
            level.SetRight("orthopedics");
            QueloBench::FinishRoom(*level.Left());
            QueloBench::FinishRoom(*level.Right());
        }
        game.Frames(10);  // the new rooms' views and overlays
        using namespace NonPlayerCharacter;
        const auto disease = QueloHospitalMobile::Prototype::Prototypes::Instance()
                                 .Get<QueloHospitalMobile::Prototype::Disease>("barfritis");
        for (int i = 0; i < kLobbyPatients; ++i) {
            NPCController::Instance().Add(
                NPCFactory::Create(NPCTypes::Patient, NPCGenders::Male, NPCAge::Adult, disease));
        }
        player.SetTransferCooldown(Engine::Clock::UtcNow() + std::chrono::hours{1});
        game.Frames(90);  // the patients walk in and sit
        dialog = QueloHospitalMobile::UI::DialogContainer::Instance().Get<TransferPatientsDialog>();
        if (dialog != nullptr) {
            dialog->Open();
        }
        game.Frames(30);  // opened, rows made, settled
    }

    QueloBench::BenchGame game{"room-dialogs"};
    TransferPatientsDialog* dialog = nullptr;
};

TallGame& Game() {
    static TallGame game;
    return game;
}

std::vector<CabinetMedicines*> Popups() {
    std::vector<CabinetMedicines*> popups;
    QueloHospitalMobile::Hospital::HospitalController::Instance()
        ->Active()
        ->GetSceneObject()
        .GetComponentsInChildren(popups, true);
    return popups;
}

// A frame of the room dialogs: the open transfer dialog's countdown over 200 rooms with closed
// popups.
void BM_RoomDialogsFrame(benchmark::State& state) {
    TallGame& game = Game();
    if (!QueloBench::BenchGame::Running() || game.dialog == nullptr || !game.dialog->IsOpen()) {
        state.SkipWithError("the tall tower or the transfer dialog did not come up");
        return;
    }
    const auto popups = Popups();
    int open = 0;
    int shown = 0;
    for (CabinetMedicines* popup : popups) {
        open += popup->IsOpen() ? 1 : 0;
        shown += popup->GetSceneObject().ActiveInHierarchy() ? 1 : 0;
    }
    game.dialog->RefreshCountdown();  // the first step's text
    const long long before = QueloBench::AllocationCount();
    for (auto _ : state) {
        game.dialog->RefreshCountdown();
    }
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(QueloBench::AllocationCount() - before),
                           benchmark::Counter::kAvgIterations);
    state.counters["popups"] = static_cast<double>(popups.size());
    state.counters["open popups"] = open;
    state.counters["shown popups"] = shown;
    state.counters["rows"] = static_cast<double>(game.dialog->Rows().size());
}
BENCHMARK(BM_RoomDialogsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
