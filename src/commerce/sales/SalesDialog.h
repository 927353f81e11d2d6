#pragma once

#include "ui/Dialog.h"

namespace QueloHospitalMobile::UI {

/// The announcement of a running sale: its speech bubble plays in when it opens, its shop
/// button leads to the sale's tab of the shop.
class SalesDialog : public Dialog {
public:
    void OnClicked();

protected:
    void InitializeCustom() override;
};

}  // namespace QueloHospitalMobile::UI
