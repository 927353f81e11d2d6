#pragma once

#include <optional>

namespace NonPlayerCharacter {
class DoctorData;
}

namespace NonPlayerCharacter::Doctors {

/// The treatment time a room's doctor would take for a treatment of `duration` seconds, as the
/// assign previews show it: shortened by the doctor's speed level times the "speed" attribute's
/// bonus (truncated), never below 0. Without a doctor the time is not shortened; a doctor
/// without a speed attribute shows the whole time too, and that is reported once a game.
[[nodiscard]] int PreviewTreatmentSeconds(int duration, const DoctorData* doctor);

/// The soft-currency reward a patient with a base reward of `base` would pay in a room: the
/// special treatment room adds the chief doctor's share (constant "ChiefDoctorBonusReward"), and
/// the room's doctor raises the sum by its skill value minus one; each share is truncated.
[[nodiscard]] int PreviewReward(int base, const DoctorData* doctor, bool specialTreatmentRoom);

/// The time less trunc(duration × speed level × bonus per level), in single precision, never
/// below 0.
[[nodiscard]] int ShortenedTreatmentSeconds(int duration, int speedLevel, float bonus);

/// A whole base reward raised by a share (the chief doctor's, 0 elsewhere) and then, with a
/// doctor, by its skill factor minus one; each share truncated, in single precision.
[[nodiscard]] int RaisedReward(int base, float specialShare, std::optional<float> skill);

/// Warns once a game that a previewing doctor has no speed attribute (the time is shown whole).
void ReportMissingSpeed();

}  // namespace NonPlayerCharacter::Doctors
