#pragma once

#include <stdexcept>

namespace Engine {

/// A file could not be read or written; the message names the file and the system's reason.
class FileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
