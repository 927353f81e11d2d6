#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/math/Vector3.h"
#include "ui/HUDItem.h"
#include "ui/base/UIItem.h"

#include <functional>
#include <string_view>

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace QueloHospitalMobile::UI {

class MainMenuButton;
class MainMenuPanel;
class PlayerInformationPanel;

/// The one overlay of the game: the main buttons, the quest button, the rooms button (the
/// build-rooms catalogue), the main menu, the player's counters, the booster panel and the
/// spinner of a pending purchase. The main buttons show only while the player is free: no
/// dialog open, no assignment expected, build and swap mode off and the buttons not held off (a
/// tutorial holds them). The overlay hides itself at its first enabling, behind the start
/// screen, until Play shows it.
class HUD : public UIItem {
public:
    /// The input reason a pending purchase holds.
    static constexpr std::string_view kPurchaseReason = "Purchase";

    [[nodiscard]] static HUD* Instance() { return instance; }
    /// Fills the booster panel from the boosters in force (the shop's booster registry sets it);
    /// the HUD asks it when it is created.
    static inline std::function<void()> RefreshBoosters;
    /// Run each time the overlay shows (not at its first, self-hiding enabling): the starter-pack
    /// and first-payment buttons check whether they show.
    static inline std::function<void()> CheckPaymentButtons;

    /// Looked up on every read.
    [[nodiscard]] PlayerInformationPanel* Information() const;
    [[nodiscard]] Engine::Transform* BoosterPanel() const;

    void ShowButtons(bool visible);
    void DisableButtons(bool disabled);
    void RefreshMainButtons();
    void Expand();
    void Shrink();
    void SetQuestHintEnabled(bool enabled);
    void OnQuests();
    void OnClick(Engine::Vector3 position);

    /// A store purchase was asked for: the spinner shows and the world input is held off.
    void OnPurchaseRequested();
    /// It ended, either way: the spinner goes and the input is released.
    void OnPurchaseEnded();
    [[nodiscard]] bool PurchasePending() const;

    [[nodiscard]] bool ButtonsVisible() const { return buttonsVisible; }
    [[nodiscard]] bool ButtonsAreDisabled() const { return buttonsAreDisabled; }

    /// Turns the spinner by one degree clockwise a call.
    class Rotation {
    public:
        explicit Rotation(Engine::Transform* target = nullptr);
        void Rotate();

    private:
        Engine::Ref<Engine::Transform> toRotate;
    };

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    [[nodiscard]] MainMenuPanel* Menu() const;
    /// No dialog open, no assignment expected, build and swap mode off.
    [[nodiscard]] static bool FreeForButtons();
    void SetTrigger(std::string_view trigger);

    static inline HUD* instance = nullptr;
    Rotation loadingPanel;
    Engine::Ref<MainMenuButton> mainMenu;
    bool buttonsAreDisabled = false;
    bool buttonsVisible = true;
    bool shallHide = true;
    Engine::Ref<Engine::SceneObject> pendingRequestPanel;
    Engine::Ref<Engine::SceneObject> questHint;
    Engine::Connection worldClick;
};

/// The overview panel of the HUD: its two buttons open and close it by its animator's triggers.
class HUDOverview : public HUDItem {
public:
    void Initialize() override;
    void Open() override;
    void Close() override;
    void OpenOrClose();

private:
    void SetTrigger(std::string_view trigger);
};

}  // namespace QueloHospitalMobile::UI
