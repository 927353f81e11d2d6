#pragma once

#include "ui/Dialog.h"

namespace QueloHospitalMobile::UI {

/// The dialog that offers to skip a timer for premium currency; its skip button is the
/// descendant "btn_Skip".
class TimeSkipDialog : public Dialog {
protected:
    void InitializeCustom() override {}
};

}  // namespace QueloHospitalMobile::UI
