#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/math/Vector2.h"
#include "ui/Dialog.h"
#include "ui/HUDItem.h"
#include "ui/base/UIItem.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class RectTransform;
class Transform;
}  // namespace Engine

namespace QueloHospitalMobile::UI {

class MainMenuButton;

/// The fan-out menu of the HUD: its feature buttons, made from their templates, fly out from
/// under the main-menu button in 0.3 seconds (and back), only those the tower supports. Hint
/// marks light on the Doctors and Career buttons and on the main-menu button.
class MainMenuPanel : public UIItem {
public:
    enum class Buttons {
        Build = 0,
        Doctors = 1,
        Inventory = 2,
        MedicineShop = 3,
        Career = 4,
        Settings = 5
    };
    enum class Modes { Opening = 0, Closing = 1 };

    struct ButtonInformation {
        Buttons Type = Buttons::Build;
        Engine::Ref<Engine::RectTransform> Button;
        Engine::Vector2 Open;
        Engine::Vector2 Close;
    };

    static constexpr float duration = 0.3f;
    float padding = -2.0f;

    [[nodiscard]] bool IsOpen() const { return isOpen; }
    void Open();
    void Close();
    /// Re-evaluates which buttons show and where they open to; leaves the menu closed at once.
    void RefreshButtons();
    [[nodiscard]] static bool IsAvailable(Buttons button);
    void ShowHint(std::string_view name, bool active);
    void ShowAchievementHint() { ShowHint("btn_Career", true); }
    /// Adds the reads of the buttons' templates and their pictures (`ResourcePreload`).
    static void DeclarePictures(std::vector<std::function<void()>>& reads);
    void OnTrainedDoctor() { ShowHint("btn_Doctors", true); }
    void OnBuiltRoom();

    [[nodiscard]] const std::vector<ButtonInformation>& ButtonList() const { return buttons; }
    [[nodiscard]] bool Animating() const { return animate; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void ListenToTower();

    std::vector<ButtonInformation> buttons;
    Modes mode = Modes::Opening;
    bool animate = false;
    float timer = 0.0f;
    bool isOpen = false;
    Engine::Connection createdRoom;
    Engine::Connection builded;
};

/// The main-menu button: opens and closes the menu and opens the dialog of a feature button.
class MainMenuButton : public HUDItem {
public:
    void Initialize() override;
    void Open() override;
    void Close() override;
    void OpenOrClose();
    void OnButtonPress(const std::string& buttonName);

    /// Chooses the tab the doctors button opens the doctors dialog on; set by that dialog.
    static inline std::function<void(Dialog&)> ShowDoctorsTab;

    /// Feature-button name → the dialog's object name.
    const std::map<std::string, std::string, std::less<>> commandDialogMap = {
        {"btn_Doctors", "dialog_Doctors"},
        {"btn_Inventory", "dialog_Inventory"},
        {"btn_MedicineShop", "dialog_MedShop"},
        {"btn_Career", "dialog_Career"},
        {"btn_Settings", "dialog_Settings"}};

private:
    bool opened = false;
};

}  // namespace QueloHospitalMobile::UI
