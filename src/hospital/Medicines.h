#pragma once

#include "core/init/ILoadable.h"
#include "core/init/ISaveable.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace QueloHospitalMobile::Medicine {

/// The medicine stock and the pharmacy's production queue, saved under "Medicines".
///
/// For now it holds the stock as amounts per medicine and quality; the pharmacy's productions
/// are not there yet, so `Tick` has nothing to advance.
class Medicines : public Core::ILoadable, public Core::ISaveable {
public:
    /// Amounts by medicine id and quality number.
    using Stock = std::map<std::pair<std::string, int>, int>;

    static Medicines& Instance();

    /// Reads a saved stock record: {"data":[{"id":..., "quality":..., "amount":...}, ...]}.
    /// Fails, saying what is wrong, unless every entry names its medicine and holds whole
    /// numbers, the amounts not negative and the whole stock countable.
    [[nodiscard]] static Stock ReadRecord(std::string_view text);

    [[nodiscard]] bool IsLoaded() const override { return isLoaded; }
    /// Once per run: reads the record saved under "Medicines". A record that cannot be read is
    /// logged and leaves the stock empty.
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
    Stock stock;
    bool isLoaded = false;
    bool isSaved = false;
};

}  // namespace QueloHospitalMobile::Medicine
