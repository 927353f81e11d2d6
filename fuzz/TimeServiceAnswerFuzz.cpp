// The time service's answer: any bytes must read as a time stamp or fail with a clear error.
#include "core/connection/TimeStamp.h"
#include "engine/json/JsonException.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto stamp = QueloHospitalMobile::Core::TimeStamp::FromJson(text);
        (void)stamp.DateTime();
    } catch (const Engine::JsonException&) {
    } catch (const QueloHospitalMobile::Core::TimeStamp::InvalidTimeStamp&) {
    }
    return 0;
}
