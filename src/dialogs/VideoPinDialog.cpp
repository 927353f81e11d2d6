/*
 * Turns every way the dialog can close into an answer for whoever asked. InitializeCustom wires
 * the buttons and listens to the events all dialogs share; the two click handlers set `answered`
 * before they raise their event and close. OnClosed then reads that flag, declines if it is unset,
 * and saves the switch.
 */
#include "dialogs/VideoPinDialog.h"

#include "core/language/LanguageRefresher.h"
#include "core/prototypes/Constants.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"

#include <string>

namespace QueloHospitalMobile::UI {

void VideoPinDialog::InitializeCustom() {
    if (auto* show =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(this, "btn_Show")) {
        show->onClick.AddListener(*this, [this] { OnClickedShow(); });
    }
    if (auto* close = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(
            this, "btn_Close")) {
        // Listeners attached earlier are dropped, so a tap does not run them beside
        // OnClickedClose.
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener(*this, [this] { OnClickedClose(); });
    }
    Listen(Dialog::Closed, [this](Dialog& dialog) { OnClosed(dialog); });
    // The constants are read after the dialogs are made: the time saved is written at opening.
    Listen(Dialog::Opened, [this](Dialog& dialog) {
        // The event reports any dialog's opening, so the others are filtered out here.
        if (&dialog != this) {
            return;
        }
        if (auto* description =
                ComponentExtensions::GetComponentInAnchestorsByName<Language::LanguageRefresher>(
                    this, "txt_Description")) {
            const float seconds = Prototype::Constants::Instance().Get("VideoPinValue");
            description->SetLanguageId("desc_VideoPin",
                                       {NumberExtension::ToGameTimeShortened(seconds)});
        }
    });
}

void VideoPinDialog::OnClickedShow() {
    if (!IsOpen()) {
        return;
    }
    // Set before the raise: a listener may close the dialog itself, and OnClosed must already see
    // the answer or it would decline too.
    answered = true;
    Accepted.Raise();
    Close();
}

void VideoPinDialog::OnClickedClose() {
    if (!IsOpen()) {
        return;
    }
    answered = true;
    Denied.Raise();
    Close();
}

void VideoPinDialog::OnClosed(Dialog& dialog) {
    if (&dialog != this) {
        return;
    }
    // A pin that asked must hear an answer, or its next tap would ask on top of this one.
    const bool hadAnswer = answered;
    // Cleared before Denied is raised, so the next opening starts unanswered.
    answered = false;
    if (!hadAnswer) {
        Denied.Raise();
    }
    auto* toggle = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Toggle>(
        this, "panel_DontShowAgain");
    // Without the switch in the layout "false" is saved.
    const bool on = toggle != nullptr && toggle->IsOn();
    if (auto* store = SaveHandler::Module()) {
        store->Set<std::string>(kDontShowAgainKey, on ? "true" : "false");
        store->Save(kDontShowAgainKey);
    }
}

}  // namespace QueloHospitalMobile::UI
