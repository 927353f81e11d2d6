/*
 * Builds a starting hospital: a lobby and a roof on level -1 and one generated level whose right
 * room is a completed practice with a doctor.
 */
#include "characters/AnimationContainer.h"
#include "characters/NPCFactory.h"
#include "characters/doctors/DoctorData.h"
#include "hospital/data/HospitalData.h"

namespace QueloHospitalMobile::Hospital::Data {

std::unique_ptr<HospitalData> CreateInitialHospital() {
    auto lobby = std::make_shared<HospitalDataRoom>();
    lobby->SetId("lobby", "center", -1);
    auto data = std::make_unique<HospitalData>(lobby);
    data->Roof()->SetId("roof", "center", -1);
    HospitalDataLevel& first = data->GenerateLevel();
    first.SetRight("general_medical_practice");
    // Right() can be dereferenced because SetRight has just put the room there.
    HospitalDataRoom& practice = *first.Right();
    practice.Build(1);
    practice.BuildEnd();
    practice.SetBuildFinished();
    // The doctor goes in through the room's holder only after the building calls.
    practice.Holder().Add(NonPlayerCharacter::NPCFactory::CreateDoctorData(
        NPCGenders::Male, NonPlayerCharacter::DoctorData::DefaultMaleSkin, false));
    return data;
}

}  // namespace QueloHospitalMobile::Hospital::Data
