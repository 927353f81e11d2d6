#pragma once

namespace NonPlayerCharacter {
class DoctorData;
}

namespace NonPlayerCharacter::Doctors {

/// The treatment time a room's doctor would take for a treatment of `duration` seconds, as the
/// assign previews show it: shortened by the doctor's speed level times the "speed" attribute's
/// bonus (truncated), never below 0. Without a doctor the time is not shortened; a doctor
/// without a speed attribute shows the whole time too, and that is logged once per run.
[[nodiscard]] int PreviewTreatmentSeconds(int duration, const DoctorData* doctor);

/// The soft-currency reward a patient with a base reward of `base` would pay in a room: the
/// special treatment room adds the chief doctor's share (constant "ChiefDoctorBonusReward"), and
/// the room's doctor raises the sum by its skill value minus one; each share is truncated.
[[nodiscard]] int PreviewReward(int base, const DoctorData* doctor, bool specialTreatmentRoom);

}  // namespace NonPlayerCharacter::Doctors
