#pragma once

#include <stdexcept>

namespace Json {

/// Failure of the type-tagged JSON: a missing object, an unknown or unexpected type name, or a
/// content text that does not read as its type.
class JsonException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Json
