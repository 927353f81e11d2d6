/*
 * Starts the room's rest period when one of its characters leaves, and ends it early on request.
 */
#include "hospital/scene/SpecialTreatmentRoom.h"

#include "characters/NPC.h"
#include "core/prototypes/Constants.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"

namespace QueloHospitalMobile::Hospital {

void SpecialTreatmentRoom::OnCreate() {
    HospitalRoom::OnCreate();
    Listen(NonPlayerCharacter::NPC::LeaveRoom, [this](NonPlayerCharacter::NPC& npc) {
        // The event covers all rooms; the leaving character must still be in this room's holder
        // when it is raised.
        if (data && npc.HasData() && data->Holder().Contains(*npc.Data())) {
            data->InitializeRestPeriod(
                static_cast<int>(Prototype::Constants::Instance().Get("ChiefDoctorCoolDown")));
        }
    });
}

void SpecialTreatmentRoom::SkipCurrentBreak() {
    if (data) {
        data->EndRestPeriod();
    }
}

}  // namespace QueloHospitalMobile::Hospital
