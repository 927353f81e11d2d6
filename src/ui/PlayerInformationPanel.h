#pragma once

#include "engine/core/Ref.h"
#include "foundation/Currencies.h"
#include "ui/base/UIItem.h"

#include <functional>
#include <vector>

namespace Engine {
class Image;
class Text;
class RectTransform;
}  // namespace Engine

namespace QueloHospitalMobile::Core {
class Player;
}

namespace QueloHospitalMobile::UI {

/// One of the player's values on the HUD. It does not jump to a new value: the counter moves 5 %
/// of the way each frame and lands on the goal once a step would be at most one; the experience
/// fill moves 5 % of the way and snaps when it is less than 0.05 below a rising goal. The level
/// number changes at once.
class PlayerInformationFillBar : public UIItem {
public:
    enum class Types { SoftCurrency = 0, HardCurrency = 1, Experience = 2, Books = 3 };

    Types type = Types::SoftCurrency;
    /// Opens the shop on a currency's tab; set by the shop's wiring.
    static inline std::function<void(Currencies)> OpenShop;

    /// Shows the player's value at once.
    void Setup();
    /// A new goal to count towards.
    void Reset(Core::Player& player);
    void OnClick();

    [[nodiscard]] int CurrentAmount() const { return currentAmount; }
    [[nodiscard]] int GoalAmount() const { return goalAmount; }
    [[nodiscard]] float NormalizedCurrent() const { return normalizedCurrent; }
    [[nodiscard]] bool AtRest() const {
        return currentAmount == goalAmount && normalizedCurrent == normalizedGoal;
    }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::Ref<Engine::Image> fill;
    Engine::Ref<Engine::Text> value;
    int goalAmount = 0;
    int currentAmount = 0;
    float normalizedGoal = 0.0f;
    float normalizedCurrent = 0.0f;
};

/// The HUD's top bar of player values, and the anchors reward icons fly to.
class PlayerInformationPanel : public UIItem {
public:
    void Reset(Core::Player& player);

    [[nodiscard]] Engine::RectTransform* Expirience() const;
    [[nodiscard]] Engine::RectTransform* SoftCurrency() const;
    [[nodiscard]] Engine::RectTransform* HardCurrency() const;
    [[nodiscard]] Engine::RectTransform* Books() const;

    [[nodiscard]] const std::vector<Engine::Ref<PlayerInformationFillBar>>& Fillbars() const {
        return fillbars;
    }

protected:
    void OnStart() override;

private:
    [[nodiscard]] Engine::RectTransform* Anchor(Engine::Ref<Engine::RectTransform>& kept,
                                                const char* name) const;

    std::vector<Engine::Ref<PlayerInformationFillBar>> fillbars;
    // Found once and kept: the reward icons ask for them every frame of their flight.
    mutable Engine::Ref<Engine::RectTransform> xpIcon, coinsIcon, premIcon, typeIcon;
};

}  // namespace QueloHospitalMobile::UI
