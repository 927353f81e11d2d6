// The saved sales "Sales": any text reads or is refused with the state untouched, never a crash;
// what a read state writes reads back to the same text.
#include "commerce/sales/SaleController.h"
#include "engine/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    auto& sales = QueloHospitalMobile::Offers::SaleController::Instance();
    const std::string before = sales.ToJsonText();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!sales.ReadText(text)) {
        if (sales.ToJsonText() != before) {
            __builtin_trap();
        }
        return 0;
    }
    const std::string first = sales.ToJsonText();
    if (!sales.ReadText(first) || sales.ToJsonText() != first) {
        __builtin_trap();
    }
    return 0;
}
