/*
 * Reads the system clock and rounds down to whole seconds.
 */
#include "core/prototypes/UtcNow.h"

namespace QueloHospitalMobile::Prototype {

std::chrono::sys_seconds UtcNow() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

}  // namespace QueloHospitalMobile::Prototype
