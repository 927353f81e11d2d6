#pragma once

#include "core/init/ILoadable.h"
#include "engine/events/Event.h"
#include "foundation/Boosts.h"

#include <vector>

namespace QueloHospitalMobile::Boosters {

/// One booster in force.
struct BoosterData {
    explicit BoosterData(Boosts type) : type(type) {}
    Boosts type;
};

/// The boosters in force. For now boosters are kept in memory; their timers and effects come
/// with the shop.
class BoosterController final : public Core::ILoadable {
public:
    static BoosterController& Instance();

    [[nodiscard]] bool IsLoaded() const override { return isLoaded; }
    void Load() override { isLoaded = true; }
    void Tick(float deltaTime) { (void)deltaTime; }
    /// Adds a booster, or extends one of the same kind.
    void Add(const BoosterData& booster);
    [[nodiscard]] bool HasActive(Boosts type) const;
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
