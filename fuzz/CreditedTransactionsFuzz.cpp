// The saved list of credited store transactions: any text reads without failing, and what is
// written from it reads back the same.
#include "commerce/purchases/CreditedTransactions.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using QueloHospitalMobile::Payment::CreditedTransactions;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto ids =
        CreditedTransactions::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (CreditedTransactions::Read(CreditedTransactions::Write(ids)) != ids) {
        __builtin_trap();
    }
    return 0;
}
