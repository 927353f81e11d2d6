#pragma once

#include "engine/core/Ref.h"
#include "ui/Dialog.h"

#include <vector>

namespace QueloHospitalMobile::UI {

/// The registry of the scene's dialogs; dialogs enter it when created.
class DialogContainer {
public:
    static DialogContainer& Instance();

    void Register(Dialog& dialog);
    void Unregister(Dialog& dialog);

    /// The first registered dialog of that type, or none.
    template <class T>
    [[nodiscard]] T* Get() const {
        for (const auto& ref : dialogs) {
            if (auto* typed = dynamic_cast<T*>(ref.Get())) {
                return typed;
            }
        }
        return nullptr;
    }

    /// Some registered dialog is open.
    [[nodiscard]] bool IsDialogOpen() const;

    /// Called by a dialog that closed: with no dialog open any more, player input comes back.
    void OnDialogClosed();

private:
    std::vector<Engine::Ref<Dialog>> dialogs;
};

}  // namespace QueloHospitalMobile::UI
