#pragma once

#include <chrono>

namespace QueloHospitalMobile::Prototype {

/// The current UTC time for the static records.
[[nodiscard]] std::chrono::sys_seconds UtcNow();

}  // namespace QueloHospitalMobile::Prototype
