#pragma once

#include <stdexcept>
#include <string>

namespace Orvane::Modules::Processes {

/// A failure of the process engine, such as aborting a process that does not run.
class ProcessException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Orvane::Modules::Processes
