// A character's saved process list: any bytes read as a list or fail with a clear error, and a
// list read, written and read again writes the same text.
#include "FuzzPreparation.h"

#include "core/prototypes/Constants.h"
#include "foundation/json/JsonException.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/Processor.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The game reads process lists once its constants stand, on a clock that stands still here so
// the second read meets the same moment as the first.
bool Prepare() {
    Fuzzing::QuietAndStill();
    Fuzzing::RegisterProcesses();
    Fuzzing::UseShippedTables();
    auto& constants = QueloHospitalMobile::Prototype::Constants::Instance();
    constants.EnableInitialisation();
    constants.Initialize();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool prepared = Prepare();
    (void)prepared;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string first;
    {
        Orvane::Modules::Processes::Processor list;
        try {
            list.ReadText(text);
        } catch (const Json::JsonException&) {
            QueloHospitalMobile::Processes::ProcessMediator::Reset();
            return 0;
        }
        first = list.ToText();
    }
    Orvane::Modules::Processes::Processor again;
    again.ReadText(first);  // what the game wrote must read back
    if (again.ToText() != first) {
        __builtin_trap();
    }
    QueloHospitalMobile::Processes::ProcessMediator::Reset();
    return 0;
}
