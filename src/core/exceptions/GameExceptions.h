/*
 * Declares exception types that derive directly from std::runtime_error and add no data, so the
 * type alone tells a handler which area failed. They are siblings: a catch for one lets the others
 * pass, while a catch for std::runtime_error takes them all. Two sit in the game's own namespace
 * and the rest in the nested Exception namespace, next to the types of the included header.
 */
#pragma once

#include "core/exceptions/PrototypesException.h"

#include <stdexcept>
#include <string>

// The game's failure classes, one per area. Each carries the message it was made with; only
// DialogException (core/language/DialogException.h) translates its message.

namespace QueloHospitalMobile {

class CoreException : public std::runtime_error {
public:
    // The base class keeps its own copy of the text, so a temporary string may be passed; what()
    // returns it. Being explicit, the constructor does not let a plain string turn into an
    // exception unnoticed.
    explicit CoreException(const std::string& message) : std::runtime_error(message) {}
};

class EncryptionException : public std::runtime_error {
public:
    explicit EncryptionException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace QueloHospitalMobile

namespace QueloHospitalMobile::Exception {

class CheatException : public std::runtime_error {
public:
    explicit CheatException(const std::string& message) : std::runtime_error(message) {}
};

class GeneralErrorException : public std::runtime_error {
public:
    explicit GeneralErrorException(const std::string& message) : std::runtime_error(message) {}
};

class HospitalException : public std::runtime_error {
public:
    explicit HospitalException(const std::string& message) : std::runtime_error(message) {}
};

class InitialisationException : public std::runtime_error {
public:
    explicit InitialisationException(const std::string& message) : std::runtime_error(message) {}
};

class NPCException : public std::runtime_error {
public:
    explicit NPCException(const std::string& message) : std::runtime_error(message) {}
};

class RoomPrefabException : public std::runtime_error {
public:
    explicit RoomPrefabException(const std::string& message) : std::runtime_error(message) {}
};

class UIException : public std::runtime_error {
public:
    explicit UIException(const std::string& message) : std::runtime_error(message) {}
};

// Where a handler also catches std::runtime_error, the clause for this type must come first, or it
// is never reached.
class UpdateFailedException : public std::runtime_error {
public:
    explicit UpdateFailedException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace QueloHospitalMobile::Exception
