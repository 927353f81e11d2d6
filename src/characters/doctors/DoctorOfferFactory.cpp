/*
 * Makes the doctors for offers by creating a record through NPCFactory and then improving it in
 * random steps. The richer recipes raise one attribute, add level-1 specialisations and may raise
 * something more. The steps run in order on the same record, so a later draw can hit what an
 * earlier step added. A flag in the save store remembers that the fixed first doctor was handed
 * out.
 */
#include "characters/doctors/DoctorOfferFactory.h"

#include "characters/NPCFactory.h"
#include "characters/doctors/DoctorData.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Room.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "foundation/IEnumerableExtension.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"

#include <algorithm>
#include <vector>

namespace NonPlayerCharacter::Doctors {

namespace {

constexpr const char* kFirstOfferFlag = "CreatedFirstDoctorOffer";

std::shared_ptr<DoctorData> RandomDoctor(bool hardCurrency) {
    const NPCGenders gender =
        Engine::Random::Value() > 0.5f ? NPCGenders::Female : NPCGenders::Male;
    return NPCFactory::CreateDoctorData(gender, std::string(), hardCurrency);
}

// The list copies the pointers, not the attributes, so the upgrade lands on the doctor's own. The
// doctor must have at least one attribute.
void RaiseRandomAttribute(DoctorData& doctor) {
    std::vector<AttributePtr> list(doctor.Attributes().begin(), doctor.Attributes().end());
    IEnumerableExtension::Random(list)->Upgrade();
}

// Attributes and specialisations form one pool: with three attributes and one specialisation, that
// is four entries. A specialisation already at its maximum stays unchanged and the draw is spent.
void RaiseRandomProperty(DoctorData& doctor) {
    std::vector<std::shared_ptr<IDoctorProperty>> list(doctor.Attributes().begin(),
                                                       doctor.Attributes().end());
    list.insert(list.end(), doctor.Specifications().begin(), doctor.Specifications().end());
    IEnumerableExtension::Random(list)->Upgrade();
}

void AddSpecification(DoctorData& doctor, const std::string& type) {
    doctor.Specifications().Add(std::make_shared<Specification>(type, 1));
}

// The distinct ids of the treatment rooms open at that level, in table order.
std::vector<std::string> CandidateRooms(int playerLevel) {
    using QueloHospitalMobile::Prototype::Prototypes;
    using QueloHospitalMobile::Prototype::PrototypesExtension;
    std::vector<std::string> ids;
    for (const auto& room :
         PrototypesExtension::GetUnlockedRooms(Prototypes::Instance(), playerLevel)) {
        if (room->Type() == "treatment" &&
            std::find(ids.begin(), ids.end(), room->Id()) == ids.end()) {
            ids.push_back(room->Id());
        }
    }
    return ids;
}

// Takes the drawn room out of the caller's list, so a second call with that list cannot pick it
// again: from a, b, c with index 1, b is added and a, c remain.
bool AddRandomSpecification(DoctorData& doctor, std::vector<std::string>& candidates,
                            int playerLevel) {
    if (candidates.empty()) {
        Engine::Log::Warning("[DoctorOfferFactory: no treatment room is open at level " +
                             std::to_string(playerLevel) + "; the offer has no specialisation]");
        return false;
    }
    const auto at =
        static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())));
    AddSpecification(doctor, candidates[at]);
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

}  // namespace

std::shared_ptr<DoctorData> DoctorOfferFactory::CreateBase() {
    auto doctor = RandomDoctor(false);
    doctor->SetRecovered();
    return doctor;
}

std::shared_ptr<DoctorData> DoctorOfferFactory::CreateIntermediate(int playerLevel) {
    auto doctor = RandomDoctor(false);
    RaiseRandomAttribute(*doctor);
    auto candidates = CandidateRooms(playerLevel);
    AddRandomSpecification(*doctor, candidates, playerLevel);
    doctor->SetRecovered();
    return doctor;
}

std::shared_ptr<DoctorData> DoctorOfferFactory::CreateSpecialOffer(int playerLevel) {
    auto doctor = RandomDoctor(true);
    RaiseRandomAttribute(*doctor);
    auto candidates = CandidateRooms(playerLevel);
    AddRandomSpecification(*doctor, candidates, playerLevel);
    // The list is tested after the first specialisation has used up its room. With a single open
    // room no second type is left, so a property is raised whatever the draw.
    if (Engine::Random::Range(0, 6) < 4 || candidates.empty()) {
        RaiseRandomProperty(*doctor);
    } else {
        AddRandomSpecification(*doctor, candidates, playerLevel);
    }
    doctor->SetRecovered();
    return doctor;
}

std::shared_ptr<DoctorData> DoctorOfferFactory::CreateForRoom(const std::string& room) {
    auto* store = SaveHandler::Module();
    std::shared_ptr<DoctorData> doctor;
    // Offers for other rooms leave the flag alone, so the fixed doctor still waits for the first
    // offer of this room. Without a store the doctor is random.
    if (store != nullptr && !store->Get<bool>(kFirstOfferFlag, false) &&
        room == "general_medical_practice") {
        doctor =
            NPCFactory::CreateDoctorData(NPCGenders::Female, DoctorData::DefaultFemaleSkin, false);
        store->Set<bool>(kFirstOfferFlag, true);
    } else {
        doctor = RandomDoctor(false);
    }
    RaiseRandomAttribute(*doctor);
    AddSpecification(*doctor, room);
    auto* own = doctor->Specifications().Get(room);
    if (own != nullptr && Engine::Random::Value() <= 0.2f) {
        own->Upgrade();
    }
    // Independent of the draw above; the new specialisation can go from 1 to 2 there and to 3
    // here.
    if (Engine::Random::Value() <= 0.1f) {
        RaiseRandomProperty(*doctor);
    }
    return doctor;
}

}  // namespace NonPlayerCharacter::Doctors
