// The doctor rows in the running scene "Game" after Play with 500 doctors in the lobby, loaded
// with the game from its save (as a player with 500 doctors starts it, the load reading what
// the interface shows later, the doctors' portraits included): filling
// the waiting doctors' tab (the rows in view and a view's height more are made, the others as
// they scroll in) against making 500 bare copies of the row template, the frames of scrolling
// that list to its end a view's height a frame, and a frame of 500 rows (the list scrolled
// through, so every row is made) whose doctors all train, each training refreshed once (timer,
// bar and skip price), with the heap allocations it makes.

#include "AllocationCounter.h"
#include "BenchGame.h"

#include "characters/Doctor.h"
#include "characters/doctors/DoctorController.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/NPCControllerExtension.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/resources/PrefabResources.h"
#include "dialogs/doctors/DoctorUIItem.h"
#include "dialogs/doctors/DoctorsDialog.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/processes/Training.h"
#include "ui/DialogContainer.h"
#include "ui/VerticalList.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace UI = QueloHospitalMobile::UI;

constexpr int kDoctors = 500;

struct RowsGame {
    RowsGame() {
        // The first run hires the doctors into the lobby and saves them.
        std::vector<int> hired;
        Play();
        auto& characters = NonPlayerCharacter::NPCController::Instance();
        for (int i = 0; i < kDoctors; ++i) {
            auto* doctor = characters.CreateDoctor();
            if (doctor == nullptr) {
                return;
            }
            hired.push_back(doctor->Data()->Identifier());
        }
        NonPlayerCharacter::DoctorController::Instance().Save();
        Frames(1);
        if (auto* store = SaveHandler::Module()) {
            store->WaitForWrites();
        }
        // The run measured starts the game on that save.
        game.Restart();
        Play();
        for (const int id : hired) {
            if (auto* doctor =
                    NonPlayerCharacter::NPCController::Instance().Get<NonPlayerCharacter::Doctor>(
                        id)) {
                records.push_back(
                    std::static_pointer_cast<NonPlayerCharacter::DoctorData>(doctor->Data()));
            }
        }
        dialog = UI::DialogContainer::Instance().Get<UI::DoctorsDialog>();
    }
    /// Loads the game and presses Play as soon as it is offered.
    void Play() {
        game.LoadAndPlay();
        Frames(30);
    }
    void Frames(int count) { game.Frames(count); }
    [[nodiscard]] UI::VerticalList* List() const {
        return dialog != nullptr
                   ? dialog->GetSceneObject().GetComponentInChildren<UI::VerticalList>(true)
                   : nullptr;
    }
    [[nodiscard]] Engine::ScrollRect* Scroll() const {
        auto* list = List();
        return list != nullptr ? list->GetSceneObject().GetComponentInParent<Engine::ScrollRect>()
                               : nullptr;
    }
    /// Rows made and rows the list holds, made or still waiting.
    [[nodiscard]] std::pair<std::size_t, std::size_t> Listed() const {
        const std::size_t made = dialog != nullptr ? dialog->Rows().size() : 0;
        auto* list = List();
        return {made, made + (list != nullptr ? list->WaitingCount() : 0)};
    }

    Engine::FakeClock clock;
    QueloBench::BenchGame game{"doctor-rows"};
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
    std::pair<std::size_t, std::size_t> rows;
    for (auto _ : state) {
        played.dialog->SetActiveTab(DoctorTabTypes::Assign, "", 0);
        state.PauseTiming();
        rows = played.Listed();
        played.Frames(1);  // the last fill's rows go at the end of the frame
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows.first);
    state.counters["listed"] = static_cast<double>(rows.second);
    if (rows.second < kDoctors) {
        state.SkipWithError("the tab does not list 500 rows");
    }
}
BENCHMARK(BM_DoctorRowsFill500)->Unit(benchmark::kMillisecond)->Iterations(10);

// The player scrolls the filled tab down to its end, a view's height a frame (the rows coming
// into view are made in those frames); the time is that of a whole game frame.
void BM_DoctorRowsScrollFrames500(benchmark::State& state) {
    RowsGame played;
    if (played.dialog == nullptr || played.records.size() < kDoctors) {
        state.SkipWithError("not 500 doctors");
        return;
    }
    played.dialog->Open();
    played.Frames(30);
    auto* scroll = played.Scroll();
    auto* list = played.List();
    if (scroll == nullptr || list == nullptr || scroll->Viewport() == nullptr) {
        state.SkipWithError("no scroll view");
        return;
    }
    long long frames = 0;
    std::pair<std::size_t, std::size_t> rows;
    for (auto _ : state) {
        state.PauseTiming();
        played.dialog->SetActiveTab(DoctorTabTypes::Assign, "", 0);
        played.Frames(1);
        const float view = scroll->Viewport()->Size().y;
        const float range = list->Height() - view;
        const float step = range > 0.0f ? view / range : 1.0f;
        state.ResumeTiming();
        for (float y = 1.0f - step; y > -step; y -= step) {
            scroll->SetNormalizedPosition({0.0f, std::max(y, 0.0f)});
            played.Frames(1);
            ++frames;
        }
        state.PauseTiming();
        rows = played.Listed();
        state.ResumeTiming();
    }
    state.counters["frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["rows"] = static_cast<double>(rows.first);
    if (rows.first < kDoctors) {
        state.SkipWithError("scrolled to the end, not every row was made");
    }
}
BENCHMARK(BM_DoctorRowsScrollFrames500)->Unit(benchmark::kMillisecond)->Iterations(5);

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
    // The player has scrolled through the list: every row is made.
    if (auto* scroll = played.Scroll()) {
        scroll->SetNormalizedPosition({0.0f, 0.0f});
    }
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
