#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

/// Malformed JSON text, or a member whose JSON type does not fit its field. The message says
/// where (source name or member path) and what was wrong.
class JsonException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
