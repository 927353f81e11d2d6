#pragma once

#include "core/init/ILoadable.h"
#include "core/init/ISaveable.h"

#include <map>
#include <string>
#include <utility>

namespace QueloHospitalMobile::Medicine {

/// The medicine stock and the pharmacy's production queue, saved under "Medicines".
///
/// For now it holds the stock as amounts per medicine and quality; the pharmacy's productions
/// are not there yet, so `Tick` has nothing to advance.
class Medicines : public Core::ILoadable, public Core::ISaveable {
public:
    static Medicines& Instance();

    [[nodiscard]] bool IsLoaded() const override { return isLoaded; }
    /// Once per run: reads the record saved under "Medicines".
    void Load() override;
    [[nodiscard]] bool IsSaved() const override { return isSaved; }
    void Save() override;

    void Tick(float deltaTime) { (void)deltaTime; }
    /// Adds, for every medicine quality, the constant "InitialMedicines" + its number of the
    /// general practice's medicine. A missing constant fails the call and adds nothing.
    void SetInitialAmount();
    /// How many medicines lie in the stock.
    [[nodiscard]] int CollectedCount() const;
    [[nodiscard]] int Amount(const std::string& medicine, int quality) const;

    /// Back to an empty, unloaded stock (tests and a new game).
    void Reset();

private:
    std::map<std::pair<std::string, int>, int> stock;
    bool isLoaded = false;
    bool isSaved = false;
};

}  // namespace QueloHospitalMobile::Medicine
