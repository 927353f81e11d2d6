#pragma once

#include "ui/Dialog.h"

namespace QueloHospitalMobile::UI {

/// The nine-day login calendar.
class DailyLoginDialog : public Dialog {};

}  // namespace QueloHospitalMobile::UI
