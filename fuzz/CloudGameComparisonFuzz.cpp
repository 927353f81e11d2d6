// The cloud's saved game at start: any bytes end in the question or in going on to the game,
// exactly once, never in a crash.
#include "engine/log/Log.h"
#include "foundation/modules/SaveLoad/GooglePlayCloudSaveController.h"
#include "platform/RecordingCloudSave.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    Platform::RecordingCloudSave cloud;
    cloud.data["savegame"] = std::vector<std::uint8_t>(data, data + size);
    int endings = 0;
    auto& controller = GooglePlayCloudSaveController::Instance();
    GooglePlayCloudSaveController::Setup setup;
    setup.service = &cloud;
    setup.continueToGame = [&endings] { ++endings; };
    setup.showDialog = [&endings](const CloudPlayer&, const CloudPlayer&) { ++endings; };
    controller.Configure(std::move(setup));
    controller.LoadFromCloud();
    for (int step = 0; step < 3; ++step) {
        cloud.Poll();
    }
    controller.Configure({});
    if (endings != 1) {
        std::abort();
    }
    return 0;
}
