#pragma once

#include <stdexcept>

namespace Orvane::Modules::FileRequest {

/// Failure of the text-resource requests, with the message the caller sees.
class FileRequestException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Orvane::Modules::FileRequest
