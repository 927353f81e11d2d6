#pragma once

#include "core/init/ILoadable.h"
#include "engine/events/Event.h"
#include "foundation/Boosts.h"

#include <vector>

namespace QueloHospitalMobile::Boosters {

/// One booster in force, with the charges it has left (none counted: it holds until removed).
struct BoosterData {
    static constexpr int kUncounted = -1;
    explicit BoosterData(Boosts type, int charges = kUncounted) : type(type), charges(charges) {}
    Boosts type;
    int charges;
};

/// The boosters in force. For now boosters are kept in memory; their timers and effects come
/// with the shop.
class BoosterController final : public Core::ILoadable {
public:
    static BoosterController& Instance();

    [[nodiscard]] bool IsLoaded() const override { return isLoaded; }
    void Load() override { isLoaded = true; }
    void Tick(float deltaTime) { (void)deltaTime; }
    /// Adds a booster, or extends one of the same kind (its charges added to those left).
    void Add(const BoosterData& booster);
    [[nodiscard]] bool HasActive(Boosts type) const;
    /// Uses `amount` charges of the booster in force: false (nothing used) when none is in
    /// force or it has fewer charges left; a booster whose last charge is used ends
    /// (`HasChanged`). One whose charges are not counted takes any amount.
    bool Reduce(Boosts type, int amount);
    /// Shows the boosters in force on the HUD's booster panel: an icon "item_" followed by the
    /// booster's name from "Prefabs/UI/HUD/Boosters/" for each, none for the others. Nothing
    /// without a HUD. (The boosters keep no charges or end times yet, so the icons show none.)
    void RefreshUI();

    Engine::Event<> Added;
    Engine::Event<> HasChanged;

private:
    std::vector<BoosterData> data;
    bool isLoaded = false;
};

}  // namespace QueloHospitalMobile::Boosters
