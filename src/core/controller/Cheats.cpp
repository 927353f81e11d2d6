#include "core/controller/Cheats.h"

#include "characters/NPCController.h"
#include "core/controller/GameController.h"
#include "core/player/Player.h"
#include "engine/input/Input.h"
#include "ui/AdHandler.h"
#include "ui/DialogContainer.h"

namespace QueloHospitalMobile::Core {

namespace {

bool Pressed(Engine::KeyCode key) {
    return Engine::Input::Shift() && Engine::Input::GetKeyDown(key);
}

}  // namespace

void Cheats::Check() {
    auto* controller = GameController::Instance();
    if (controller == nullptr) {
        return;
    }
    if (Pressed(Engine::KeyCode::Space)) {
        controller->Player().ForceLevelUp(1);
    }
    if (Pressed(Engine::KeyCode::P) && !controller->IsPaused()) {
        controller->PerformPause(false);
    }
    if (Pressed(Engine::KeyCode::T)) {
        if (auto* dialog = UI::DialogContainer::Instance().Get<UI::RateUsDialog>()) {
            dialog->Open();
        }
    }
    if (Pressed(Engine::KeyCode::W)) {
        AdHandler::Display();
    }
    if (Pressed(Engine::KeyCode::D)) {
        NonPlayerCharacter::NPCController::Instance().ReloadDoctors();
    }
}

}  // namespace QueloHospitalMobile::Core
