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

    Engine::Event<> Added;
    Engine::Event<> HasChanged;

private:
    std::vector<BoosterData> data;
    bool isLoaded = false;
};

}  // namespace QueloHospitalMobile::Boosters
