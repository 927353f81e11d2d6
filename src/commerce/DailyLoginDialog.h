#pragma once

#include "ui/Dialog.h"

namespace QueloHospitalMobile::UI {

/// The nine-day login calendar.
class DailyLoginDialog : public Dialog {
protected:
    void InitializeCustom() override {}
    /// The day's reward is taken with its own button.
    [[nodiscard]] bool ClosesOnBackdrop() const override { return false; }
};

}  // namespace QueloHospitalMobile::UI
