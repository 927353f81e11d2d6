#pragma once

#include <set>
#include <string>
#include <string_view>

namespace QueloHospitalMobile::Payment {

/// The transactions already credited, saved as one id a line. Reading keeps every non-empty
/// line as it is (any bytes; a damaged text gives the lines it has), so it never fails.
struct CreditedTransactions {
    [[nodiscard]] static std::set<std::string, std::less<>> Read(std::string_view text);
    [[nodiscard]] static std::string Write(const std::set<std::string, std::less<>>& ids);
};

}  // namespace QueloHospitalMobile::Payment
