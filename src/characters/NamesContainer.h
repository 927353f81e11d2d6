#pragma once

#include "characters/data/NPCEnums.h"
#include "core/init/SingleInitializable.h"

#include <string>
#include <vector>

namespace NonPlayerCharacter {

/// The first names of each gender and the last names that characters are named from.
class NamesContainer final : public QueloHospitalMobile::Core::SingleInitializable {
public:
    static NamesContainer& Instance();

    [[nodiscard]] bool CanBeInitialized() const override { return true; }

    /// A first name of that gender, one blank and a last name, each drawn uniformly.
    [[nodiscard]] std::string Generate(NPCGenders gender) const;

    [[nodiscard]] const std::vector<std::string>& FirstNames(NPCGenders gender) const {
        return gender == NPCGenders::Male ? male : female;
    }
    [[nodiscard]] const std::vector<std::string>& LastNames() const { return common; }

    /// Forgets the lists (tests).
    void Reset();

protected:
    /// Reads "Config/Names/Male", "Config/Names/Female" and "Config/Names/Last"; a missing
    /// list fails with "Unable to load names: " and its name.
    void TryToInitialize() override;

private:
    std::vector<std::string> male, female, common;
};

}  // namespace NonPlayerCharacter
