// Reads arbitrary text as a scene file and, when it is JSON, builds and loads it: a bad file must
// end in a SceneDataError (or a JSON parse error), never a crash, and a good one must load.

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneDataError.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

class Sample : public Engine::Component {
public:
    float speed = 0.0f;
    int count = 0;
    bool flag = false;
    std::string label;
    std::vector<int> steps;
};

void RegisterOnce() {
    static const bool registered = [] {
        Engine::ComponentRegistry::Instance()
            .Register<Sample>("Sample")
            .Field("speed", &Sample::speed)
            .Field("count", &Sample::count)
            .Field("flag", &Sample::flag)
            .Field("label", &Sample::label)
            .Field("steps", &Sample::steps);
        Engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)registered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RegisterOnce();
    std::shared_ptr<const Json> file;
    try {
        file = std::make_shared<const Json>(
            Json::parse(std::string_view(reinterpret_cast<const char*>(data), size)));
    } catch (const Json::exception&) {
        return 0;
    }
    Engine::SceneManager scenes([&file](std::string_view path) -> std::shared_ptr<const Json> {
        return path == "Scenes/Fuzz" ? file : nullptr;
    });
    try {
        scenes.LoadScene("Fuzz");
    } catch (const Engine::SceneDataError&) {
        return 0;
    }
    // Loaded: run a frame and tear it all down with its hooks.
    scenes.BeginFrame(0.1, 0.1);
    scenes.RunUpdates();
    scenes.EndFrame();
    return 0;
}
