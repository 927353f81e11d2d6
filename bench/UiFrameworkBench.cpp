// The interface framework's costs: rows added to a list in one frame, and a frame of the
// interface at rest (hidden dialogs, tab bars, scroll-bar fades and replaying sparks).
#include "AllocationCounter.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "ui/Dialog.h"
#include "ui/EffectFactory.h"
#include "ui/ScrollbarFade.h"
#include "ui/TabBar.h"
#include "ui/VerticalList.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using Engine::SceneObject;

// A fixed simulated step: however long a frame really takes, the next one advances the interface
// by the same amount, so runs of different speed do the same work.
constexpr double kFrameSeconds = 1.0 / 30.0;

class Row final : public QueloHospitalMobile::UI::UIItem {};
// The empty override leaves the base dialog's own cost as the thing measured.
class PlainDialog final : public QueloHospitalMobile::UI::Dialog {
protected:
    void InitializeCustom() override {}
};

// "ms_per_iteration" is the time of one iteration; "allocs_per_iteration" is held to 0 at rest.
void Report(benchmark::State& state, long long allocationsBefore) {
    // Valid only after the benchmark loop has ended, when iterations() holds the full count. The
    // result is an average: one stray allocation in 1000 iterations shows as 0.001, not 0.
    state.counters["allocs_per_iteration"] =
        static_cast<double>(QueloBench::AllocationCount() - allocationsBefore) /
        static_cast<double>(state.iterations());
}

// The scene manager is a member, so it is constructed before the constructor body creates the
// canvas. Each benchmark function makes its own World, and the library may call such a function
// several times while it settles the iteration count.
struct World {
    World() {
        Engine::Screen::SetSize(1080, 1920);
        canvas = &SceneObject::Create("UI");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
    }
    // A null parent means the canvas. The RectTransform is added here, so callers may fetch it but
    // need not add one.
    SceneObject& Panel(const std::string& name, SceneObject* parent, Engine::Vector2 size) {
        SceneObject& o = SceneObject::Create(name, parent != nullptr ? parent : canvas);
        o.AddComponent<Engine::RectTransform>().SetSizeDelta(size);
        return o;
    }
    // Time and input are advanced before the scene phases, so updates, routines and late updates
    // all see the values of this frame.
    void Frame() {
        time += kFrameSeconds;
        Engine::Time::BeginFrame(static_cast<float>(kFrameSeconds),
                                 static_cast<float>(kFrameSeconds));
        Engine::Input::State().NewFrame();
        scenes.BeginFrame(time, time);
        scenes.RunUpdates();
        scenes.RunRoutines();
        scenes.RunLateUpdates();
        scenes.RunEndOfFrame();
        scenes.EndFrame();
    }
    Engine::SceneManager scenes;
    SceneObject* canvas = nullptr;
    double time = 0.0;
};

// 200 rows of 100 made and added to a list in one frame, the list laid out after each.
void BM_VerticalListAdd200Rows(benchmark::State& state) {
    World world;
    SceneObject& listObject = world.Panel("list", nullptr, {900, 0});
    auto& list = listObject.AddComponent<QueloHospitalMobile::UI::VerticalList>();
    std::vector<Row*> rows;
    rows.reserve(200);
    for (auto _ : state) {
        state.PauseTiming();
        // Drops only the pointers; the reserved capacity of 200 stays.
        rows.clear();
        for (int i = 0; i < 200; ++i) {
            rows.push_back(&world.Panel("row", nullptr, {900, 100}).AddComponent<Row>());
        }
        // Only the adds are timed. Making the rows, clearing the list and the frame after it fall
        // in the paused stretches.
        state.ResumeTiming();
        for (Row* row : rows) {
            list.Add(*row);
        }
        state.PauseTiming();
        list.Clear();
        world.Frame();
        state.ResumeTiming();
    }
}
// The reported time covers all 200 adds: 2 ms would mean 0.01 ms a row.
BENCHMARK(BM_VerticalListAdd200Rows)->Unit(benchmark::kMillisecond);

// A frame of the interface at rest: 40 hidden dialogs, 4 tab bars of 3 tabs, 3 scroll views with
// their fades, 20 replaying sparks.
void BM_InterfaceAtRest(benchmark::State& state) {
    World world;
    for (int i = 0; i < 40; ++i) {
        SceneObject& d = world.Panel("dialog_" + std::to_string(i), nullptr, {1080, 1920});
        // The dialog stays inactive until its window child and component are in place, so it is
        // activated complete. The tab bars and scroll views below are built in the same order.
        d.SetActive(false);
        world.Panel("panel_Window", &d, {800, 600});
        d.AddComponent<PlainDialog>();
        d.SetActive(true);
    }
    for (int b = 0; b < 4; ++b) {
        SceneObject& bar = world.Panel("panel_Tabs", nullptr, {900, 100});
        bar.SetActive(false);
        for (int t = 0; t < 3; ++t) {
            // Three tabs of 300 add up to the bar's width of 900.
            SceneObject& tab = world.Panel("btn_Tab", &bar, {300, 100});
            tab.AddComponent<Engine::Image>();
            tab.AddComponent<Engine::Button>();
            tab.AddComponent<QueloHospitalMobile::UI::Tab>();
        }
        bar.AddComponent<QueloHospitalMobile::UI::TabBar>();
        bar.SetActive(true);
    }
    for (int f = 0; f < 3; ++f) {
        SceneObject& view = world.Panel("panel_Scroll", nullptr, {900, 900});
        view.SetActive(false);
        auto& scroll = view.AddComponent<Engine::ScrollRect>();
        SceneObject& barObject = world.Panel("scrollbar_Vertical", &view, {20, 900});
        auto& bar = barObject.AddComponent<Engine::Scrollbar>();
        barObject.AddComponent<Engine::CanvasGroup>();
        // The scrollbar is linked before the fade component is added and the view activated.
        scroll.SetVerticalScrollbar(&bar);
        world.Panel("img_BlendTop", &view, {900, 20}).AddComponent<Engine::CanvasGroup>();
        world.Panel("img_BlendBottom", &view, {900, 20}).AddComponent<Engine::CanvasGroup>();
        view.AddComponent<QueloHospitalMobile::UI::ScrollbarFade>();
        view.SetActive(true);
    }
    SceneObject& area = world.Panel("panel_Effect", nullptr, {600, 100});
    auto* rect = area.GetComponent<Engine::RectTransform>();
    for (int s = 0; s < 20; ++s) {
        (void)QueloHospitalMobile::UI::Spark::Create(rect, true, {1, 1, 1});
    }
    // 60 frames are 2 simulated seconds. They run before the allocation count is read, so building
    // the interface and its first frames do not count.
    for (int warm = 0; warm < 60; ++warm) {
        world.Frame();
    }
    const long long before = QueloBench::AllocationCount();
    for (auto _ : state) {
        world.Frame();
    }
    Report(state, before);
}
// One iteration is one frame, so the time compares directly with the 33.3 ms that a frame lasts at
// 30 a second.
BENCHMARK(BM_InterfaceAtRest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
