/*
 * Writes log messages to std::clog, one per line; warnings and errors carry a text prefix, plain
 * information carries none.
 */
#include "core/prototypes/Log.h"

#include <iostream>

namespace QueloHospitalMobile::Prototype {

void LogInfo(const std::string& message) { std::clog << message << '\n'; }
void LogWarning(const std::string& message) { std::clog << "warning: " << message << '\n'; }
void LogError(const std::string& message) { std::clog << "error: " << message << '\n'; }

}  // namespace QueloHospitalMobile::Prototype
