#pragma once

#include "engine/events/Event.h"
#include "ui/Dialog.h"

namespace QueloHospitalMobile::UI {

/// The question before a video pin's advert ("dialog_VideoPin"): "btn_Show" watches it
/// (`Accepted`), "btn_Close" declines (`Denied`). A dialog closed without an answer (the
/// backdrop, all dialogs closing) declines too, once. However it closes, the switch
/// "panel_DontShowAgain" is saved under "VideoPinDialogDontShowAgain"; while it is on, video
/// pins show their advert without asking.
class VideoPinDialog : public Dialog {
public:
    static constexpr const char* kDontShowAgainKey = "VideoPinDialogDontShowAgain";

    Engine::Event<> Accepted;
    Engine::Event<> Denied;

    /// Raises `Accepted`, then closes; nothing while closed.
    void OnClickedShow();
    /// Raises `Denied`, then closes; nothing while closed.
    void OnClickedClose();

protected:
    void InitializeCustom() override;

private:
    void OnClosed(Dialog& dialog);

    bool answered = false;
};

}  // namespace QueloHospitalMobile::UI
