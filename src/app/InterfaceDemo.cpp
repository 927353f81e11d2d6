/*
 * Polls on its updates until the translations are initialized and the information dialog can be
 * found, then opens the dialog's not-enough prompt once and stays idle.
 */
#include "app/InterfaceDemo.h"

#include "core/language/LanguageLoader.h"
#include "core/price/Price.h"
#include "engine/core/ComponentRegistry.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"

namespace Quelo {

void InterfaceDemo::Register() {
    Engine::ComponentRegistry::Instance().Register<InterfaceDemo>("InterfaceDemo");
}

void InterfaceDemo::OnUpdate() {
    if (shown || !QueloHospitalMobile::Language::LanguageLoader::Instance().IsInitialized()) {
        return;
    }
    using QueloHospitalMobile::UI::InformationDialog;
    if (auto* dialog =
            QueloHospitalMobile::UI::DialogContainer::Instance().Get<InformationDialog>()) {
        // Set only after a dialog was found, so a missing one is looked up again on the next
        // update.
        shown = true;
        dialog->SetNotEnough(Price(Currencies::SoftCurrency, 1250));
    }
}

}  // namespace Quelo
