#pragma once

// What the fuzz targets over saved records prepare once before their first input: a quiet log
// and a clock that stands still, the process types their timers read, and the static data read
// from the shipped tables. Each piece is only compiled into the targets that call it.
#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Prototypes.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "hospital/processes/GameTime.h"
#include "hospital/processes/ProcessTypes.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace Fuzzing {

/// No log on the standard error, and a clock that stands still, so that a text read twice meets
/// the same moment both times.
inline void QuietAndStill() {
    Engine::Log::SetStderrEnabled(false);
    static Engine::FakeClock clock;
}

/// The processes' time in its test form and every process type registered.
inline void RegisterProcesses() {
    Orvane::Modules::Processes::GameTime::SetControllerForTests(true);
    QueloHospitalMobile::Processes::RegisterProcessTypes();
}

/// The static data's tables read from the game's resources folder (QH_RESOURCES_DIR).
inline void UseShippedTables() {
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
}

/// The static data and its constants, read from the shipped tables.
inline void ReadStaticData() {
    UseShippedTables();
    QueloHospitalMobile::Prototype::Prototypes::Instance().Initialize();
    QueloHospitalMobile::Prototype::Constants::Instance().Initialize();
}

}  // namespace Fuzzing
