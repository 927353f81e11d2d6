/*
 * Works out the seconds and the reward an assignment preview shows for a room and an optional
 * doctor. The two preview functions look up the doctor's attributes, the speed prototype and the
 * bonus constant; the arithmetic sits in ShortenedTreatmentSeconds and RaisedReward, which take
 * plain numbers and touch no game state.
 */
#include "characters/doctors/TreatmentPreview.h"

#include "characters/doctors/Attribute.h"
#include "characters/doctors/DoctorData.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/DoctorAttribute.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"

#include <algorithm>
#include <cmath>

namespace NonPlayerCharacter::Doctors {

namespace {

bool loggedMissingSpeed = false;
// Clears the flag when the reset list runs, so a new game can log the warning again.
const Engine::JoinReset joined([] { loggedMissingSpeed = false; });

}  // namespace

void ReportMissingSpeed() {
    if (!loggedMissingSpeed) {
        loggedMissingSpeed = true;
        Engine::Log::Warning(
            "unable to find attribute for type! Speed: the treatment time is shown whole");
    }
}

int ShortenedTreatmentSeconds(int duration, int speedLevel, float bonus) {
    duration = std::max(0, duration);
    // Duration 90, level 2 and bonus 0.125 give a cut of 22.5, truncated to 22, so 68 seconds
    // remain.
    const float cut = static_cast<float>(duration) * (static_cast<float>(speedLevel) * bonus);
    return std::max(0, duration - static_cast<int>(std::trunc(cut)));
}

int RaisedReward(int base, float specialShare, std::optional<float> skill) {
    // The skill works on the sum that already holds the share: base 100, share 0.25 and skill 1.5
    // give 125, then 62.5 truncated to 62, so 187.
    base += static_cast<int>(std::trunc(static_cast<float>(base) * specialShare));
    if (skill) {
        base += static_cast<int>(std::trunc(static_cast<float>(base) * (*skill - 1.0f)));
    }
    return base;
}

int PreviewTreatmentSeconds(int duration, const DoctorData* doctor) {
    if (doctor == nullptr) {
        return std::max(0, duration);
    }
    const Attribute* speed = doctor->Attributes().Get(Attributes::Speed);
    if (speed == nullptr) {
        ReportMissingSpeed();
        return std::max(0, duration);
    }
    const auto& record = DoctorData::SpeedPrototype();
    // Without a prototype record the bonus is 0 and the time stays whole.
    return ShortenedTreatmentSeconds(duration, speed->Level(),
                                     record ? record->BonusValue() : 0.0f);
}

int PreviewReward(int base, const DoctorData* doctor, bool specialTreatmentRoom) {
    const float share =
        specialTreatmentRoom
            ? QueloHospitalMobile::Prototype::Constants::Instance().Get("ChiefDoctorBonusReward")
            : 0.0f;
    return RaisedReward(base, share,
                        doctor != nullptr
                            ? std::optional<float>(doctor->GetAttributeValue(Attributes::Skill))
                            : std::nullopt);
}

}  // namespace NonPlayerCharacter::Doctors
