// The saved doctor list "Doctors": any text loads as the registry's doctors or is kept aside
// with the registry empty, never a crash; a loaded list writes back what reads again the same.
#include "characters/doctors/DoctorController.h"
#include "characters/doctors/DoctorData.h"
#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Prototypes.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "engine/time/Clock.h"
#include "hospital/processes/GameTime.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/ProcessTypes.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

bool Prepare() {
    Engine::Log::SetStderrEnabled(false);
    static Engine::FakeClock clock;
    Orvane::Modules::Processes::GameTime::SetControllerForTests(true);
    QueloHospitalMobile::Processes::RegisterProcessTypes();
    ::ConfigAssetResources::Instance().SetSources(
        {{}, [](const std::string& path) -> std::optional<std::string> {
             std::ifstream in(std::string(QH_RESOURCES_DIR) + "/" + path + ".json");
             if (!in) {
                 return std::nullopt;
             }
             std::stringstream text;
             text << in.rdbuf();
             return text.str();
         }});
    QueloHospitalMobile::Prototype::Prototypes::Instance().Initialize();
    QueloHospitalMobile::Prototype::Constants::Instance().Initialize();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool prepared = Prepare();
    (void)prepared;
    using NonPlayerCharacter::DoctorController;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto& registry = DoctorController::Instance();
    registry.LoadText(text);
    const std::string first = registry.ToText();
    registry.LoadText(first);
    if (registry.ToText() != first) {
        __builtin_trap();
    }
    registry.Clear();
    NonPlayerCharacter::NPCData::ResetIdentifiers();
    QueloHospitalMobile::Processes::ProcessMediator::Reset();
    return 0;
}
