#pragma once

#include "characters/data/NPCEnums.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace QueloHospitalMobile::Prototype {
class Disease;
}

namespace NonPlayerCharacter {

class DoctorData;
class NPC;
class NPCData;

/// Makes the records of new characters, and (with the scene characters, characters/scene) the
/// scene character that shows a record, from the characters' object templates.
class NPCFactory {
public:
    NPCFactory() = delete;

    class NPCFactoryException : public std::runtime_error {
    public:
        explicit NPCFactoryException(const std::string& message) : std::runtime_error(message) {}
    };

    /// A new doctor: one level-0 attribute per doctor-attribute record of the static data, in
    /// the static data's order. A record whose id names no attribute fails the call.
    [[nodiscard]] static std::shared_ptr<DoctorData> CreateDoctorData(NPCGenders gender,
                                                                      std::string skin,
                                                                      bool wasHardCurrencyOffer);

    /// The record of a new character: a patient with that disease (none: no disease), a nurse
    /// or a doctor (its record picks its skin). NPCFactoryException for a kind without a record
    /// (the guide).
    [[nodiscard]] static std::shared_ptr<NPCData> CreateData(
        NPCTypes type, NPCGenders gender, NPCAge age,
        std::shared_ptr<QueloHospitalMobile::Prototype::Disease> disease);

    // Defined with the scene characters.
    /// A new character of that kind with a fresh record.
    static NPC& Create(NPCTypes type, NPCGenders gender, NPCAge age,
                       std::shared_ptr<QueloHospitalMobile::Prototype::Disease> disease = nullptr);
    /// The character of a record; NPCFactoryException for a type text without a kind.
    static NPC& Create(const std::shared_ptr<NPCData>& record);
    /// The scene object of a kind, named "Adult(Male)", "Child(Female)", "Doctor(Female)"…;
    /// NPCFactoryException for a child that is no patient and for a female guide.
    static NPC& InstantiateNPC(NPCTypes type, NPCGenders gender, NPCAge age);
    /// Forgets the loaded templates (teardown).
    static void ResetTemplates();
    /// Adds the reads of each kind's template and the skeletons it names (`ResourcePreload`),
    /// so that the first character of a kind parses none.
    static void DeclareSkeletons(std::vector<std::function<void()>>& reads);
};

}  // namespace NonPlayerCharacter
