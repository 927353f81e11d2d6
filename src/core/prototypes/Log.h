/*
 * Declares three free functions that log a message, one for each severity.
 */
#pragma once

#include <string>

namespace QueloHospitalMobile::Prototype {

void LogInfo(const std::string& message);
void LogWarning(const std::string& message);
void LogError(const std::string& message);

}  // namespace QueloHospitalMobile::Prototype
