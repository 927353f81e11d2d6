#pragma once

#include "characters/data/NPCEnums.h"

#include <string>
#include <utility>

namespace NonPlayerCharacter {

/// The saved record of a character: who it is and how it looks.
///
/// For now it holds what avatars and the gifts of doctors read (gender, age, skin); the rest of a
/// character's saved state comes with the characters.
class NPCData {
public:
    virtual ~NPCData() = default;

    /// The record's class name ("PatientData", "DoctorData", "NurseData").
    [[nodiscard]] virtual const char* ClassName() const = 0;
    [[nodiscard]] virtual bool IsDoctor() const { return false; }

    [[nodiscard]] NPCGenders Gender() const { return gender; }
    [[nodiscard]] NPCAge Age() const { return age; }
    /// The skin the character's look and its avatar picture are chosen by.
    [[nodiscard]] const std::string& Skin() const { return skin; }

protected:
    NPCData(NPCGenders gender, NPCAge age, std::string skin);
    NPCData(const NPCData&) = default;
    NPCData& operator=(const NPCData&) = default;

private:
    NPCGenders gender;
    NPCAge age;
    std::string skin;
};

/// A patient's record.
class PatientData final : public NPCData {
public:
    PatientData(NPCGenders gender, NPCAge age, std::string skin)
        : NPCData(gender, age, std::move(skin)) {}
    [[nodiscard]] const char* ClassName() const override { return "PatientData"; }
};

/// The nurse's record.
class NurseData final : public NPCData {
public:
    NurseData(NPCGenders gender, NPCAge age, std::string skin)
        : NPCData(gender, age, std::move(skin)) {}
    [[nodiscard]] const char* ClassName() const override { return "NurseData"; }
};

}  // namespace NonPlayerCharacter
