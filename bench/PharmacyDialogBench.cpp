// The pharmacy's dialog in the running scene "Game" after Play, open on a pharmacy with all six
// slots available and 30 productions queued: the dialog's share of a frame (a frame with it
// open against one with it closed, and the allocations of an open frame), the set-up that
// every stock change runs, and the opening of the inventory with its rows.

#include "AllocationCounter.h"
#include "BenchGame.h"

#include "core/controller/GameController.h"
#include "core/player/Player.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "dialogs/pharmacy/InventoryDialog.h"
#include "dialogs/pharmacy/PharmacyDialog.h"
#include "engine/time/Clock.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/pharmacy/slots/ProductionSlot.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

namespace UI = QueloHospitalMobile::UI;
namespace Prototype = QueloHospitalMobile::Prototype;
using QueloHospitalMobile::Medicine::MedicineData;
using QueloHospitalMobile::Medicine::Medicines;

constexpr int kQueued = 30;

/// The game after Play with a pharmacy whose six slots are available and 30 productions queued.
struct PharmacyGame {
    PharmacyGame() {
        game.LoadAndPlay();
        Frames(60);
        auto* controller = QueloHospitalMobile::Hospital::HospitalController::Instance();
        if (controller == nullptr || controller->Active() == nullptr) {
            return;
        }
        auto& player = QueloHospitalMobile::GameController::Instance()->Player();
        player.SetLevel(40);  // every medicine of the pharmacy unlocked: slots 3 and 4 open
        player.Add(Currencies::SoftCurrency, 1000000);
        player.Add(Currencies::HardCurrency, 1000);
        auto& floor = *controller->Active()->Data()->Levels()[0];
        floor.SetLeft("pharmacy_04");
        pharmacy = floor.Left().get();
        pharmacy->BuildEnd();
        pharmacy->SetBuildFinished();
        Frames(2);
        pharmacy->CheckProductionSlots();
        while (pharmacy->RentProductionSlot()) {
        }
        const auto& prototypes = Prototype::Prototypes::Instance();
        for (int i = 0; i < kQueued; ++i) {
            (void)Medicines::Instance().Stack(std::make_shared<MedicineData>(
                pharmacy->Identifier(),
                prototypes.Get<Prototype::Medicine>(i % 2 == 0 ? "med_general_medical_practice"
                                                               : "med_orthopedics"),
                prototypes.Get<Prototype::MedicineQuality>(std::to_string(i % 2)), 0));
        }
        for (auto* room : controller->Active()->Rooms()) {
            if (room != nullptr && room->Data().get() == pharmacy) {
                view = room;
            }
        }
        dialog = UI::DialogContainer::Instance().Get<PharmacyDialog>();
        inventory = UI::DialogContainer::Instance().Get<UI::InventoryDialog>();
    }
    [[nodiscard]] bool Ready() const {
        return view != nullptr && dialog != nullptr && inventory != nullptr &&
               pharmacy->ProductionSlotsAvailable() == 6 &&
               static_cast<int>(
                   Medicines::Instance().GetInProductionByRoom(pharmacy->Identifier()).size()) ==
                   kQueued;
    }
    void Frames(int count) { game.Frames(count); }
    void OpenDialog() {
        QueloHospitalMobile::Hospital::HospitalRoom::OpenPharmacyDialog(*view);
        Frames(30);
    }
    /// The mean time of `frames` frames in milliseconds.
    double TimeFrames(int frames) {
        const auto start = std::chrono::steady_clock::now();
        Frames(frames);
        const std::chrono::duration<double, std::milli> spent =
            std::chrono::steady_clock::now() - start;
        return spent.count() / frames;
    }

    Engine::FakeClock clock;
    QueloBench::BenchGame game{"pharmacy-dialog"};
    QueloHospitalMobile::Hospital::Data::HospitalDataRoom* pharmacy = nullptr;
    QueloHospitalMobile::Hospital::HospitalRoom* view = nullptr;
    PharmacyDialog* dialog = nullptr;
    UI::InventoryDialog* inventory = nullptr;
};

void BM_PharmacyDialogFrame(benchmark::State& state) {
    PharmacyGame played;
    if (!played.Ready()) {
        state.SkipWithError("no pharmacy with six slots and 30 productions");
        return;
    }
    // Closed and open frames taken in turns, so that the game's own work drifts alike in both.
    double closed = 0.0;
    double open = 0.0;
    long long allocations = 0;
    long long closedAllocations = 0;
    long long openFrames = 0;
    played.OpenDialog();
    for (auto _ : state) {
        played.dialog->Close();
        played.Frames(20);
        closed += played.TimeFrames(60);
        const long long closedBefore = QueloBench::AllocationCount();
        played.Frames(60);
        closedAllocations += QueloBench::AllocationCount() - closedBefore;
        played.OpenDialog();
        open += played.TimeFrames(60);
        const long long before = QueloBench::AllocationCount();
        played.Frames(60);
        allocations += QueloBench::AllocationCount() - before;
        openFrames += 60;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["closed_ms"] = closed / runs;
    state.counters["open_ms"] = open / runs;
    state.counters["dialog_ms"] = (open - closed) / runs;
    // The whole game frame's: the characters and the tower allocate in it too.
    state.counters["allocs/open_frame"] =
        static_cast<double>(allocations) / static_cast<double>(openFrames);
    state.counters["allocs/closed_frame"] =
        static_cast<double>(closedAllocations) / static_cast<double>(openFrames);
}
BENCHMARK(BM_PharmacyDialogFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PharmacyDialogStockChangeSetup(benchmark::State& state) {
    PharmacyGame played;
    if (!played.Ready()) {
        state.SkipWithError("no pharmacy with six slots and 30 productions");
        return;
    }
    played.OpenDialog();
    for (auto _ : state) {
        // What every stock change runs: the dialog's set-up and each slot's refresh.
        Medicines::Instance().HasChanged.Raise();
    }
    if (!played.dialog->IsSetup()) {
        state.SkipWithError("the set-up did not complete within the call");
    }
}
BENCHMARK(BM_PharmacyDialogStockChangeSetup)->Unit(benchmark::kMicrosecond);

void BM_InventoryOpen(benchmark::State& state) {
    PharmacyGame played;
    if (!played.Ready()) {
        state.SkipWithError("no pharmacy with six slots and 30 productions");
        return;
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        // Opening builds every row with its three medicine widgets.
        played.inventory->Open();
        state.PauseTiming();
        rows = played.inventory->Rows().size();
        played.inventory->Close();
        played.Frames(20);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_InventoryOpen)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
