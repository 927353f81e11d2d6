#pragma once

#include <stdexcept>
#include <string>

namespace Orvane::Modules::SaveLoad {

/// A failure of the save store: an unsupported value type, a value read as the wrong type, or a
/// save text that is not a whole save. Messages name keys by their hash and never hold a value.
class SaveLoadException : public std::runtime_error {
public:
    explicit SaveLoadException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Orvane::Modules::SaveLoad
