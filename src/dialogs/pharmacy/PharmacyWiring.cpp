/*
 * Registers the component names of the pharmacy, inventory and shop dialogs with the component
 * registry, and fills two static hooks through which hospital code reaches those dialogs. Neither
 * hook holds a dialog: the one for a room looks it up at each call, so a tap without a pharmacy
 * dialog is simply ignored.
 */
#include "dialogs/pharmacy/PharmacyWiring.h"

#include "dialogs/pharmacy/InventoryDialog.h"
#include "dialogs/pharmacy/MedShelf.h"
#include "dialogs/pharmacy/MedShopDialog.h"
#include "dialogs/pharmacy/MedicineItem.h"
#include "dialogs/pharmacy/PharmacyDialog.h"
#include "dialogs/pharmacy/ProdSlot.h"
#include "dialogs/pharmacy/RemoveFromInventoryDialog.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "ui/TabBar.h"
#include "ui/VerticalList.h"
#include "world_view/handlers/RoomPinHandler.h"

#include <exception>
#include <string>

namespace QueloHospitalMobile {

void RegisterPharmacyDialogComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    // The string is the key a type is registered under, so renaming one here means renaming it
    // wherever the key is used.
    registry.Register<PharmacyDialog>("PharmacyDialog");
    registry.Register<UI::MedShelf>("MedShelf");
    registry.Register<UI::Pharmachine>("Pharmachine");
    registry.Register<UI::ProdSlot>("ProdSlot");
    registry.Register<UI::MedicineItem>("MedicineItem");
    registry.Register<UI::InventoryDialog>("InventoryDialog");
    registry.Register<UI::InventoryItem>("InventoryItem");
    registry.Register<UI::MedTooltip>("MedTooltip");
    registry.Register<UI::ItemDescriptionDialog>("ItemDescriptionDialog");
    registry.Register<UI::RemoveFromInventoryDialog>("RemoveFromInventoryDialog");
    registry.Register<UI::MedShopDialog>("MedShopDialog");
    registry.Register<UI::BestPriceOffer>("BestPriceOffer");
    registry.Register<UI::RegularOffer>("RegularOffer");
    registry.Register<UI::MedShopButton>("MedShopButton");
    registry.Register<UI::PharmaShopButton>("PharmaShopButton");
    // The toolkit's row list and tab, which the inventory and the shop are the first to use
    // in a template.
    registry.Register<UI::VerticalList>("VerticalList");
    registry.Register<UI::Tab>("Tab");
}

void RegisterPharmacyDialogs(GameWiring& /*wiring*/) {
    Hospital::HospitalRoom::OpenPharmacyDialog = [](Hospital::HospitalRoom& room) {
        auto* dialog = UI::DialogContainer::Instance().Get<PharmacyDialog>();
        if (dialog == nullptr) {
            return;
        }
        // Opening has to come first, because Setup does nothing on a closed dialog.
        dialog->Open();
        try {
            dialog->Setup(&room);
        } catch (const std::exception& e) {
            // Setup throws for a room without data or one that is no pharmacy. The error is logged
            // and the dialog closed, so the exception does not travel on into the code that called
            // the hook.
            Engine::Log::Error(std::string("PharmacyDialog: ") + e.what());
            dialog->Close();
        }
    };
    // The full-inventory message of a pharmacy's ready pin opens the inventory to expand it.
    Hospital::UI::RoomPinHandler::OpenInventoryToExpand = [] {
        UI::InventoryDialog::OpenToExpand();
    };
}

}  // namespace QueloHospitalMobile
