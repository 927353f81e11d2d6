/*
 * Answers the dialogs' questions about doctors and patients by scanning the registry's characters
 * afresh, with nothing cached between calls. Two notions of a character's room run through it:
 * RoomOf follows the record to the room it is assigned to, while StandsIn asks the character where
 * it is in the scene, and each filter picks one on purpose. Doctor lists for the tabs start from
 * BaseDoctors, and patient lists finish in ByReward. NPCController's two patient queries are
 * defined here as well because they share these helpers. Unlike the other functions,
 * IsPowerPinPatientAvailable and CreateFromData can change the registry.
 */
#include "characters/scene/NPCControllerExtension.h"

#include "characters/Doctor.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/Attribute.h"
#include "characters/doctors/DoctorController.h"
#include "characters/doctors/DoctorData.h"
#include "characters/doctors/Specification.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Room.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/ProcessTime.h"
#include "hospital/processes/Training.h"
#include "hospital/scene/HospitalRoom.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace NonPlayerCharacter {

namespace {

namespace Data = QueloHospitalMobile::Hospital::Data;

/// The room record owning the occupancy the record is attached to, or none.
const Data::HospitalDataRoom* RoomOf(const NPC& npc) {
    // The record is dereferenced below, so a character without one must leave here.
    if (!npc.HasData()) {
        return nullptr;
    }
    // A dynamic_cast of a null pointer gives null, so a record attached to nothing and one
    // attached to another kind of holder both end as "no room".
    auto* holder = dynamic_cast<NPCHolderData*>(npc.Data()->Holder());
    return holder != nullptr ? holder->Parent() : nullptr;
}

/// The record of the room the character stands in, or none.
const Data::HospitalDataRoom* StandsIn(NPC& npc) {
    // The pointer is borrowed from the room. GetPatientsForRoom compares it by address with its
    // target to tell whether a patient is already there.
    auto* room = npc.CurrentRoom();
    return room != nullptr ? room->Data().get() : nullptr;
}

// Collects the characters of kind T in registration order. The result is a separate vector, so a
// caller may unregister characters while walking it.
template <class T>
std::vector<T*> OfKind(const NPCController& instance) {
    std::vector<T*> found;
    for (NPC* npc : instance.All()) {
        if constexpr (std::is_final_v<T>) {
            // Nothing derives from T: the class the character was made as says it all.
            if (npc->ExactType() == Engine::ComponentTypeOf<T>()) {
                // The exact type was just matched, so the unchecked cast cannot hit another class.
                found.push_back(static_cast<T*>(npc));
            }
        } else if (auto* typed = dynamic_cast<T*>(npc)) {
            found.push_back(typed);
        }
    }
    return found;
}

/// Base doctors: those whose record's occupancy has an owning room.
std::vector<Doctor*> BaseDoctors(const NPCController& instance) {
    std::vector<Doctor*> found;
    for (Doctor* doctor : OfKind<Doctor>(instance)) {
        // This filter lets GetDoctorsForTab dereference RoomOf without checking it again.
        if (RoomOf(*doctor) != nullptr) {
            found.push_back(doctor);
        }
    }
    return found;
}

// A patient without a disease counts as reward 0, so it sorts behind those with a positive reward
// instead of failing the comparison.
int RewardOf(const Patient& patient) {
    const auto disease = patient.Record().Disease();
    return disease ? disease->BaseReward() : 0;
}

// Highest reward first. The sort is stable, so equal rewards keep registration order: 50, 80, 50
// becomes 80, then the first 50, then the second.
void ByReward(std::vector<Patient*>& patients) {
    std::stable_sort(patients.begin(), patients.end(), [](const Patient* a, const Patient* b) {
        return RewardOf(*a) > RewardOf(*b);
    });
}

/// The level of the doctor's specialisation in that room kind (the kinds compared without
/// regard to case), or −1 when it has none.
int SpecialisationLevel(const DoctorData& record, const std::string& roomId) {
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the detour through unsigned char.
    const auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    for (const auto& specification : record.Specifications()) {
        const std::string& type = specification->Type();
        // The form with both end iterators also compares lengths, so a kind that is merely a
        // prefix of another does not match. The first matching specialisation decides the level.
        if (std::equal(type.begin(), type.end(), roomId.begin(), roomId.end(),
                       [&](char a, char b) { return lower(a) == lower(b); })) {
            return specification->Level();
        }
    }
    return -1;
}

// Sums the levels of all attributes; an empty entry adds 0.
int AttributeLevels(const DoctorData& record) {
    int sum = 0;
    for (const auto& attribute : record.Attributes()) {
        sum += attribute != nullptr ? attribute->Level() : 0;
    }
    return sum;
}

// Accepts no room at all and answers false for it, so callers can pass the result of StandsIn
// directly.
bool InLobbyOrWaiting(const Data::HospitalDataRoom* room) {
    return room != nullptr && (room->IsLobby() || room->IsWaiting());
}

}  // namespace

std::vector<Doctor*> NPCControllerExtension::GetDoctorsForTab(const NPCController& instance,
                                                              DoctorTabTypes tab) {
    const auto base = BaseDoctors(instance);
    std::vector<Doctor*> found;
    // Each call appends the matching base doctors after those already found, so the order of the
    // calls is the order of the groups in the list. Nothing removes duplicates: conditions used
    // for one tab must exclude each other.
    const auto pick = [&](auto&& keep) {
        for (Doctor* doctor : base) {
            if (keep(*doctor)) {
                found.push_back(doctor);
            }
        }
    };
    switch (tab) {
        case DoctorTabTypes::Treatment:
            pick([](Doctor& d) { return RoomOf(d)->IsTreatment(); });
            break;
        case DoctorTabTypes::Training:
            pick([](Doctor& d) { return RoomOf(d)->IsRoof(); });
            pick([](Doctor& d) { return RoomOf(d)->IsLobby(); });
            // The last group holds idle doctors: the doctor's own record must not be in treatment
            // and its room must have no patient in a slot. Checking only the doctor would also
            // offer one whose patient is still waiting for treatment.
            pick([](Doctor& d) {
                const auto* room = RoomOf(d);
                return room->IsTreatment() && !d.Record().IsInTreatment() &&
                       !room->Holder().Slots().Contains<PatientData>();
            });
            break;
        case DoctorTabTypes::Break:
            // Break and Assign go by where the doctor stands, not by its assigned room, so a
            // doctor assigned to a break room appears only once it is there. It must still have an
            // assigned room to be among the base doctors.
            pick([](Doctor& d) {
                const auto* room = StandsIn(d);
                return room != nullptr && room->IsBreak();
            });
            break;
        case DoctorTabTypes::Assign:
            pick([](Doctor& d) {
                const auto* room = StandsIn(d);
                return room != nullptr && room->IsLobby();
            });
            break;
        case DoctorTabTypes::Buy:
            throw std::invalid_argument("Invalid tab type! Buy");
        default:
            Engine::Log::Info("Unknown tab type! " + std::to_string(static_cast<int>(tab)));
            break;
    }
    return found;
}

int NPCControllerExtension::CountDoctorsOnRoof(const NPCController& instance) {
    // Counted in place, without a list: the roof's training button asks on every change of the
    // tower's records. A record's occupancy names its room itself (the occupancy the records
    // are attached to is always a room's).
    static_assert(std::is_final_v<Doctor>);
    int count = 0;
    for (const NPC* npc : instance.All()) {
        // Doctor is final, as asserted above, so comparing the exact type finds every doctor
        // without a dynamic_cast.
        if (npc->ExactType() != Engine::ComponentTypeOf<Doctor>() || !npc->HasData()) {
            continue;
        }
        const INonPlayerCharacterHolder* holder = npc->Data()->Holder();
        const IRoomRecord* room = holder != nullptr ? holder->Room() : nullptr;
        // The conditional covers the whole test, so a doctor without a holder or room adds 0.
        count += room != nullptr && room->IsRoof() ? 1 : 0;
    }
    return count;
}

// Looks only at the process each doctor is running now; a training queued behind another process
// does not count. With no current process the cast gives null and the scan goes on.
bool NPCControllerExtension::IsAnyDoctorInTraining(const NPCController& instance) {
    for (Doctor* doctor : OfKind<Doctor>(instance)) {
        if (dynamic_cast<QueloHospitalMobile::Processes::Training*>(
                doctor->Data()->Processor().Current()) != nullptr) {
            return true;
        }
    }
    return false;
}

// Searches all trainings of each doctor, not just the current process, so a collectable one is
// found wherever it sits.
bool NPCControllerExtension::ContainsDoctorWithFinishedTraining(const NPCController& instance) {
    for (Doctor* doctor : OfKind<Doctor>(instance)) {
        for (const auto& training :
             doctor->Data()->Processor().OfType<QueloHospitalMobile::Processes::Training>()) {
            if (training->CanBeCollected()) {
                return true;
            }
        }
    }
    return false;
}

// The flag is compared for equality, so one function serves both groups: the counts for true and
// false add up to the number of registered doctors.
int NPCControllerExtension::CountDoctorsByCurrency(const NPCController& instance,
                                                   bool wasHardCurrencyOffer) {
    int count = 0;
    for (Doctor* doctor : OfKind<Doctor>(instance)) {
        count += doctor->Record().WasHardCurrencyOffer() == wasHardCurrencyOffer ? 1 : 0;
    }
    return count;
}

bool NPCControllerExtension::IsPowerPinPatientAvailable(NPCController& instance) {
    // Destroyed patients still registered are dropped first.
    for (Patient* patient : OfKind<Patient>(instance)) {
        if (!patient->IsAlive()) {
            // Remove changes the registry, but this loop walks OfKind's own vector. The second
            // loop scans again because this vector still holds the patients just removed.
            instance.Remove(*patient);
        }
    }
    for (Patient* patient : OfKind<Patient>(instance)) {
        if (patient->IsAlive() && patient->GetSceneObject().Name() == "PowerPinPatient") {
            return true;
        }
    }
    return false;
}

void NPCControllerExtension::CreateFromData(NPCController& instance) {
    // A copy: a doctor made may register more records.
    const std::vector<std::shared_ptr<DoctorData>> records = DoctorController::Instance().Data();
    // CreateDoctor takes an empty pointer as a request for a new doctor, so the entries must be
    // real records.
    for (const auto& record : records) {
        (void)instance.CreateDoctor(record);
    }
}

Doctor* NPCControllerExtension::GetFavorizedDoctor(
    const NPCController& controller, const QueloHospitalMobile::Hospital::HospitalRoom& room) {
    const std::string roomId = room.Data() ? room.Data()->RoomId() : std::string();
    Doctor* best = nullptr;
    // Starting both at −1 lets a doctor with no matching specialisation and attribute sum 0 still
    // be chosen: −1 equals −1 and 0 is at least −1.
    int bestSpecialisation = -1;
    int bestAttributes = -1;
    for (Doctor* doctor : OfKind<Doctor>(controller)) {
        if (!doctor->HasData()) {
            continue;
        }
        const DoctorData& record = doctor->Record();
        // A doctor without the specialisation counts as −1, below every specialised one.
        const int specialisation = SpecialisationLevel(record, roomId);
        const int attributes = AttributeLevels(record);
        // Specialisation is compared first and attributes only break its ties. With (2, 5), (−1,
        // 20) and (2, 5) in that order, the first is taken, the second loses despite its 20, and
        // the third replaces the first because of >=.
        if (specialisation > bestSpecialisation ||
            (specialisation == bestSpecialisation && attributes >= bestAttributes)) {
            best = doctor;
            bestSpecialisation = specialisation;
            bestAttributes = attributes;
        }
    }
    return best;
}

std::vector<Patient*> NPCController::GetPatientsInLobby() const {
    std::vector<Patient*> found;
    for (Patient* patient : OfKind<Patient>(*this)) {
        // Without a record the room stays null, which ends the condition below before Record() is
        // read.
        const auto* room = patient->HasData() ? StandsIn(*patient) : nullptr;
        if (patient->Interactable() && room != nullptr && room->IsLobby() &&
            !patient->Record().IsCured()) {
            found.push_back(patient);
        }
    }
    ByReward(found);
    return found;
}

// Chooses the admission rule by the kind of the target room. Interactable and uncured are required
// for every kind; what differs is where the patient may come from.
std::vector<Patient*> NPCController::GetPatientsForRoom(
    QueloHospitalMobile::Hospital::HospitalRoom& room) const {
    std::vector<Patient*> found;
    if (!room.Data()) {
        return found;
    }
    const auto& target = *room.Data();
    try {
        for (Patient* patient : OfKind<Patient>(*this)) {
            if (!patient->Interactable() || patient->Record().IsCured()) {
                continue;
            }
            const auto* at = StandsIn(*patient);
            const bool observed = patient->Record().AlreadyObserved();
            const bool inObservation = at != nullptr && at->IsObservation();
            bool keep = false;
            if (target.IsObservation()) {
                // A disease already at its worst stage cannot be watched worsening: the room
                // would refuse the patient, so the list does not offer him.
                keep = at != &target && InLobbyOrWaiting(at) && !observed &&
                       !patient->Record().IsMaximumDiseaseQuality();
            } else if (target.IsIntensiveCareUnit() || target.IsSpecialTreatment()) {
                // Besides the lobby and waiting rooms, patients may come from observation, but
                // only once it has been completed.
                keep = InLobbyOrWaiting(at) || (inObservation && observed);
            } else if (target.IsWaiting()) {
                // The address test keeps out patients already in this very room, while those in
                // another waiting room may still move here.
                keep = at != &target && (InLobbyOrWaiting(at) || (inObservation && observed));
            } else {
                const auto disease = patient->Record().Disease();
                // An ordinary room treats only the diseases that name its prototype. A room
                // without a prototype entry therefore matches nobody.
                if (!disease || !room.Entry() || disease->Room() != room.Entry()->Id()) {
                    continue;
                }
                if (InLobbyOrWaiting(at)) {
                    keep = true;
                } else if (inObservation) {
                    using namespace Orvane::Modules::Processes;
                    const auto arrived = patient->Data()->AssignedAt();
                    // The deadline itself counts as up: with a duration of 60 seconds, a patient
                    // assigned at 12:00:00 qualifies from 12:01:00. Without an assignment time it
                    // is never up.
                    const bool timeUp =
                        arrived && *arrived + std::chrono::seconds(
                                                  PatientData::InitialObservationDuration()) <=
                                       Engine::Clock::UtcNow();
                    auto* current = patient->Data()->Processor().Current();
                    auto* observation =
                        dynamic_cast<QueloHospitalMobile::Processes::Observation*>(current);
                    // Elapsed time alone is not enough: an uncollected observation, or any other
                    // process still current, holds the patient back. A patient already observed
                    // passes regardless of time and process.
                    keep = (timeUp && (current == nullptr ||
                                       (observation != nullptr && observation->IsCollected()))) ||
                           observed;
                }
            }
            if (keep) {
                found.push_back(patient);
            }
        }
    } catch (const std::exception&) {
        // One unreadable patient discards the whole result, so the caller gets an empty list,
        // never a partial one.
        Engine::Log::Warning("[NPCController.GetPatientsForRoom Unable to read patient data... ]");
        return {};
    }
    ByReward(found);
    return found;
}

}  // namespace NonPlayerCharacter
