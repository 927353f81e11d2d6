#pragma once

#include "ui/Container.h"
#include "ui/Dialog.h"

namespace QueloHospitalMobile::UI {

/// The registry of the scene's dialogs; dialogs enter it when created and stay for the run.
class DialogContainer : public Container<Dialog> {
public:
    static DialogContainer& Instance();

    using Container<Dialog>::Get;

    /// Some registered dialog is open (a closing one is not).
    [[nodiscard]] bool IsDialogOpen() const;
    [[nodiscard]] bool GetOpenedDialog() const { return IsDialogOpen(); }
    /// Closes, in registration order, the dialogs open when the call starts.
    void CloseAll();
    void CloseOpenedDialog() { CloseAll(); }
    /// Opens the dialog whose object has that name and returns it; one the game does not have
    /// is logged once by name and none is returned.
    Dialog* OpenNamed(std::string_view name);

    /// Called by a closing dialog before it announces itself: with no dialog open any more, the
    /// dialogs stop holding the world input off.
    void OnDialogClosed();
};

}  // namespace QueloHospitalMobile::UI
