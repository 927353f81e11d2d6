// The saved medicine stock: any bytes must read as a stock of whole, non-negative amounts that
// can be counted together, or fail with a clear error.
#include "engine/json/JsonException.h"
#include "hospital/Medicines.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto stock = QueloHospitalMobile::Medicine::Medicines::ReadRecord(text);
        std::int64_t total = 0;
        for (const auto& [key, amount] : stock) {
            if (amount < 0) {
                __builtin_trap();
            }
            total += amount;
        }
        if (total > std::numeric_limits<int>::max()) {
            __builtin_trap();
        }
    } catch (const Engine::JsonException&) {
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
