// The engine alone: hiding and showing many small interface trees at once, as a mode of the game
// that shows one widget over every room and hides another. 300 trees of 6 objects (1,800
// objects, 2,400 enable or disable hooks a walk), each a rectangle with a picture or a component
// that listens to its enabling. The caches are emptied before each measured pair of walks: a
// real walk comes after a frame that read other memory.
//
// Arg 0: the trees are copies of a template (placed together as they are built).
// Arg 1: the same trees made object by object in a row.
// Arg 2: the same, with other heap blocks made between the objects (a game making its objects
//        over many frames among its other work).

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectMemory.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Engine;
using Json = nlohmann::ordered_json;

constexpr int kTrees = 300;

class Marker : public Component {
public:
    static inline long long changes = 0;

protected:
    void OnEnable() override { ++changes; }
    void OnDisable() override { ++changes; }
};

constexpr std::string_view kWidget = R"({
    "name": "panel_Widget",
    "components": [{"type": "RectTransform"}, {"type": "Marker"}],
    "children": [
        {"name": "img_Face", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "img_Frame", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "panel_Price", "components": [{"type": "RectTransform"}, {"type": "Marker"}],
         "children": [
            {"name": "img_Coin", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
            {"name": "img_Amount", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})";

// The template's tree, made object by object; `spread` makes other heap blocks in between.
SceneObject& MakeByHand(SceneObject& parent, std::vector<std::unique_ptr<char[]>>* spread) {
    const auto make = [spread](std::string name, SceneObject* under, bool marker) -> SceneObject& {
        if (spread != nullptr) {
            spread->push_back(std::make_unique<char[]>(320));
        }
        SceneObject& o = SceneObject::Create(std::move(name), under);
        o.AddComponent<RectTransform>();
        if (marker) {
            o.AddComponent<Marker>();
        } else {
            o.AddComponent<Image>();
        }
        return o;
    };
    SceneObject& widget = make("panel_Widget", &parent, true);
    make("img_Face", &widget, false);
    make("img_Frame", &widget, false);
    SceneObject& price = make("panel_Price", &widget, true);
    make("img_Coin", &price, false);
    make("img_Amount", &price, false);
    return widget;
}

void EmptyCaches(std::vector<char>& other) {
    for (std::size_t i = 0; i < other.size(); i += 64) {
        other[i] = static_cast<char>(other[i] + 1);
    }
    benchmark::DoNotOptimize(other.data());
}

void BM_HideAndShowTrees(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    const auto widget = std::make_shared<const Json>(Json::parse(kWidget));
    SceneManager scenes([widget](std::string_view path) -> std::shared_ptr<const Json> {
        return path == "Prefabs/panel_Widget" ? widget : nullptr;
    });
    RegisterUiComponents();
    ComponentRegistry::Instance().Register<Marker>("Marker");

    SceneObject& canvas = SceneObject::Create("canvas_Rooms");
    canvas.AddComponent<RectTransform>();
    const Template source = scenes.LoadTemplate("Prefabs/panel_Widget");
    std::vector<std::unique_ptr<char[]>> spread;
    std::vector<SceneObject*> trees;
    for (int i = 0; i < kTrees; ++i) {
        switch (state.range(0)) {
            case 0:
                trees.push_back(&scenes.Instantiate(source, &canvas));
                break;
            case 1:
                trees.push_back(&MakeByHand(canvas, nullptr));
                break;
            default:
                trees.push_back(&MakeByHand(canvas, &spread));
                break;
        }
    }
    std::vector<char> other(32u << 20);
    const long long before = Marker::changes;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyCaches(other);
        state.ResumeTiming();
        SceneObject::SetActive(trees, false);
        SceneObject::SetActive(trees, true);
    }
    // 600 a walk: every tree's two listeners, so the walks did change every tree.
    state.counters["listener_hooks/walk"] =
        static_cast<double>(Marker::changes - before) / static_cast<double>(2 * state.iterations());
    state.counters["placed"] = static_cast<double>(ObjectMemory::IsPlaced(trees.front()));
}
BENCHMARK(BM_HideAndShowTrees)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
