/*
 * Takes over the lists of received doctors, prices and medicines once the dialog is known to have
 * the panel for them.
 */
#include "commerce/RecievedItemsDialog.h"

#include "core/exceptions/GameExceptions.h"
#include "engine/core/Transform.h"
#include "foundation/ComponentExtensions.h"

#include <utility>

namespace QueloHospitalMobile::UI {

void RecievedItemsDialog::Setup(Doctors newDoctors, std::vector<Price> newPrices,
                                Medicines newMedicines) {
    // Checked before anything is moved, so a throw leaves the lists of the previous Setup
    // unchanged.
    if (ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
            this, "panel_RecievedItems") == nullptr) {
        throw Exception::UIException("RecievedItemsDialog: no panel_RecievedItems to fill");
    }
    doctors = std::move(newDoctors);
    prices = std::move(newPrices);
    medicines = std::move(newMedicines);
}

}  // namespace QueloHospitalMobile::UI
