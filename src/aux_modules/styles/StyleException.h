#pragma once

#include <stdexcept>
#include <string>

namespace Orvane::Modules::Styles {

/// A style sheet or a style value that cannot be used; the message says which and why.
class StyleException : public std::runtime_error {
public:
    explicit StyleException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Orvane::Modules::Styles
