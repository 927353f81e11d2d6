#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "ui/Dialog.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Button;
class SceneObject;
class Transform;
}  // namespace Engine
namespace QueloHospitalMobile::Core {
class Player;
}
namespace QueloHospitalMobile::Language {
class LanguageRefresher;
}

namespace QueloHospitalMobile::UI {

/// The help button: hidden until the tower stands and an observation room exists or can be
/// built; from then on it stays and opens or closes the help dialog at the observation panel.
class HelpButton : public UIItem {
public:
    void OnClicked();
    [[nodiscard]] bool IsVisible() const { return isVisible; }
    /// An observation room stands or can be built now.
    [[nodiscard]] static bool GetVisibility();

protected:
    void OnCreate() override;

private:
    void OnIsInitialized();
    void OnPlayerLeveledUp();
    void Show();

    bool isVisible = false;
    Engine::Connection built;
    Engine::Connection levelUps;
};

/// The help on observation and special-treatment rooms: foldable panels made from
/// "Prefabs/UI/Dialogs/Help/panel_Observation" and ".../panel_SpecialTreatment" with a separator
/// between them, one unfolded at a time; each room kind's hint ("panel_Tutorial") shows once.
class HelpDialog : public Dialog {
public:
    static constexpr std::string_view kObservationTemplate =
        "Prefabs/UI/Dialogs/Help/panel_Observation";
    static constexpr std::string_view kSpecialTreatmentTemplate =
        "Prefabs/UI/Dialogs/Help/panel_SpecialTreatment";
    static constexpr std::string_view kSeparatorTemplate =
        "Prefabs/UI/Dialogs/Help/panel_Seperator";
    static constexpr std::string_view kSpecialTreatmentKey = "UnlockedSpecialTreatment";

    /// Opens the dialog unfolded at "Observation" or "SpecialTreatment" (anything else does
    /// nothing); with `tutorialEnabled`, shows the room kind's hint the first time.
    void Show(std::string_view content, bool tutorialEnabled);
    void FoldIn();
    void FoldOut(Engine::Button& trigger);
    /// The panel whose body is unfolded, or none.
    [[nodiscard]] std::string Unfolded() const;

protected:
    void InitializeCustom() override;
    void OnDisable() override;

private:
    void SetItems();
    void LoadItems();
    void FillTexts();

    Engine::Ref<Engine::Transform> items;
    Engine::Ref<Engine::SceneObject> specialTreatment;
    bool filled = false;
};

/// The experience box opened from the HUD's experience bar: how much experience the next level
/// still needs ("txt_NextLevelHint"), or the experience alone at the highest level.
class XpInfoDialog : public Dialog {
public:
    static constexpr int kHighestLevel = 170;
    void SetInformation(Core::Player& player);

protected:
    void InitializeCustom() override;
    [[nodiscard]] bool PlaysPopupSounds() const override { return false; }

private:
    Engine::Ref<Language::LanguageRefresher> language;
};

}  // namespace QueloHospitalMobile::UI
