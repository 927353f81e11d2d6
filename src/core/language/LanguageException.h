#pragma once

#include <stdexcept>
#include <string>

namespace QueloHospitalMobile::Language {

/// Failures of the translation classes.
class LanguageException : public std::runtime_error {
public:
    explicit LanguageException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace QueloHospitalMobile::Language
