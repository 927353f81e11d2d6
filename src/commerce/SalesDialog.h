#pragma once

#include "ui/Dialog.h"

namespace QueloHospitalMobile::UI {

/// The dialog that presents a running sale.
class SalesDialog : public Dialog {
protected:
    void InitializeCustom() override {}
};

}  // namespace QueloHospitalMobile::UI
