#pragma once

#include <stdexcept>

/// Failure of the walking-path data and paths.
class AnimationException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
