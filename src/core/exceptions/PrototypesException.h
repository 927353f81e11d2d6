#pragma once

#include <stdexcept>
#include <string>

namespace QueloHospitalMobile::Exception {

/// Failures of the static-data records and their queries.
class PrototypesException : public std::runtime_error {
public:
    explicit PrototypesException(const std::string& message) : std::runtime_error(message) {}
};

/// A room type asked for by an index that names none.
class RoomEntryException : public std::runtime_error {
public:
    explicit RoomEntryException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace QueloHospitalMobile::Exception
