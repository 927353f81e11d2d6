#pragma once

#include "engine/core/Ref.h"
#include "foundation/LogicalParent.h"
#include "ui/base/UIItem.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class RectTransform;
}

namespace QueloHospitalMobile::UI {

/// One reward icon in flight: it pops up where the reward was collected, flies to its HUD
/// counter on a Back curve, shrinks there and destroys itself, about a second after release.
class EffectItem : public UIItem {
public:
    static constexpr float randomOffset = 24.0f;
    static constexpr float scaleDuration = 0.2f;

    /// Makes one inactive icon under `parent`. Throws std::invalid_argument "source" or
    /// "destination" for a missing rectangle, and the sprite table's error for a name without
    /// a picture.
    static EffectItem& Create(const std::string& name, Engine::RectTransform& parent,
                              Engine::RectTransform* source, Engine::RectTransform* destination,
                              float lifetime);

    [[nodiscard]] float Lifetime() const { return lifetime; }
    [[nodiscard]] float LifetimeMax() const { return lifetimeMax; }

protected:
    void OnUpdate() override;

private:
    std::optional<LogicalParent> source;
    std::optional<LogicalParent> destination;
    float lifetime = 0.0f;
    float lifetimeMax = 1.0f;
};

/// The full-screen layer the reward icons fly on. The icons are decoration: the counters follow
/// the player's own events. Icons of every call share one queue and leave one a frame.
class EffectLayer : public UIItem {
public:
    enum class EffectTypes {
        Experience = 0,
        SoftCurrency = 1,
        HardCurrency = 2,
        Books = 3,
        TreatmentTime = 4,
        RecoveryTime = 5,
        Medicines = 6,
    };

    [[nodiscard]] static EffectLayer* Instance() { return instance; }

    /// `amount` units of the item `name` fly from `source` to `destination` (none: the item's
    /// counter on the HUD).
    void Generate(int amount, const std::string& name, Engine::RectTransform* source,
                  Engine::RectTransform* destination = nullptr);
    void Generate(int amount, EffectTypes type, Engine::RectTransform* source,
                  Engine::RectTransform* destination = nullptr);

    /// 1.5 ln(amount), rounded, plus 5, within 5..50; 5 for an amount of 0 or less.
    [[nodiscard]] static int ClampAmount(int amount);
    /// The HUD anchor an item flies to by default; throws std::invalid_argument when there is
    /// no HUD to fall back on.
    [[nodiscard]] static Engine::RectTransform* FindDestinationObject(std::string_view itemName);

    [[nodiscard]] std::size_t Queued() const { return items.size(); }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static inline EffectLayer* instance = nullptr;
    std::deque<Engine::Ref<EffectItem>> items;
    float timer = 0.0f;
};

[[nodiscard]] std::string_view ToString(EffectLayer::EffectTypes type);

}  // namespace QueloHospitalMobile::UI
