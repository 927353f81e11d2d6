// The saved tower ("Hospital - 0"): any text reads into a fresh tower or fails with the tower's
// error naming its JSON path, and a tower read, written and read again writes the same text.
#include "FuzzPreparation.h"

#include "characters/NPCRecords.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataException.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/processes/ProcessMediator.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace QueloHospitalMobile::Hospital::Data;

bool Prepare() {
    Fuzzing::QuietAndStill();
    Fuzzing::RegisterProcesses();
    RegisterTowerTypes();
    Fuzzing::ReadStaticData();
    return true;
}

void Forget() {
    NonPlayerCharacter::NPCData::ResetIdentifiers();
    NonPlayerCharacter::NPCHolderData::ResetIdentifiers();
    HospitalDataRoom::ResetIdentifiers();
    QueloHospitalMobile::Processes::ProcessMediator::Reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool prepared = Prepare();
    (void)prepared;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string first;
    try {
        first = HospitalData::FromText(text)->ToText();
    } catch (const HospitalDataException&) {
        Forget();
        return 0;
    }
    // What the game wrote must read back, and write the same text again.
    if (HospitalData::FromText(first)->ToText() != first) {
        __builtin_trap();
    }
    Forget();
    return 0;
}
