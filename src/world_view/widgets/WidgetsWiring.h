#pragma once

namespace QueloHospitalMobile {

/// The room widgets' scene components: the doctor, break-room and rest widgets, the timer
/// panels over the processes, and the doctors dialogs they open.
void RegisterWidgetComponents();

}  // namespace QueloHospitalMobile
