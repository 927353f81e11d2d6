// A saved character record (patient, nurse or doctor, as the tower and "Doctors" hold them): any
// text reads as the record or fails with a clear error, and a record read, written and read
// again writes the same text. The first byte picks the kind.
#include "FuzzPreparation.h"

#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "engine/json/JsonException.h"
#include "foundation/json/JsonException.h"
#include "hospital/processes/ProcessMediator.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

bool Prepare() {
    Fuzzing::QuietAndStill();
    Fuzzing::RegisterProcesses();
    Fuzzing::ReadStaticData();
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
