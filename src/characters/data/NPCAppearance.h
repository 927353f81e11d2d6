#pragma once

#include "characters/data/NPCEnums.h"

#include <string>

namespace NonPlayerCharacter {

/// How a character looks: what its figure and its avatar picture are chosen by.
class NPCAppearance {
public:
    virtual ~NPCAppearance() = default;

    /// The record's class name ("PatientData", "DoctorData", "NurseData").
    [[nodiscard]] virtual const char* ClassName() const = 0;
    [[nodiscard]] virtual bool IsDoctor() const = 0;
    [[nodiscard]] virtual NPCGenders Gender() const = 0;
    [[nodiscard]] virtual NPCAge Age() const = 0;
    [[nodiscard]] virtual const std::string& Skin() const = 0;
};

}  // namespace NonPlayerCharacter
