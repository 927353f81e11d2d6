// The checksum registry read from its JSON text, as the protected data containers hand it over.
#include "foundation/modules/Checksum/ChecksumCheckerModule.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Orvane::Modules::ChecksumChecker::ChecksumCheckerModule;
    ChecksumCheckerModule module;
    try {
        module.InitializeFromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const ChecksumCheckerModule::ChecksumCheckerException&) {
        return 0;
    }
    // What was read writes and reads back to the same registry.
    const auto json = module.JsonRepresentation();
    ChecksumCheckerModule again;
    again.InitializeFromJson(json);
    if (again.JsonRepresentation() != json) {
        __builtin_trap();
    }
    return 0;
}
