#include "characters/doctors/TreatmentPreview.h"

#include "characters/doctors/Attribute.h"
#include "characters/doctors/DoctorData.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/DoctorAttribute.h"
#include "core/prototypes/Prototypes.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"

#include <algorithm>
#include <cmath>

namespace NonPlayerCharacter::Doctors {

namespace {

bool loggedMissingSpeed = false;
const Engine::JoinReset joined([] { loggedMissingSpeed = false; });

}  // namespace

int PreviewTreatmentSeconds(int duration, const DoctorData* doctor) {
    duration = std::max(0, duration);
    if (doctor == nullptr) {
        return duration;
    }
    const Attribute* speed = doctor->Attributes().Get(Attributes::Speed);
    if (speed == nullptr) {
        if (!loggedMissingSpeed) {
            loggedMissingSpeed = true;
            Engine::Log::Error("unable to find attribute for type! Speed");
        }
        return duration;
    }
    const auto record = QueloHospitalMobile::Prototype::Prototypes::Instance()
                            .Get<QueloHospitalMobile::Prototype::DoctorAttribute>("speed");
    const float bonus = record ? record->BonusValue() : 0.0f;
    // The same cut the treatment itself makes when it starts.
    const double cut = static_cast<double>(speed->Level()) * static_cast<double>(bonus) *
                       static_cast<double>(duration);
    return std::max(0, duration - static_cast<int>(std::trunc(cut)));
}

int PreviewReward(int base, const DoctorData* doctor, bool specialTreatmentRoom) {
    if (specialTreatmentRoom) {
        const float bonus =
            QueloHospitalMobile::Prototype::Constants::Instance().Get("ChiefDoctorBonusReward");
        base += static_cast<int>(std::trunc(static_cast<float>(base) * bonus));
    }
    const float factor =
        doctor != nullptr ? doctor->GetAttributeValue(Attributes::Skill) - 1.0f : 0.0f;
    return base + static_cast<int>(std::trunc(static_cast<float>(base) * factor));
}

}  // namespace NonPlayerCharacter::Doctors
