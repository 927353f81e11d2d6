#pragma once

#include "hospital/scene/HospitalRoom.h"

namespace QueloHospitalMobile::Hospital {

/// The chief doctor's room: every character leaving it starts the room's rest period of
/// "ChiefDoctorCoolDown" whole seconds.
class SpecialTreatmentRoom final : public HospitalRoom {
public:
    /// Ends the running rest period (the player skipped the break).
    void SkipCurrentBreak();

protected:
    void OnCreate() override;
};

}  // namespace QueloHospitalMobile::Hospital
