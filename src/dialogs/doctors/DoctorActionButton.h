#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <memory>
#include <string>
#include <string_view>

class Price;

namespace Engine {
class SceneObject;
class Sprite;
}  // namespace Engine

namespace QueloHospitalMobile::UI {

class DoctorUIItem;

/// The one button of a doctor row: collect a finished training or recovery, start a training,
/// buy off a process's remaining time, send the doctor to the break room, show its room, assign
/// it, put it into the room the dialog was opened for, or hire an offered doctor. The row picks
/// the state; each state shows its own layout inside the button
/// ("Prefabs/UI/Dialogs/Doctor/Buttonlayouts/layout_Action_…") and does its own thing when
/// pressed. Pressing makes it non-interactable until a state change.
class DoctorActionButton : public Engine::Button {
public:
    enum class States {
        Ready = 0,
        StartTraining = 1,
        Skip = 2,
        AddFromWaiting = 3,
        TreatmentRoom = 4,
        Assign = 5,
        Choose = 6,
        Assigned = 7,
        BuyHC = 8,
        BuySC = 9,
        Empty = 10,
    };

    static constexpr const char* layoutPath = "Prefabs/UI/Dialogs/Doctor/Buttonlayouts";

    /// The template path of a state's layout; empty for Empty.
    [[nodiscard]] static std::string_view LayoutPath(States state);

    /// Shows a state. The state already shown changes nothing (interactivity included);
    /// UIException "Unable to load button layout prefab for " + path when its layout is missing.
    void Setup(States state);
    [[nodiscard]] States State() const { return state; }
    /// The layout shown, or none.
    [[nodiscard]] Engine::SceneObject* CurrentLayout() const { return currentLayout.Get(); }
    /// Writes a price into the layout: "txt_TrainingCosts" when starting a training,
    /// "txt_Price" when skipping or buying; nothing in other states. The text is written only
    /// when the value changes.
    void SetPrice(const ::Price& price);
    /// The sprite of the image of that name inside the button.
    void SetSprite(std::string_view identifier, const std::shared_ptr<Engine::Sprite>& sprite);
    /// The click: what the state does with the row's doctor.
    void Perform();

    [[nodiscard]] DoctorUIItem* ParentItem() const { return parentItem; }
    void SetParentItem(DoctorUIItem* item) { parentItem = item; }

protected:
    void OnCreate() override;

private:
    void CreateLayout(States state);
    void Collect();
    void StartTraining();
    void SkipProcess();
    void AddFromWaiting();
    void ShowTreatmentRoom();
    void StartAssigning();
    void Choose();

    States state = States::Empty;
    bool shown = false;
    Engine::Ref<Engine::SceneObject> currentLayout;
    Engine::Ref<Engine::SceneObject> effect;
    DoctorUIItem* parentItem = nullptr;
    int shownPrice = -1;
};

}  // namespace QueloHospitalMobile::UI
