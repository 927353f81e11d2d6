// The saved doctor list "Doctors": any text loads as the registry's doctors or is kept aside
// with the registry empty, never a crash; a loaded list writes back what reads again the same.
#include "FuzzPreparation.h"

#include "characters/doctors/DoctorController.h"
#include "characters/doctors/DoctorData.h"
#include "engine/reset/ResetList.h"
#include "hospital/processes/ProcessMediator.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool Prepare() {
    Fuzzing::QuietAndStill();
    Fuzzing::RegisterProcesses();
    Fuzzing::ReadStaticData();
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
