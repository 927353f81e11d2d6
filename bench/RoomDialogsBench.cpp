// The room dialogs in a tall tower of the scene "Game": 100 floors with a treatment room on each
// side (200 rooms, each with its medicine-cabinet popup, closed) and the transfer dialog open
// over a lobby of waiting patients while the free transfer's cooldown runs. Measured: the work
// these widgets do each frame (the dialog's countdown; a closed popup is an inactive object with
// no step of its own, counted), with its allocations.

#include "AllocationCounter.h"

#include "app/GameHarness.h"
#include "characters/NPC.h"
#include "characters/NPCFactory.h"
#include "characters/scene/NPCController.h"
#include "core/controller/GameController.h"
#include "core/player/Player.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Prototypes.h"
#include "dialogs/TransferPatientsDialog.h"
#include "engine/app/FrameLoop.h"
#include "engine/time/Clock.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "ui/DialogContainer.h"
#include "ui/StartScreen.h"
#include "world_view/overlays/CabinetMedicines.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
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
        std::string folder = "quelo-bench-room-dialogs-";
        folder += std::to_string(::getpid());
        data = std::filesystem::temp_directory_path() / folder;
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        game = std::make_unique<Quelo::GameHarness>(
            Quelo::GameHarness::Folders{data, data / "settings.json", {}});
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
        auto& player = QueloHospitalMobile::GameController::Instance()->Player();
        player.ForceLevelUpTo(8);
        for (int i = 0; i < 10; ++i) {
            game->Loop().RunFrame();
        }
        QueloHospitalMobile::UI::DialogContainer::Instance().CloseAll();
        auto& model =
            *QueloHospitalMobile::Hospital::HospitalController::Instance()->Active()->Data();
        model.Levels().front()->SetLeft("general_medical_practice");
        FinishRoom(*model.Levels().front()->Left());
        for (int floor = 2; floor <= kFloors; ++floor) {
            Data::HospitalDataLevel& level = model.GenerateLevel();
            level.SetLeft("general_medical_practice");
            level.SetRight("orthopedics");
            FinishRoom(*level.Left());
            FinishRoom(*level.Right());
        }
        for (int i = 0; i < 10; ++i) {
            game->Loop().RunFrame();  // the new rooms' views and overlays
        }
        using namespace NonPlayerCharacter;
        const auto disease = QueloHospitalMobile::Prototype::Prototypes::Instance()
                                 .Get<QueloHospitalMobile::Prototype::Disease>("barfritis");
        for (int i = 0; i < kLobbyPatients; ++i) {
            NPCController::Instance().Add(
                NPCFactory::Create(NPCTypes::Patient, NPCGenders::Male, NPCAge::Adult, disease));
        }
        player.SetTransferCooldown(Engine::Clock::UtcNow() + std::chrono::hours{1});
        for (int i = 0; i < 90; ++i) {
            game->Loop().RunFrame();  // the patients walk in and sit
        }
        dialog = QueloHospitalMobile::UI::DialogContainer::Instance().Get<TransferPatientsDialog>();
        if (dialog != nullptr) {
            dialog->Open();
        }
        for (int i = 0; i < 30; ++i) {
            game->Loop().RunFrame();  // opened, rows made, settled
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

    std::filesystem::path data;
    std::unique_ptr<Quelo::GameHarness> game;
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
    if (!TallGame::Running() || game.dialog == nullptr || !game.dialog->IsOpen()) {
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
