// A saved character record (patient, nurse or doctor, as the tower and "Doctors" hold them): any
// text reads as the record or fails with a clear error, and a record read, written and read
// again writes the same text. The first byte picks the kind.
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Prototypes.h"
#include "engine/json/JsonException.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "foundation/json/JsonException.h"
#include "hospital/processes/GameTime.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/ProcessTypes.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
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

std::unique_ptr<NonPlayerCharacter::NPCData> Make(std::uint8_t kind) {
    switch (kind % 3) {
        case 0:
            return std::make_unique<NonPlayerCharacter::PatientData>();
        case 1:
            return std::make_unique<NonPlayerCharacter::NurseData>();
        default:
            return std::make_unique<NonPlayerCharacter::DoctorData>();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool prepared = Prepare();
    (void)prepared;
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string first;
    {
        auto record = Make(data[0]);
        try {
            record->FromText(text);
        } catch (const Engine::JsonException&) {
            QueloHospitalMobile::Processes::ProcessMediator::Reset();
            return 0;
        } catch (const Json::JsonException&) {
            QueloHospitalMobile::Processes::ProcessMediator::Reset();
            return 0;
        }
        first = record->ToText();
    }
    auto again = Make(data[0]);
    again->FromText(first);  // what the game wrote must read back
    if (again->ToText() != first) {
        __builtin_trap();
    }
    NonPlayerCharacter::NPCData::ResetIdentifiers();
    QueloHospitalMobile::Processes::ProcessMediator::Reset();
    return 0;
}
