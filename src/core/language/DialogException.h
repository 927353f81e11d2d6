#pragma once

#include "core/language/LanguageLoader.h"

#include <stdexcept>
#include <string_view>

namespace QueloHospitalMobile::Exception {

/// A failure the player is told about: its message is the translation of the key it is made
/// with, in the current language.
class DialogException : public std::runtime_error {
public:
    explicit DialogException(std::string_view key)
        : std::runtime_error(Language::LanguageLoader::Instance().GetTranslation(key)) {}
};

}  // namespace QueloHospitalMobile::Exception
