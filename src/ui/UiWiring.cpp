#include "ui/UiWiring.h"

#include "core/game/GameWiring.h"
#include "engine/input/Input.h"
#include "ui/Dialog.h"
#include "ui/DialogContainer.h"

namespace QueloHospitalMobile {

void RegisterUi(GameWiring& wiring) {
    wiring.EachRunningFrame([] {
        if (!Engine::Input::BackKeyDown()) {
            return;
        }
        auto& dialogs = UI::DialogContainer::Instance();
        if (!dialogs.IsDialogOpen()) {
            if (auto* quit = dialogs.Get<UI::QuitGameDialog>()) {
                quit->Open();
            }
        }
    });
}

}  // namespace QueloHospitalMobile
