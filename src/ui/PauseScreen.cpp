/*
 * Reacts to the game's pause event by covering the hospital with this screen, and undoes that when
 * Play is tapped. OnCreate wires the buttons, subscribes to the pause and dialog events and then
 * hides the object, so it is the pause event that brings it up through OnPause. OnPlay starts the
 * Resume routine, which reverses those steps and hides the screen after a short wait. The flags
 * isPaused and resuming guard this path: Play works only between a pause and the first accepted
 * tap.
 */
#include "ui/PauseScreen.h"

#include "core/game/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/io/Settings.h"
#include "engine/math/Quaternion.h"
#include "engine/reset/ResetList.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "platform/IBrowser.h"
#include "tutorial/Controller.h"
#include "ui/DialogContainer.h"
#include "ui/HUD.h"
#include "ui/SettingsDialog.h"

#include <exception>
#include <string>
#include <utility>

namespace QueloHospitalMobile::UI {

namespace {

// The address is static and outlives a single screen, and OnCreate reads the setting only while it
// is empty; clearing it makes the next run read the setting again.
const Engine::JoinReset joined([] { PauseScreen::url.clear(); });

Hospital::Hospital* Tower() {
    auto* controller = Hospital::HospitalController::Instance();
    return controller != nullptr ? controller->Active() : nullptr;
}

}  // namespace

PauseScreen::ShineRotation::ShineRotation(Engine::Transform* target) : toRotate(target) {}

void PauseScreen::ShineRotation::Rotate() {
    if (auto* target = toRotate.Get()) {
        // Multiplying on the right turns the image about its own z axis. The step is per call, not
        // per second, so ten frames give -1 degree and the speed follows the frame rate.
        target->SetLocalRotation(target->LocalRotation() *
                                 Engine::Quaternion::Euler(0.0f, 0.0f, -0.1f));
    }
}

void PauseScreen::OnCreate() {
    UIItem::OnCreate();
    if (url.empty()) {
        url = Engine::Settings::GetString("legalPagesAddress", "");
    }
    Listen(Dialog::Opened, [this](Dialog&) { SetAllButtonsActive(false); });
    Listen(Dialog::Closed, [this](Dialog&) {
        // One dialog closing may leave another open, so the buttons come back only once the
        // container reports none.
        if (!DialogContainer::Instance().IsDialogOpen()) {
            SetAllButtonsActive(true);
        }
    });
    const std::pair<std::string_view, void (PauseScreen::*)()> buttons[] = {
        {"btn_Play", &PauseScreen::OnPlay},
        {"btn_Settings", &PauseScreen::OnSettings},
        {"panel_LinkTerms", &PauseScreen::OnTerms},
        {"panel_DataPrivacyStatement", &PauseScreen::OnPrivacy},
        {"panel_LinkImprint", &PauseScreen::OnImprint}};
    for (const auto& [name, handler] : buttons) {
        if (auto* button =
                ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(this, name)) {
            // A copy of the binding: clang 14 cannot capture a structured binding.
            button->onClick.AddListener(*this, [this, call = handler] { (this->*call)(); });
            // The legal links are recognised by exclusion: a new button in the table is hidden
            // without an address unless it is excepted here as well.
            if (handler != &PauseScreen::OnPlay && handler != &PauseScreen::OnSettings) {
                button->GetSceneObject().SetActive(!url.empty());
            }
        }
    }
    shine = ShineRotation(
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(this, "img_Corona"));
    Listen(Game::Pause, [this] { OnPause(); });
    isPaused = false;
    GetSceneObject().SetActive(false);
}

void PauseScreen::OnUpdate() {
    shine.Rotate();
}

void PauseScreen::ShowHud(bool show) {
    auto* hud = HUD::Instance();
    auto* group =
        hud != nullptr ? hud->GetSceneObject().GetComponent<Engine::CanvasGroup>() : nullptr;
    if (group == nullptr) {
        return;
    }
    // Zero alpha alone makes the HUD invisible but would leave it taking taps, so interaction and
    // raycasts are switched with it.
    group->SetAlpha(show ? 1.0f : 0.0f);
    group->SetInteractable(show);
    group->SetBlocksRaycasts(show);
}

void PauseScreen::OnPause() {
    if (!Game::GameStarted || Tutorial::Controller::Instance().IsActive()) {
        return;
    }
    isPaused = true;
    GetSceneObject().SetActive(true);
    DialogContainer::Instance().CloseAll();
    if (auto* tower = Tower()) {
        tower->ActivateFaccadeInstant();
    }
    ShowHud(false);
}

void PauseScreen::OnPlay() {
    if (!isPaused || resuming) {
        return;
    }
    // Set before the routine starts, so a second tap during its wait is turned away by the guard
    // above.
    resuming = true;
    StartRoutine(Resume());
}

Engine::Routine PauseScreen::Resume() {
    if (auto* game = Game::Current()) {
        game->PerformResume();
    }
    ShowHud(true);
    if (auto* tower = Tower()) {
        tower->DeactivateFaccade();
    }
    // IsPaused still reports true during this wait, although the game has already been told to
    // resume.
    co_await Engine::WaitForSeconds{0.25f};
    if (Engine::Prefs::GetInt("TutorialsEnabled", 0) == 1) {
        Tutorial::TutorialChecker::InvokeTutorial();
    }
    Processes::ProcessMediator::RefreshAll();
    isPaused = false;
    resuming = false;
    GetSceneObject().SetActive(false);
}

void PauseScreen::OnSettings() {
    try {
        if (auto* settings = DialogContainer::Instance().Get<SettingsDialog>()) {
            settings->Open();
        }
    } catch (const std::exception&) {
        // A settings dialog that fails to open leaves the pause screen as it is.
    }
}

void PauseScreen::Open(std::string_view path) const {
    if (!url.empty()) {
        (void)Platform::IBrowser::Current().Open(url + std::string(path));
    }
}

void PauseScreen::OnTerms() {
    Open(terms);
}

void PauseScreen::OnPrivacy() {
    Open(privacy);
}

void PauseScreen::OnImprint() {
    Open(imprint);
}

void PauseScreen::SetAllButtonsActive(bool active) {
    for (auto* button : ComponentExtensions::GetComponentsInAnchestors<Engine::Button>(this)) {
        button->SetInteractable(active);
    }
}

}  // namespace QueloHospitalMobile::UI
