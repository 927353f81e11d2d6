#pragma once

#include <stdexcept>
#include <string>

namespace QueloHospitalMobile::Hospital::Data {

/// The failure kind of the tower data: a misplaced room, or a saved tower that cannot be read
/// (the message then names the JSON path of the first failure).
class HospitalDataException : public std::runtime_error {
public:
    explicit HospitalDataException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace QueloHospitalMobile::Hospital::Data
