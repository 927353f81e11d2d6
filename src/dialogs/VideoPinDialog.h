#pragma once

#include "engine/events/Event.h"
#include "ui/Dialog.h"

namespace QueloHospitalMobile::UI {

/// The question before a video pin's advert: watch it (`Accepted`) or not (`Denied`, also when
/// the dialog is closed). So far only the answers; the dialog's own screen, with its
/// do-not-show-again switch, comes with the management dialogs.
class VideoPinDialog : public Dialog {
public:
    Engine::Event<> Accepted;
    Engine::Event<> Denied;

    /// The player chose to watch: the dialog closes, then `Accepted`.
    void Accept() {
        if (!IsOpen()) {
            return;
        }
        answered = true;
        Close();
        Accepted.Raise();
    }
    /// The player declined: the dialog closes, then `Denied`.
    void Deny() {
        if (!IsOpen()) {
            return;
        }
        answered = true;
        Close();
        Denied.Raise();
    }
    /// Closing without an answer declines.
    void Close() override {
        if (!IsOpen()) {
            return;
        }
        const bool hadAnswer = answered;
        answered = false;
        Dialog::Close();
        if (!hadAnswer) {
            Denied.Raise();
        }
    }

protected:
    void InitializeCustom() override {}

private:
    bool answered = false;
};

}  // namespace QueloHospitalMobile::UI
