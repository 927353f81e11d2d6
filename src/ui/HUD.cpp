/*
 * Runs the game's main overlay and keeps its buttons in step with what the player is doing.
 * OnCreate looks up the panels by name and subscribes to tutorial, dialog, assignment, build and
 * swap events; their handlers lead to ShowButtons, which compares the request with buttonsVisible
 * before it fires an animator trigger. A purchase takes a separate path: it shows a panel and
 * blocks input under one reason, and OnUpdate turns the spinner while that panel is active. The
 * overview panel at the end is a small toggle of its own, set up through the HUDItem base.
 */
#include "ui/HUD.h"

#include "characters/NPC.h"
#include "core/input/PlayerInputEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/InterfacePointerExtension.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/Controller.h"
#include "tutorial/quests/QuestData.h"
#include "ui/DialogContainer.h"
#include "ui/MainMenu.h"
#include "ui/PlayerInformationPanel.h"
#include "ui/UiSounds.h"

namespace QueloHospitalMobile::UI {

namespace {

const Engine::JoinReset joined([] {
    HUD::RefreshBoosters = nullptr;
    HUD::CheckPaymentButtons = nullptr;
});

using Room = Hospital::HospitalRoom;

// A missing child gives null, which the users of the stored references test, so the overlay still
// works without that child.
Engine::SceneObject* Named(const Engine::Component& root, std::string_view name) {
    auto* found =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(&root, name);
    return found != nullptr ? &found->GetSceneObject() : nullptr;
}

}  // namespace

HUD::Rotation::Rotation(Engine::Transform* target) : toRotate(target) {}

void HUD::Rotation::Rotate() {
    if (auto* target = toRotate.Get()) {
        // Each call adds one degree about the z axis to the rotation already there, so 360 calls
        // make a full turn, whatever time they take.
        target->SetLocalRotation(target->LocalRotation() *
                                 Engine::Quaternion::Euler(0.0f, 0.0f, -1.0f));
    }
}

void HUD::OnCreate() {
    UIItem::OnCreate();
    // A second overlay destroys itself and returns before it subscribes to anything, so each event
    // keeps a single handler.
    if (instance != nullptr && instance != this) {
        Engine::Destroy(this);
        return;
    }
    instance = this;

    if (auto* quests = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(
            this, "btn_Quests")) {
        quests->onClick.AddListener(*this, [this] { OnQuests(); });
    }
    if (auto* rooms = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(
            this, "btn_Rooms")) {
        rooms->onClick.AddListener(
            *this, [] { DialogContainer::Instance().OpenNamed("dialog_BuildRooms"); });
    }
    questHint = Named(*this, "img_QuestHint");
    SetQuestHintEnabled(false);
    // A goal done that is not its quest's last lights the hint; a whole quest done does not.
    Listen(Quests::QuestData::GoalCompleted,
           [this](Quests::QuestData&, Quests::QuestGoalData&) { SetQuestHintEnabled(true); });
    mainMenu = ComponentExtensions::GetComponentInAnchestor<MainMenuButton>(this);

    worldClick = Events::PlayerInputEvent::Instance().AddClickListener(
        0, [this](Engine::Vector3 position) { OnClick(position); });

    auto& tutorial = Tutorial::Controller::Instance();
    Listen(tutorial.Started, [this] {
        // The flag is set before ShowButtons, which then takes its held-off branch. On Ended it is
        // cleared first, or the request to show would be refused.
        buttonsAreDisabled = true;
        ShowButtons(false);
    });
    Listen(tutorial.Ended, [this] {
        buttonsAreDisabled = false;
        ShowButtons(true);
    });
    Listen(Dialog::Opened, [this](Dialog&) { ShowButtons(false); });
    Listen(Dialog::Closed, [this](Dialog&) {
        // A dialog that closes while a build is expected leaves the buttons hidden; onBuild asks
        // again when build mode changes.
        if (!Room::Build::Expected()) {
            ShowButtons(true);
        }
    });
    const auto onAssign = [this](NonPlayerCharacter::NPC&) {
        ShowButtons(!Room::Assign::Expected());
    };
    Listen(NonPlayerCharacter::NPC::AssignStart, onAssign);
    Listen(NonPlayerCharacter::NPC::AssignEnd, onAssign);
    const auto onBuild = [this] { ShowButtons(!Room::Build::Expected()); };
    Listen(Room::Build::Enabled, onBuild);
    Listen(Room::Build::Disabled, onBuild);
    Listen(Room::Swap::Enabled, [this] { ShowButtons(false); });
    Listen(Room::Swap::Disabled, [this] { ShowButtons(true); });

    pendingRequestPanel = Named(*this, "panel_PendingRequest");
    if (auto* panel = pendingRequestPanel.Get()) {
        loadingPanel =
            Rotation(ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
                &panel->GetTransform(), "img_Loading"));
    }
    // Asked last, when instance is set and the children have been looked up, so the hook can reach
    // this overlay through Instance().
    if (RefreshBoosters) {
        RefreshBoosters();
    }
}

void HUD::OnDestroy() {
    // A destroyed duplicate comes through here too and must not clear the pointer to the overlay
    // still in use.
    if (instance == this) {
        instance = nullptr;
    }
}

void HUD::OnEnable() {
    if (shallHide) {
        // Behind the start screen until its Play shows the overlay.
        shallHide = false;
        GetSceneObject().SetActive(false);
    } else if (CheckPaymentButtons) {
        CheckPaymentButtons();
    }
}

void HUD::OnUpdate() {
    if (auto* panel = pendingRequestPanel.Get(); panel != nullptr && panel->ActiveSelf()) {
        loadingPanel.Rotate();
    }
}

PlayerInformationPanel* HUD::Information() const {
    return ComponentExtensions::GetComponentInAnchestor<PlayerInformationPanel>(this);
}

Engine::Transform* HUD::BoosterPanel() const {
    return ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(this,
                                                                                  "panel_Boosters");
}

MainMenuPanel* HUD::Menu() const {
    return ComponentExtensions::GetComponentInAnchestor<MainMenuPanel>(this);
}

void HUD::SetTrigger(std::string_view trigger) {
    if (auto* animator = GetSceneObject().GetComponent<Engine::Animator>()) {
        animator->SetTrigger(trigger);
    }
}

bool HUD::FreeForButtons() {
    return !Room::Assign::Expected() && !Room::Build::Expected() && !Room::Swap::IsEnabled() &&
           !DialogContainer::Instance().IsDialogOpen();
}

// Showing is a request, granted only when FreeForButtons agrees, while hiding is carried out at
// once. Triggers fire only on a change: with the buttons already visible, ShowButtons(true) sends
// no second "Enable". The sound follows the resulting state, so a refused request plays the out
// sound.
void HUD::ShowButtons(bool visible) {
    if (buttonsAreDisabled) {
        if (buttonsVisible) {
            SetTrigger("Disable");
            buttonsVisible = false;
        }
        UiSounds::Play(UiSounds::Sounds::MenuButtonsOut);
        return;
    }
    if (visible) {
        if (!buttonsVisible && FreeForButtons()) {
            SetTrigger("Enable");
            buttonsVisible = true;
        }
    } else if (buttonsVisible) {
        SetTrigger("Disable");
        buttonsVisible = false;
    }
    UiSounds::Play(buttonsVisible ? UiSounds::Sounds::MenuButtonsIn
                                  : UiSounds::Sounds::MenuButtonsOut);
}

// Releasing the hold is still only a request: with a dialog open, DisableButtons(false) clears the
// flag but hidden buttons stay hidden.
void HUD::DisableButtons(bool disabled) {
    buttonsAreDisabled = disabled;
    ShowButtons(!disabled);
}

void HUD::RefreshMainButtons() {
    if (auto* menu = Menu()) {
        menu->RefreshButtons();
    }
}

void HUD::Expand() {
    if (auto* menu = Menu()) {
        menu->Open();
    }
}

void HUD::Shrink() {
    if (auto* menu = Menu()) {
        menu->Close();
    }
}

void HUD::SetQuestHintEnabled(bool enabled) {
    if (auto* hint = questHint.Get()) {
        hint->SetActive(enabled);
    }
}

void HUD::OnQuests() {
    SetQuestHintEnabled(false);
    DialogContainer::Instance().OpenNamed("dialog_Quests");
}

void HUD::OnClick(Engine::Vector3 position) {
    (void)position;
    auto* menu = mainMenu.Get();
    if (menu == nullptr || !menu->IsOpen()) {
        return;
    }
    auto* events = Engine::EventSystem::Current();
    // A click on the interface is left to the element under the pointer; a click on the world
    // closes the menu. Without an event system the test is skipped and the menu closes.
    if (events != nullptr &&
        InterfacePointerExtension::IsPointerOverAnUserInterfaceInstance(*events)) {
        return;
    }
    menu->Close();
}

void HUD::OnPurchaseRequested() {
    if (auto* panel = pendingRequestPanel.Get()) {
        panel->SetActive(true);
    }
    Events::PlayerInputEvent::SetBlocked(kPurchaseReason, true);
}

void HUD::OnPurchaseEnded() {
    if (auto* panel = pendingRequestPanel.Get()) {
        panel->SetActive(false);
    }
    Events::PlayerInputEvent::SetBlocked(kPurchaseReason, false);
}

// Read from the input block and not from the panel, so the answer holds even when the overlay has
// no pending panel.
bool HUD::PurchasePending() const {
    return Events::PlayerInputEvent::IsBlocked(kPurchaseReason);
}

void HUDOverview::Initialize() {
    const auto buttons = ComponentExtensions::GetComponentsInAnchestors<Engine::Button>(this);
    if (buttons.empty()) {
        return;  // nothing to open or close it with
    }
    for (auto* button : buttons) {
        const std::string& name = button->GetSceneObject().Name();
        if (name == "btn_CloseOverview" || name == "btn_Quickview") {
            button->onClick.AddListener(*this, [this] { OpenOrClose(); });
        }
    }
    // Reached only when buttons were found. An item without them stays uninitialised yet is still
    // registered, since the early return is not a throw.
    isInitialized = true;
    isOpen = false;
}

void HUDOverview::SetTrigger(std::string_view trigger) {
    if (auto* animator = GetSceneObject().GetComponent<Engine::Animator>()) {
        animator->SetTrigger(trigger);
    }
}

void HUDOverview::Open() {
    SetTrigger("Enable");
}

void HUDOverview::Close() {
    SetTrigger("Disable");
}

void HUDOverview::OpenOrClose() {
    if (isOpen) {
        Close();
    } else {
        Open();
    }
    // The state flips here and not in Open or Close, which only send a trigger. It starts false,
    // so the first press opens and the second closes.
    isOpen = !isOpen;
}

}  // namespace QueloHospitalMobile::UI
