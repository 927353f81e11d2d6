/*
 * Connects the build dialogs to the rest of the game in two separate steps. One registers the
 * component types by name, with a setter that loads the catalogue's row template. The other hands
 * callbacks to the hospital room, the start screen and the medicine row, through which they reach
 * a dialog. Each callback looks its dialog up when it is called and does nothing if the container
 * returns none.
 */
#include "dialogs/build/BuildWiring.h"

#include "core/resources/ResourcePreload.h"
#include "dialogs/build/BuildModePanel.h"
#include "dialogs/build/BuildRoomsDialog.h"
#include "dialogs/build/SwapModePanel.h"
#include "dialogs/pharmacy/MedicineItem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "ui/StartScreen.h"

#include <exception>
#include <string>

namespace QueloHospitalMobile {

namespace {

UI::BuildRoomsDialog* Catalogue() {
    return UI::DialogContainer::Instance().Get<UI::BuildRoomsDialog>();
}

}  // namespace

void RegisterBuildDialogComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<UI::BuildRoomsDialog>("BuildRoomsDialog")
        .Setter("ItemPrefab", [](UI::BuildRoomsDialog& dialog, const nlohmann::ordered_json& path) {
            // A value that is not a JSON string throws in get, so a bad path and a failed load
            // both end in the warning below and registration data stays usable.
            try {
                dialog.ItemPrefab =
                    Engine::SceneManager::Current().LoadTemplate(path.get<std::string>());
            } catch (const std::exception& e) {
                // The shipped row is used instead.
                Engine::Log::Warning(std::string("[BuildRoomsDialog] ItemPrefab: ") + e.what());
            }
        });
    registry.Register<UI::BuildRoomItem>("BuildRoomItem");
    registry.Register<UI::BuildRoomPanel>("BuildRoomPanel");
    registry.Register<UI::BuildModePanel>("BuildModePanel");
    registry.Register<UI::SwapModePanel>("SwapModePanel");
    registry.Register<UI::SwapRoomPaybackDialog>("SwapRoomPaybackDialog");
}

void RegisterBuildDialogs(GameWiring& /*wiring*/) {
    using Tabs = UI::BuildRoomsDialog::Tabs;
    // The catalogue's pictures are read while the game loads, not at its first opening.
    ResourcePreload::Instance().Declare(&UI::BuildRoomItem::DeclarePictures);
    // An empty place: the kind curing the patient being placed is looked for from the start;
    // without one the treatment tab opens at the top.
    Hospital::HospitalRoom::OpenBuildDialog = [](Hospital::HospitalRoom&, const std::string& cure) {
        // Looked up at each call and not captured, so the dialog need not exist yet when the
        // callbacks are assigned.
        UI::BuildRoomsDialog* dialog = Catalogue();
        if (dialog == nullptr) {
            return;
        }
        // The order differs by case: with a cure, tab and search are set before opening; without
        // one, the dialog is opened first and then moved to the treatment tab.
        if (!cure.empty()) {
            dialog->SetTab(static_cast<int>(Tabs::Treatment), cure);
            dialog->Open();
        } else {
            dialog->Open();
            dialog->SetTab(static_cast<int>(Tabs::Treatment), {});
        }
    };
    UI::StartScreen::OfferSwapPayback = [] {
        if (auto* payback = UI::DialogContainer::Instance().Get<UI::SwapRoomPaybackDialog>()) {
            payback->Setup();
        }
    };
    UI::MedicineItem::OpenPharmacyBuildTab = [](const std::string& productionRoom) {
        UI::BuildRoomsDialog* dialog = Catalogue();
        if (dialog == nullptr) {
            return;
        }
        // Opened before the tab is set, unlike the cure case above.
        dialog->Open();
        dialog->SetTab(static_cast<int>(Tabs::Pharmacy), productionRoom);
    };
}

}  // namespace QueloHospitalMobile
