/*
 * Builds the HUD's feature buttons from templates, decides which of them the current tower allows,
 * and moves them between stacked open positions and one common closed position. RefreshButtons
 * writes those positions into the shared button list, and OnUpdate interpolates between them using
 * the mode and timer that Open and Close set. A press goes to MainMenuButton::OnButtonPress, which
 * maps the object's name to an action. Dialog events and hint marks are matched by object name as
 * well.
 */
#include "ui/MainMenu.h"

#include "characters/doctors/DoctorData.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "core/statistics/GameLogger.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/Easings.h"
#include "foundation/EnumExtension.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "ui/HUD.h"
#include "ui/UiSounds.h"

#include <array>
#include <exception>
#include <string>

namespace QueloHospitalMobile::UI {

namespace {

using Buttons = MainMenuPanel::Buttons;

// Order matters: OnCreate walks the list backwards and RefreshButtons stacks the made buttons at
// growing y, so Settings opens at the smallest offset. Each name also completes a template path:
// "Career" gives "Prefabs/UI/HUD/Buttons/btn_Career".
constexpr std::array<std::pair<Buttons, std::string_view>, 6> kButtonNames = {{
    {Buttons::Build, "Build"},
    {Buttons::Doctors, "Doctors"},
    {Buttons::Inventory, "Inventory"},
    {Buttons::MedicineShop, "MedicineShop"},
    {Buttons::Career, "Career"},
    {Buttons::Settings, "Settings"},
}};
constexpr std::string_view kCloneSuffix = "(Clone)";

std::string ButtonTemplate(std::string_view name) {
    return "Prefabs/UI/HUD/Buttons/btn_" + std::string(name);
}

constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackPeriod = 0.3f;

// Null without a controller or an active tower. A tower returned here may still be loading, so
// IsLoaded is a separate check.
Hospital::Hospital* ActiveTower() {
    auto* controller = Hospital::HospitalController::Instance();
    return controller != nullptr ? controller->Active() : nullptr;
}

}  // namespace

// Career and Settings need no tower, while Build is refused in every state. The other three depend
// on the rooms of a loaded tower, so their answer can change when a room is built.
bool MainMenuPanel::IsAvailable(Buttons button) {
    switch (button) {
        case Buttons::Build:
            return false;
        case Buttons::Career:
        case Buttons::Settings:
            return true;
        case Buttons::Doctors:
        case Buttons::Inventory:
        case Buttons::MedicineShop:
            break;
    }
    auto* tower = ActiveTower();
    if (tower == nullptr || !tower->IsLoaded()) {
        return false;
    }
    int treatment = 0;
    int pharmacies = 0;
    for (const auto* room : tower->Rooms()) {
        const auto* data = room != nullptr ? room->Data().get() : nullptr;
        if (data == nullptr) {
            continue;
        }
        if (data->IsTreatment() || data->IsIntensiveCareUnit()) {
            ++treatment;
        }
        if (data->IsPharmacy()) {
            ++pharmacies;
        }
    }
    // Doctors needs two treatment or intensive care rooms: one of each passes, a single one fails.
    // Inventory and MedicineShop share the other test and need one pharmacy.
    return button == Buttons::Doctors ? treatment > 1 : pharmacies > 0;
}

// Only queues the work; the caller runs it. The captured names view string literals, so they stay
// valid however late that happens.
void MainMenuPanel::DeclarePictures(std::vector<std::function<void()>>& reads) {
    for (const auto& [type, name] : kButtonNames) {
        // A copy of the binding: clang 14 cannot capture a structured binding.
        reads.emplace_back([button = name] {
            SpriteResources::Instance().ReadPicturesOf(
                PrefabResources::Instance().Get(ButtonTemplate(button)));
        });
    }
}

void MainMenuPanel::OnCreate() {
    UIItem::OnCreate();
    auto* container = ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(
        this, "panel_ButtonContainer");
    auto* button = ComponentExtensions::GetComponentInAnchestor<MainMenuButton>(this);
    for (auto it = kButtonNames.rbegin(); it != kButtonNames.rend(); ++it) {
        const auto [type, name] = *it;
        auto prefab = PrefabResources::Instance().Get(ButtonTemplate(name));
        if (!prefab.Valid() || container == nullptr) {
            continue;
        }
        auto& made = Engine::Instantiate(prefab, &container->GetSceneObject());
        // The suffix must go before the press listener captures the name. OnButtonPress and
        // ShowHint compare exact names, so "btn_Career(Clone)" would match neither.
        std::string objectName = made.Name();
        if (objectName.ends_with(kCloneSuffix)) {
            objectName.resize(objectName.size() - kCloneSuffix.size());
            made.SetName(objectName);
        }
        made.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        // Going backwards and moving each new button to the front leaves the siblings in the order
        // of kButtonNames.
        made.SetAsFirstSibling();
        auto* rect = made.GetComponent<Engine::RectTransform>();
        if (rect != nullptr) {
            rect->SetAnchoredPosition({0.0f, 0.0f});
        }
        if (auto* pressable = made.GetComponent<Engine::Button>(); pressable != nullptr) {
            // Checked at press time, so a press does nothing when the menu button was not found or
            // no longer exists.
            Engine::Ref<MainMenuButton> owner(button);
            pressable->onClick.AddListener(*this, [owner, objectName] {
                if (auto* menuButton = owner.Get()) {
                    menuButton->OnButtonPress(objectName);
                }
            });
        }
        buttons.push_back({type, rect, {}, {}});
    }
    RefreshButtons();

    Listen(Core::GameLogger::AchievementCanBeCollected, [this] { ShowAchievementHint(); });
    Core::GameLogger::CheckAchievements();
    Listen(NonPlayerCharacter::DoctorData::TrainingEnded,
           [this](NonPlayerCharacter::DoctorData&) { OnTrainedDoctor(); });
    Listen(Dialog::Opened, [this](Dialog& dialog) {
        const std::string& name = dialog.GetSceneObject().Name();
        if (name == "dialog_Doctors") {
            ShowHint("btn_Doctors", false);
        } else if (name == "dialog_Career") {
            ShowHint("btn_Career", false);
        }
    });
    // Opening the career dialog cleared its hint, so closing asks again and relights it if
    // something is still collectable. The doctors hint is not re-examined here.
    Listen(Dialog::Closed, [this](Dialog& dialog) {
        if (dialog.GetSceneObject().Name() == "dialog_Career") {
            ShowHint("btn_Career", Core::GameLogger::IsAchievementCollectable());
        }
    });
    ListenToTower();
}

void MainMenuPanel::ListenToTower() {
    auto* controller = Hospital::HospitalController::Instance();
    if (controller == nullptr) {
        return;
    }
    const auto subscribe = [this] {
        if (auto* tower = ActiveTower()) {
            createdRoom = tower->CreatedRoom.Add([this] { OnBuiltRoom(); });
        }
        // The tower may have finished loading after OnCreate's own refresh, which then had to hide
        // the buttons that depend on rooms.
        RefreshButtons();
    };
    if (auto* tower = ActiveTower(); tower != nullptr && tower->IsLoaded()) {
        subscribe();
    } else {
        builded = controller->BuildedHospital.Add(subscribe);
    }
}

void MainMenuPanel::RefreshButtons() {
    // Near edge of the next button. With a height of 100, padding -2 and buttons 80 high, y starts
    // at 48 and the first button opens at 88; y becomes 126 and the second opens at 166. Hidden
    // buttons take no space.
    float y = Height() / 2.0f + padding;
    for (auto& info : buttons) {
        auto* rect = info.Button.Get();
        if (rect == nullptr) {
            continue;
        }
        const bool available = IsAvailable(info.Type);
        rect->GetSceneObject().SetActive(available);
        if (available) {
            const float h = rect->Size().y;
            info.Open = {0.0f, y + h / 2.0f};
            y += h + padding;
        }
        info.Close = {0.0f, 0.0f};
        rect->SetAnchoredPosition(info.Close);
    }
    // Everything now sits at its closed position, so a running animation must stop or OnUpdate
    // would move the buttons again.
    isOpen = false;
    animate = false;
}

void MainMenuPanel::Open() {
    if (isOpen) {
        return;
    }
    mode = Modes::Opening;
    timer = 0.0f;
    animate = true;
    // Changes as the animation starts, not when it ends, so another Open during the flight does
    // not restart the timer.
    isOpen = true;
}

void MainMenuPanel::Close() {
    if (!isOpen) {
        return;
    }
    timer = 0.0f;
    animate = true;
    mode = Modes::Closing;
    isOpen = false;
}

void MainMenuPanel::OnUpdate() {
    if (!animate) {
        return;
    }
    timer += Engine::Time::DeltaTime();
    // Decided before the buttons are placed, so the frame that passes the duration still moves
    // them once.
    animate = timer <= duration;
    const float t = timer / duration;
    for (auto& info : buttons) {
        auto* rect = info.Button.Get();
        if (rect == nullptr) {
            continue;
        }
        const float w = mode == Modes::Opening
                            ? Easings::EaseOut(t, EasingTypes::Back, kBackOvershoot, kBackPeriod)
                            : Easings::EaseIn(t, EasingTypes::Back, kBackOvershoot, kBackPeriod);
        const Engine::Vector2 from = mode == Modes::Opening ? info.Close : info.Open;
        const Engine::Vector2 to = mode == Modes::Opening ? info.Open : info.Close;
        // Back easing leaves the range 0 to 1, and a clamped interpolation would cut off the
        // overshoot. From 0 to 88 with w at 1.05, y is 92.4.
        rect->SetAnchoredPosition({Engine::Mathf::LerpUnclamped(from.x, to.x, w),
                                   Engine::Mathf::LerpUnclamped(from.y, to.y, w)});
    }
}

void MainMenuPanel::ShowHint(std::string_view name, bool active) {
    // Every hint mark below the panel, inactive ones included (the search walks them all).
    for (auto* image : ComponentExtensions::GetComponentsInAnchestors<Engine::Image>(this)) {
        auto& object = image->GetSceneObject();
        if (object.Name() != "img_Hint") {
            continue;
        }
        const auto* parent = object.Parent();
        const std::string_view parentName =
            parent != nullptr ? std::string_view(parent->Name()) : "";
        // An empty name addresses every hint mark. The mark on the main-menu button follows each
        // call whatever the name, so it shows the latest state passed.
        if (name.empty() || parentName == "btn_MainMenu" || parentName == name) {
            object.SetActive(active);
        }
    }
}

void MainMenuPanel::OnBuiltRoom() {
    // Saved first because RefreshButtons snaps the menu shut and clears isOpen. An open menu then
    // replays its opening with the new positions.
    const bool wasOpen = isOpen;
    RefreshButtons();
    if (wasOpen) {
        mode = Modes::Opening;
        timer = 0.0f;
        animate = true;
        isOpen = true;
    }
}

void MainMenuButton::Initialize() {
    try {
        if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
            button->onClick.AddListener(*this, [this] { OpenOrClose(); });
        }
        opened = false;
        isOpen = false;
        isInitialized = true;
        // A dialog closes the menu wherever it was opened from; OpenOrClose keeps the reverse rule
        // and does not open the menu over a dialog.
        Listen(Dialog::Opened, [this](Dialog&) { Close(); });
    } catch (const std::exception&) {
        // A button that cannot be wired stays as it is; the menu is then out of reach.
    }
}

void MainMenuButton::OpenOrClose() {
    if (isOpen) {
        Close();
    } else if (!DialogContainer::Instance().GetOpenedDialog()) {
        Open();
    }
}

void MainMenuButton::Open() {
    if (isOpen) {
        return;
    }
    UiSounds::Play(UiSounds::Sounds::SubMenuIn);
    if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
        if (auto* image = GetSceneObject().GetComponent<Engine::Image>();
            image && button->pressedSprite) {
            image->SetSprite(button->pressedSprite);
        }
    }
    if (auto* hud = HUD::Instance()) {
        hud->Expand();
    }
    isOpen = opened = true;
}

void MainMenuButton::Close() {
    if (!isOpen) {
        return;
    }
    UiSounds::Play(UiSounds::Sounds::SubMenuOut);
    if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
        if (auto* image = GetSceneObject().GetComponent<Engine::Image>();
            image && button->disabledSprite) {
            image->SetSprite(button->disabledSprite);
        }
    }
    if (auto* hud = HUD::Instance()) {
        hud->Shrink();
    }
    isOpen = opened = false;
}

// Expects the name without the clone suffix. Build toggles room swapping instead of opening a
// dialog; a name missing from the map is logged and leaves the menu open.
void MainMenuButton::OnButtonPress(const std::string& buttonName) {
    if (buttonName == "btn_Build") {
        if (Hospital::HospitalRoom::Swap::IsEnabled()) {
            Hospital::HospitalRoom::Swap::Disable();
        } else {
            Hospital::HospitalRoom::Swap::Enable();
        }
    } else {
        const auto found = commandDialogMap.find(buttonName);
        if (found == commandDialogMap.end()) {
            Engine::Log::Error("Unhandled button! " + buttonName);
            return;
        }
        Dialog* opened = DialogContainer::Instance().OpenNamed(found->second);
        if (opened != nullptr && buttonName == "btn_Doctors" && ShowDoctorsTab) {
            ShowDoctorsTab(*opened);
        }
    }
    // Also reached when no dialog could be opened. If the dialog's Opened event already closed the
    // menu, the guard in Close makes this call do nothing.
    Close();
}

}  // namespace QueloHospitalMobile::UI
