// The doctor rows in the running scene "Game" after Play with 500 doctors in the lobby: filling
// the waiting doctors' tab (one row each, made from the row template) against making the same
// number of bare template copies, and a frame of 500 rows whose doctors all train, each
// training refreshed once (timer, bar and skip price), with the heap allocations it makes.

#include "AllocationCounter.h"

#include "app/GameHarness.h"
#include "characters/Doctor.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/NPCControllerExtension.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/resources/PrefabResources.h"
#include "dialogs/doctors/DoctorUIItem.h"
#include "dialogs/doctors/DoctorsDialog.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/time/Clock.h"
#include "hospital/processes/Training.h"
#include "ui/DialogContainer.h"
#include "ui/StartScreen.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace UI = QueloHospitalMobile::UI;

constexpr int kDoctors = 500;

struct RowsGame {
    RowsGame()
        : data(std::filesystem::temp_directory_path() /
               ("quelo-rows-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        game = std::make_unique<Quelo::GameHarness>(
            Quelo::GameHarness::Folders{data, data / "settings.json", {}});
        game->StartHeadless();
        game->LoadScene("Game");
        for (int i = 0; i < 600; ++i) {
            game->Loop().RunFrame();
            auto* screen = UI::StartScreen::Instance();
            if (screen != nullptr && screen->PlayEnabled()) {
                screen->OnPlay();
                break;
            }
        }
        Frames(30);
        auto& characters = NonPlayerCharacter::NPCController::Instance();
        for (int i = 0; i < kDoctors; ++i) {
            auto* doctor = characters.CreateDoctor();
            if (doctor == nullptr) {
                return;
            }
            records.push_back(
                std::static_pointer_cast<NonPlayerCharacter::DoctorData>(doctor->Data()));
        }
        dialog = UI::DialogContainer::Instance().Get<UI::DoctorsDialog>();
    }
    ~RowsGame() {
        game.reset();
        std::filesystem::remove_all(data);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            game->Loop().RunFrame();
        }
    }

    Engine::FakeClock clock;
    std::filesystem::path data;
    std::unique_ptr<Quelo::GameHarness> game;
    std::vector<std::shared_ptr<NonPlayerCharacter::DoctorData>> records;
    UI::DoctorsDialog* dialog = nullptr;
};

void BM_DoctorRowsFill500(benchmark::State& state) {
    RowsGame played;
    if (played.dialog == nullptr || played.records.size() < kDoctors) {
        state.SkipWithError("not 500 doctors");
        return;
    }
    played.dialog->Open();
    played.Frames(30);
    std::size_t rows = 0;
    for (auto _ : state) {
        played.dialog->SetActiveTab(DoctorTabTypes::Assign, "", 0);
        state.PauseTiming();
        rows = played.dialog->Rows().size();
        played.Frames(1);  // the last fill's rows go at the end of the frame
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_DoctorRowsFill500)->Unit(benchmark::kMillisecond)->Iterations(10);

// What the fill costs without the rows' own work: 500 copies of the row template.
void BM_DoctorRowTemplateCopies500(benchmark::State& state) {
    RowsGame played;
    const auto prefab = PrefabResources::Instance().Get(UI::DoctorUIItem::kTemplate);
    auto& parent = Engine::SceneObject::Create("copies");
    for (auto _ : state) {
        for (int i = 0; i < kDoctors; ++i) {
            (void)Engine::Instantiate(prefab, &parent);
        }
        state.PauseTiming();
        for (std::size_t i = parent.GetTransform().ChildCount(); i > 0; --i) {
            Engine::Destroy(&parent.GetTransform().GetChild(i - 1).GetSceneObject());
        }
        played.Frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DoctorRowTemplateCopies500)->Unit(benchmark::kMillisecond)->Iterations(10);

// 500 rows on the training tab, every doctor training: one refresh of each training a frame.
void BM_DoctorRowsTrainingFrame500(benchmark::State& state) {
    RowsGame played;
    if (played.dialog == nullptr || played.records.size() < kDoctors) {
        state.SkipWithError("not 500 doctors");
        return;
    }
    std::vector<std::shared_ptr<QueloHospitalMobile::Processes::Training>> trainings;
    for (const auto& record : played.records) {
        auto training = std::make_shared<QueloHospitalMobile::Processes::Training>(
            36000, Engine::Clock::UtcNow());
        record->Processor().AddProcess(training);
        training->Start();
        trainings.push_back(std::move(training));
    }
    // The training tab opens at level 7 once its tutorial is out of the way.
    QueloHospitalMobile::Game::Current()->Player().ForceLevelUpTo(8);
    Engine::Prefs::SetInt("TutorialsEnabled", 0);
    played.Frames(2);
    QueloHospitalMobile::UI::DialogContainer::Instance().CloseAll();
    played.Frames(30);
    played.dialog->Open();
    played.dialog->SetActiveTab(DoctorTabTypes::Training, "", 0);
    played.Frames(30);
    for (auto& training : trainings) {
        training->Refresh();
    }
    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        played.clock.Advance(std::chrono::milliseconds{33});
        const long long before = QueloBench::AllocationCount();
        for (auto& training : trainings) {
            training->Refresh();
        }
        allocations += QueloBench::AllocationCount() - before;
        ++frames;
    }
    state.counters["rows"] = static_cast<double>(played.dialog->Rows().size());
    if (played.dialog->Rows().size() < kDoctors) {
        state.SkipWithError("the training tab does not list 500 rows");
    }
    state.counters["allocations/frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_DoctorRowsTrainingFrame500)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
