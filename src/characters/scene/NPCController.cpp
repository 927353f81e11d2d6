/*
 * Keeps the registry of characters standing in the hospital scene and covers their life from
 * creation through hiring to removal. A character comes either from a record or from a fresh pick,
 * is parented under a patient or staff object, and is then added to the registry, which raises
 * events for listeners. TryToInitialize has to run first, because it finds those parent objects
 * and the patient, doctor and nurse templates. Per-frame calls spawn lobby patients on a shared
 * timer and tick a few processes at a time. After a load, GenerateFromTower rebuilds the
 * characters from the tower's records, and a routine then wakes them over several frames. Showing
 * and hiding works on the scene tree below the two parents, so it also reaches staff that never
 * enter the registry.
 */
#include "characters/scene/NPCController.h"

#include "characters/AnimationContainer.h"
#include "characters/Doctor.h"
#include "characters/NPCFactory.h"
#include "characters/NPCRecords.h"
#include "characters/Pharmacist.h"
#include "characters/doctors/DoctorController.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/Nurse.h"
#include "characters/scene/Patient.h"
#include "core/exceptions/GameExceptions.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Room.h"
#include "core/resources/PrefabResources.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/ui/Canvas.h"
#include "foundation/ListExtension.h"
#include "foundation/RuntimePrefs.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/data/WaitingQueueData.h"
#include "hospital/processes/Process.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Training.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLobby.h"
#include "hospital/scene/HospitalRoof.h"
#include "hospital/scene/HospitalRoom.h"
#include "world_view/types/PinTypes.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace NonPlayerCharacter {

namespace {

namespace HospitalScene = QueloHospitalMobile::Hospital;
namespace Data = QueloHospitalMobile::Hospital::Data;
namespace Prototype = QueloHospitalMobile::Prototype;
using Orvane::Modules::Processes::Process;

// Invoked, Hired and the timer belong to the class and not to the controller's instance, so they
// get their own reset here. ResetState rewinds the timer as well but leaves the listeners of these
// two events alone.
const Engine::JoinReset joined([] {
    NPCController::Invoked.Clear();
    NPCController::Hired.Clear();
    NPCController::Timer::Instance().Reset();
});

// Null both when there is no hospital controller and when it has no active tower, so callers test
// a single pointer.
HospitalScene::Hospital* ActiveTower() {
    auto* controller = HospitalScene::HospitalController::Instance();
    return controller != nullptr ? controller->Active() : nullptr;
}

/// What the disease pick asks of the tower: its rooms with their patients and the lobby's.
class TowerForPick final : public Prototype::IDiseasePickTower {
public:
    // Takes a snapshot at construction: later changes in the tower do not show up in it. The
    // disease pointers are borrowed from the patients' records, so the object is meant for one
    // pick and is built as a temporary in Create.
    explicit TowerForPick(HospitalScene::Hospital& tower) {
        for (HospitalScene::HospitalRoom* room : tower.Rooms()) {
            if (room == nullptr || !room->Data() || room->Data()->IsEmpty()) {
                continue;
            }
            const auto& record = *room->Data();
            PickRoom pick;
            // A room without a prototype entry is listed under its record's room id, so entryId is
            // filled either way.
            pick.entryId = room->Entry() ? room->Entry()->Id() : record.RoomId();
            pick.roomId = record.RoomId();
            pick.builded = record.Builded();
            pick.unlocked = record.Unlocked();
            pick.isTreatment = record.IsTreatment();
            pick.isIntensiveCareUnit = record.IsIntensiveCareUnit();
            pick.isSpecialTreatment = record.IsSpecialTreatment();
            pick.isWaiting = record.IsWaiting();
            pick.isObservation = record.IsObservation();
            for (const auto& patient : record.Holder().Slots().OfType<PatientData>()) {
                if (auto disease = patient->Disease()) {
                    pick.patients.push_back(disease.get());
                    // A lobby patient's disease goes into both lists: the one of its room and the
                    // separate lobby list.
                    if (record.IsLobby()) {
                        lobby.push_back(disease.get());
                    }
                }
            }
            rooms.push_back(std::move(pick));
        }
    }
    [[nodiscard]] std::span<const PickRoom> Rooms() const override { return rooms; }
    [[nodiscard]] std::span<const Prototype::Disease* const> LobbyPatients() const override {
        return lobby;
    }
    // Unlike the two lists, this is read from the controller at the moment of the call.
    [[nodiscard]] const Prototype::Disease* LastTransferedDisease() const override {
        return NPCController::Instance().LastTransferedDisease().get();
    }

private:
    std::vector<PickRoom> rooms;
    std::vector<const Prototype::Disease*> lobby;
};

/// A short text naming a record for the log.
std::string Describe(const NPCData& record) {
    return record.FullTypeName() + std::string("(") + std::to_string(record.Identifier()) + ", " +
           record.Name() + ")";
}

}  // namespace

// --- Single instance, timer -------------------------------------------------------------------

NPCController& NPCController::Instance() {
    static Engine::Single<NPCController> instance;
    return instance.Get();
}

NPCController::Timer& NPCController::Timer::Instance() {
    static Engine::Single<Timer> instance;
    return instance.Get();
}

// Returns true at most once per call. The period is added to the remainder instead of replacing
// it, so an overshoot is not lost: with 0.25 left, a step of 0.5 and a period of 10, the timer
// goes to -0.25 and then to 9.75. After a step much longer than the period the timer stays
// negative, and the next call fires again.
bool NPCController::Timer::Tick(float deltaTime) {
    timer -= deltaTime;
    if (timer <= 0.0f) {
        timer += timerMax;
        return true;
    }
    return false;
}

// There is no state to enable: a call ends in std::logic_error, which marks it as a programming
// mistake and not a runtime condition.
void NPCController::EnableInitialisation() {
    throw std::logic_error("NPCController can always be initialized!");
}

// Stops with an exception at the first parent object or template that is missing, so what comes
// after it in this order stays unset. The templates for the head of department and the pharmacist
// are not fetched here; MakeStaff loads them on first use.
void NPCController::TryToInitialize() {
    patientControllerObject =
        Engine::Ref<Engine::SceneObject>(Engine::SceneObject::Find("PatientController"));
    if (!patientControllerObject) {
        throw QueloHospitalMobile::Exception::GeneralErrorException(
            "Unable to find PatientController object!");
    }
    auto& templates = PrefabResources::Instance();
    patientPrefab = templates.Get("Patients/Patient");
    if (!patientPrefab.Valid()) {
        throw QueloHospitalMobile::Exception::GeneralErrorException(
            "Unable to find PatientPrefab!");
    }
    staffControllerObject =
        Engine::Ref<Engine::SceneObject>(Engine::SceneObject::Find("StaffController"));
    if (!staffControllerObject) {
        throw QueloHospitalMobile::Exception::GeneralErrorException(
            "Unable to find StaffController object!");
    }
    staffPrefab = templates.Get("Staff/Doctor");
    if (!staffPrefab.Valid()) {
        throw QueloHospitalMobile::Exception::GeneralErrorException("Unable to find DoctorPrefab!");
    }
    nursePrefab = templates.Get("Staff/Nurse");
    if (!nursePrefab.Valid()) {
        throw QueloHospitalMobile::Exception::GeneralErrorException("Unable to find NursePrefab!");
    }
}

// Forgets the characters without raising Removed and without destroying their scene objects. The
// parent objects and templates found by TryToInitialize are kept.
void NPCController::ResetState() {
    npcs.clear();
    recordConnections.clear();
    refreshed.clear();
    switchedOff.clear();
    hidden = false;
    buffer = {};
    lastTransferedDisease = nullptr;
    Timer::Instance().Reset();
}

// --- Registry ---------------------------------------------------------------------------------

bool NPCController::Contains(const NPC& npc) const {
    // Compares addresses, not records: two characters sharing one record would count as different.
    return std::find(npcs.begin(), npcs.end(), &npc) != npcs.end();
}

// Adding a character twice does nothing the second time, neither a second entry nor a second
// event. Create relies on this, since it registers a fresh patient early and then reaches the
// common Add at its end.
void NPCController::Add(NPC& npc) {
    if (Contains(npc)) {
        return;
    }
    npcs.push_back(&npc);
    if (npc.HasData()) {
        const int id = npc.Data()->Identifier();
        // The callback keeps the identifier and looks the character up when the record changes,
        // instead of holding a reference to it. If the character has left the registry by then,
        // Changed is not raised for it.
        recordConnections.emplace_back(&npc, npc.Data()->HasChanged.Add([this, id](NPCData&) {
            if (NPC* changed = Get<NPC>(id)) {
                Changed.Raise(*changed);
            }
        }));
    }
    Added.Raise(npc);
}

// Drops the entry and the record's connection before raising Removed, so listeners already see the
// registry without the character. The scene object is left alone: callers that want it gone
// destroy it after this call.
void NPCController::Remove(NPC& npc) {
    if (!Contains(npc)) {
        return;
    }
    std::erase(npcs, &npc);
    std::erase_if(recordConnections, [&npc](const auto& entry) { return entry.first == &npc; });
    Removed.Raise(npc);
}

// Everything that is not a patient goes under the staff object, including a character that has no
// record.
void NPCController::Parent(NPC& npc) {
    Engine::SceneObject* parent = npc.HasData() && npc.Data()->IsPatient()
                                      ? patientControllerObject.Get()
                                      : staffControllerObject.Get();
    if (parent != nullptr) {
        npc.GetSceneObject().SetParent(parent, false);
    }
}

// --- Making characters ------------------------------------------------------------------------

NPC* NPCController::Create(const std::shared_ptr<NPCData>& data) {
    // With a record, this only builds the character for it; placing it is up to the caller.
    // Without one, it makes a new patient and puts it in the lobby. Returns null while there is no
    // active tower with data, and throws NPCException when no disease can be picked.
    HospitalScene::Hospital* tower = ActiveTower();
    if (tower == nullptr || tower->Data() == nullptr) {
        return nullptr;
    }
    NPC* npc = nullptr;
    if (data) {
        npc = &NPCFactory::Create(data);
    } else {
        const auto& prototypes = Prototype::Prototypes::Instance();
        // Before a game exists the pick works as for a level 1 player.
        const int level = QueloHospitalMobile::Game::Current() != nullptr
                              ? QueloHospitalMobile::Game::Current()->Player().Level()
                              : 1;
        const auto disease =
            Prototype::PrototypesExtension::PickDisease(prototypes, level, TowerForPick(*tower));
        if (!disease) {
            throw NPCException("Unable to select a valid disease!");
        }
        const NPCGenders gender = Prototype::DiseaseExtension::PickGender(*disease);
        const NPCAge age = Prototype::DiseaseExtension::PickAge(prototypes, *disease);
        npc = &NPCFactory::Create(NPCTypes::Patient, gender, age, disease);
        // Registered before it is placed, so a lookup made during the attachment already finds the
        // patient.
        Add(*npc);
        // Placing is best effort: a failure is logged, and the patient stays registered and is
        // still returned.
        try {
            HospitalScene::HospitalLobby* lobby = tower->Lobby();
            static_cast<Patient*>(npc)->AttachToRoom(lobby);
            auto* holder = lobby != nullptr ? lobby->Holder() : nullptr;
            NPC::Path* path = nullptr;
            // A failing lookup is treated like a missing path, which leads to the fallback below
            // instead of leaving the outer block.
            try {
                path = holder != nullptr ? &holder->GetPath(*npc->Data()) : nullptr;
            } catch (const std::exception&) {
                path = nullptr;
            }
            // Falls back to the first path of the first non-empty "patient" group. That spot is
            // not matched to this patient, so the error is logged even when the fallback finds
            // one.
            if (path == nullptr && holder != nullptr) {
                for (const auto& [type, paths] : holder->Paths()) {
                    if (type == "patient" && !paths.empty()) {
                        path = paths.front();
                        break;
                    }
                }
                Engine::Log::Error("[NPCController.Create(Unable to find Path for npc in Lobby)]");
            }
            if (path != nullptr && !path->Points().empty()) {
                const Engine::Vector3 first = path->Points().front()->Position();
                // Takes x and z from the path's first point but the height from the lobby: a point
                // at (3, 5, 2) in a lobby at height 0 gives (3, 0, 2). The lobby cannot be null
                // here, because a path is only found through its holder.
                npc->SetPosition(
                    Engine::Vector3(first.x, lobby->GetTransform().Position().y, first.z));
                // Set only after a successful snap; without a path point the patient does not
                // count as arrived.
                npc->SetHasArrivedRoom(true);
            } else {
                Engine::Log::Error("[NPCController.Create : path.Points.FirstOrDefault is null]");
            }
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("[NPCController.Create : Unable to snap to position. "
                                           "Message(") +
                               e.what() + ")]");
        }
    }
    Parent(*npc);
    Add(*npc);
    return npc;
}

// Given a record, this does not enter it in DoctorController: Hire does so once the doctor is paid
// for, and GenerateFromTower does so after a load. Returns null while there is no active tower
// with data.
Doctor* NPCController::CreateDoctor(const std::shared_ptr<NPCData>& data) {
    HospitalScene::Hospital* tower = ActiveTower();
    if (tower == nullptr || tower->Data() == nullptr) {
        return nullptr;
    }
    NPC* npc = nullptr;
    if (data) {
        npc = &NPCFactory::Create(data);
    } else {
        // Without a record the doctor is a new adult man who is put in the lobby's holder and
        // enters the doctor registry at once, with no hiring step.
        npc = &NPCFactory::Create(NPCTypes::Doctor, NPCGenders::Male, NPCAge::Adult);
        if (tower->Lobby() != nullptr && tower->Lobby()->Holder() != nullptr) {
            tower->Lobby()->Holder()->Add(npc->Data());
        }
        if (auto doctor = std::dynamic_pointer_cast<DoctorData>(npc->Data())) {
            DoctorController::Instance().Add(doctor);
        }
    }
    auto* doctor = dynamic_cast<Doctor*>(npc);
    // Checked before Parent and Add, so a record of the wrong kind leaves no entry in the
    // registry. The scene object the factory has already made is destroyed before the throw.
    if (doctor == nullptr) {
        Engine::Destroy(&npc->GetSceneObject());
        throw NPCException("The record " + Describe(*data) + " is no doctor's!");
    }
    Parent(*npc);
    Add(*npc);
    return doctor;
}

// Skips the random pick: the disease is fixed by its prototype id, and the patient is an adult
// man. Since Create does not place a character made from a record, the lobby attachment is done
// here.
NPC* NPCController::CreateFirstPatient() {
    HospitalScene::Hospital* tower = ActiveTower();
    if (tower == nullptr || tower->Data() == nullptr) {
        return nullptr;
    }
    const auto disease = Prototype::Prototypes::Instance().Get<Prototype::Disease>("barfritis");
    if (!disease) {
        throw NPCException("Unable to find the first patient's disease \"barfritis\"!");
    }
    // The record is kept in a local because it is needed again below to look up the patient's path
    // in the lobby holder.
    auto record = std::make_shared<PatientData>(NPCGenders::Male, NPCAge::Adult, disease);
    NPC* npc = Create(record);
    if (auto* patient = dynamic_cast<Patient*>(npc)) {
        HospitalScene::HospitalLobby* lobby = tower->Lobby();
        patient->AttachToRoom(lobby);
        if (lobby != nullptr && lobby->Holder() != nullptr) {
            // Seated at once: the walk the attachment queued is dropped.
            npc->SnapTo(&lobby->Holder()->GetPath(*record));
        }
    }
    return npc;
}

// --- Staff ------------------------------------------------------------------------------------

namespace {

/// A copy of a staff template under the staff parent, keeping its world placement.
template <class T>
T* MakeStaff(Engine::Template& cached, const char* path, Engine::SceneObject* parent) {
    // The template is fetched only when the cache is still empty, so a caller's first use pays for
    // the lookup and later ones reuse it. Returns null, after logging, when the template cannot be
    // found or lacks the wanted component.
    if (!cached.Valid()) {
        cached = PrefabResources::Instance().Get(path);
    }
    if (!cached.Valid()) {
        Engine::Log::Error(std::string("[NPCController: Unable to find ") + path + "]");
        return nullptr;
    }
    Engine::SceneObject& copy = Engine::Instantiate(cached);
    if (parent != nullptr) {
        copy.SetParent(parent, true);
    }
    T* staff = copy.GetComponent<T>();
    // The copy is already in the scene at this point, so it is destroyed instead of being left
    // under the staff parent. Callers get null and skip their setup.
    if (staff == nullptr) {
        Engine::Log::Error(std::string("[NPCController: ") + path + " holds no staff]");
        Engine::Destroy(&copy);
    }
    return staff;
}

}  // namespace

// The nurse is not added to the registry, so loops over npcs do not meet her. ShowNPCs still
// reaches her through the staff parent. The same holds for the head of department and the
// pharmacist.
Nurse* NPCController::CreateNurse(Engine::Transform& semanticalParent, const std::string& room) {
    Nurse* nurse = MakeStaff<Nurse>(nursePrefab, "Staff/Nurse", staffControllerObject.Get());
    if (nurse != nullptr) {
        nurse->Setup(&semanticalParent, room);
    }
    return nurse;
}

HeadOfDepartment* NPCController::CreateHeadOfDepartment(Engine::Transform& semanticalParent,
                                                        const std::string& room) {
    HeadOfDepartment* head = MakeStaff<HeadOfDepartment>(
        headOfDepartmentPrefab, "Staff/HeadOfDepartment", staffControllerObject.Get());
    if (head != nullptr) {
        head->Setup(&semanticalParent, room);
    }
    return head;
}

Pharmacist* NPCController::CreatePharmacist(HospitalScene::HospitalRoom& room) {
    Pharmacist* pharmacist =
        MakeStaff<Pharmacist>(pharmacistPrefab, "Staff/Pharmacist", staffControllerObject.Get());
    if (pharmacist != nullptr) {
        pharmacist->SetRoom(&room);
    }
    return pharmacist;
}

// --- Hiring -----------------------------------------------------------------------------------

bool NPCController::CanBeHired(const NPC& npc) const {
    // Without a record, or with no price lookup installed, there is nothing to pay and hiring is
    // allowed. An empty price list gives the same answer.
    if (!npc.HasData() || !Offers::PricesFor) {
        return true;
    }
    // Two offers of one currency must be covered together, not each on its own.
    std::vector<Price> totals;
    // Sums the prices per currency. With 100 in hand, offers of 60 and 70 would each pass alone,
    // but their total of 130 does not.
    for (const Price& price : Offers::PricesFor(*npc.Data())) {
        auto same = std::find_if(totals.begin(), totals.end(), [&price](const Price& total) {
            return total.Currency() == price.Currency();
        });
        if (same == totals.end()) {
            totals.emplace_back(price.Currency(), price.Value());
        } else {
            *same = Price(price.Currency(), same->Value() + price.Value());
        }
    }
    return std::all_of(totals.begin(), totals.end(),
                       [](const Price& total) { return total.CanBeBought(); });
}

// The order is check, charge, withdraw the offers, register the doctor, then raise Hired, so
// listeners hear of it when the rest is done. Returns false, with nothing charged, for null or for
// prices that cannot be covered.
bool NPCController::Hire(NPC* npc) {
    if (npc == nullptr) {
        return false;
    }
    // A refusal implies a record, because CanBeHired lets characters without one pass. That is why
    // the warning can read the record without a further test.
    if (!CanBeHired(*npc)) {
        Engine::Log::Warning("[NPCController: " + Describe(*npc->Data()) +
                             " cannot be hired: its offers cannot be paid]");
        // The character waiting in the buffer is destroyed when it cannot be paid for, so a caller
        // must not use the pointer after false. Others that are refused stay in the scene.
        if (npc == buffer.Get()) {
            DropBuffer();
        }
        return false;
    }
    // An installed Buy takes care of the whole charge, and the single prices are then not bought
    // here. A false from it is logged but does not stop the hire.
    if (npc->HasData() && Offers::Buy) {
        if (!Offers::Buy(*npc->Data())) {
            Engine::Log::Warning("[NPCController: " + Describe(*npc->Data()) +
                                 " hired, but an offer of it was not charged]");
        }
    } else if (npc->HasData() && Offers::PricesFor) {
        for (Price& price : Offers::PricesFor(*npc->Data())) {
            price.Buy("Hire");
        }
    }
    // Comes after the charge, which is handed the same record to work out what is owed.
    if (npc->HasData() && Offers::Remove) {
        Offers::Remove(*npc->Data());
    }
    // A doctor made from an offer's record joins the registry only now, when it is paid for.
    if (auto doctor =
            npc->HasData() ? std::dynamic_pointer_cast<DoctorData>(npc->Data()) : nullptr) {
        auto& registry = DoctorController::Instance();
        const auto& held = registry.Data();
        // Compares the records themselves and not the pointers, so an equal record held as another
        // object also prevents a second entry.
        if (std::none_of(held.begin(), held.end(),
                         [&doctor](const auto& record) { return *record == *doctor; })) {
            registry.Add(doctor);
        }
    }
    Hired.Raise(*npc);
    return true;
}

void NPCController::OnAssignDisabled() {
    if (NPC* bought = buffer.Get()) {
        (void)Hire(bought);  // drops it when it cannot be paid
    }
    // After a successful hire this only lets go of the reference; the character stays in the scene
    // and in the registry.
    buffer = {};
}

// Sends at most one doctor to rest: the one with the least stamina whose room has no uncured
// patient. With stamina 10 (treating), 25 (free) and 40 (free), the doctor at 25 is chosen. If
// each of them is treating, nothing happens.
void NPCController::SetADoctorToRest() {
    std::vector<Doctor*> doctors;
    for (NPC* npc : npcs) {
        if (auto* doctor = dynamic_cast<Doctor*>(npc)) {
            doctors.push_back(doctor);
        }
    }
    // A stable sort keeps registry order between doctors of equal stamina, so the choice does not
    // vary from call to call.
    std::stable_sort(doctors.begin(), doctors.end(), [](Doctor* a, Doctor* b) {
        return a->Record().CurrentStamina() < b->Record().CurrentStamina();
    });
    for (Doctor* doctor : doctors) {
        HospitalScene::HospitalRoom* room = doctor->CurrentRoom();
        const auto* holder = room != nullptr ? room->Holder() : nullptr;
        const auto patient = holder != nullptr ? holder->Slots().First<PatientData>() : nullptr;
        // A doctor in no room, or in a room without a holder, has no patient here and so counts as
        // free.
        if (!patient || patient->IsCured()) {
            doctor->Record().SetToRest();
            return;
        }
    }
}

// Unregisters before destroying, so the registry does not keep a pointer to a destroyed character.
// If the character is already gone, only the reference is emptied.
void NPCController::DropBuffer() {
    if (NPC* bought = buffer.Get()) {
        Remove(*bought);
        Engine::Destroy(&bought->GetSceneObject());
    }
    buffer = {};
}

// --- Ticks ------------------------------------------------------------------------------------

void NPCController::CheckPossibleSpawn(float deltaTime) {
    static const std::string kInitialized = "HospitalInitialized";  // made once, asked each tick
    if (!RuntimePrefs::Get<bool>(kInitialized, false)) {
        return;
    }
    HospitalScene::Hospital* tower = ActiveTower();
    if (tower == nullptr || tower->Data() == nullptr) {
        return;
    }
    const auto& lobby = tower->Data()->Lobby();
    // Tested before the timer is advanced, so the countdown stands still while the lobby is full
    // and goes on with what was left once a spot frees up.
    if (!lobby || !lobby->Holder().HasFreeSpot(nullptr)) {
        return;
    }
    if (!Timer::Instance().Tick(deltaTime)) {
        return;
    }
    // The timer has already been rewound, so a failed attempt, such as no disease to pick, is
    // logged and tried again a period later and not on the next frame.
    try {
        (void)Create();
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
    }
}

// Spreads the ticking over calls, at most ten processes each, and gives each process its turn
// before starting over. With 25 processes and no change to the list, four calls tick 10, 10, 5 and
// then 10 of a new round.
void NPCController::RefreshCurrentProcesses(float /*deltaTime*/) {
    const auto& all = QueloHospitalMobile::Processes::ProcessMediator::All();
    refreshCandidates.clear();
    for (const auto& process : all) {
        // The pointers in refreshed are only compared, never followed, so entries for processes
        // that have since ended do no harm to the lookup.
        if (process &&
            std::find(refreshed.begin(), refreshed.end(), process.get()) == refreshed.end()) {
            refreshCandidates.push_back(process.get());
        }
    }
    // An empty list means that the round is complete, or that there are no processes; in the
    // second case the loops below do nothing.
    if (refreshCandidates.empty()) {
        refreshed.clear();
        for (const auto& process : all) {
            if (process) {
                refreshCandidates.push_back(process.get());
            }
        }
    }
    // Shuffled so that the ten chosen are not simply the ones at the front of the mediator's list.
    ListExtension::Shuffle(refreshCandidates);
    constexpr std::size_t kPerFrame = 10;
    const std::size_t count = std::min(kPerFrame, refreshCandidates.size());
    for (std::size_t i = 0; i < count; ++i) {
        refreshCandidates[i]->Tick();
        refreshed.push_back(refreshCandidates[i]);
    }
}

// --- After a load -----------------------------------------------------------------------------

void NPCController::GenerateFromTower(HospitalScene::Hospital& tower) {
    // Works in two passes: first a character for each usable record, then its place in the scene.
    // Splitting them means a record's holder is set before the position is worked out from it. The
    // tower must have data, and since Create and CreateDoctor ask for the active tower, records
    // are passed over while there is none.
    Data::HospitalData& data = *tower.Data();
    std::vector<NPC*> created;
    std::vector<int> seen;
    const auto make = [&](const std::shared_ptr<NPCData>& record, INonPlayerCharacterHolder* into,
                          bool doctorOnly) {
        if (!record) {
            return;
        }
        // The first place met wins, and the fill order below decides which that is: waiting queue,
        // lobby, roof, then the levels from left to right. A doctor in both queue and lobby is
        // therefore made from the queue entry.
        if (std::find(seen.begin(), seen.end(), record->Identifier()) != seen.end()) {
            Engine::Log::Warning("[NPCController: " + Describe(*record) +
                                 " is in the tower twice; its character stands at its first "
                                 "place]");
            return;
        }
        // Noted before the character is made, so a record that fails is not tried again at a
        // second place.
        seen.push_back(record->Identifier());
        // Caught for each record, so one that cannot be built is logged and the rest of the tower
        // still loads.
        try {
            if (const auto* patient = dynamic_cast<const PatientData*>(record.get());
                patient != nullptr && !patient->Disease()) {
                throw NPCException("it names no known disease \"" + patient->DiseasePrototypeId() +
                                   "\"");
            }
            // In the places reserved for doctors the record's own kind is not consulted. Another
            // kind of record there makes CreateDoctor throw, which ends in the log below.
            NPC* npc = record->IsDoctor() || doctorOnly ? CreateDoctor(record) : Create(record);
            if (npc == nullptr) {
                return;
            }
            created.push_back(npc);
            if (into != nullptr) {
                record->AttachTo(*into);
            }
        } catch (const std::exception& e) {
            Engine::Log::Error("[NPCController: no character for " + Describe(*record) + ": " +
                               e.what() + "]");
        }
    };
    if (const auto& queue = data.Waitingqueue()) {
        for (const auto& record : queue->All()) {
            make(record, nullptr, true);
        }
    }
    const auto fill = [&](Data::HospitalDataRoom& room, bool doctorOnly) {
        for (const auto& record : room.Holder().AllNPCs()) {
            make(record, &room.Holder(), doctorOnly);
        }
    };
    fill(*data.Lobby(), false);
    fill(*data.Roof(), true);
    for (const auto& level : data.Levels()) {
        for (const auto& side : {level->Left(), level->Right()}) {
            if (side && !side->IsEmpty()) {
                fill(*side, false);
            }
        }
    }
    // The loop may erase characters from created, so it walks a copy to keep its iterators valid.
    const auto copy = created;
    for (NPC* npc : copy) {
        if (npc == nullptr || !npc->HasData()) {
            continue;
        }
        try {
            NPCData& record = *npc->Data();
            auto* doctor = dynamic_cast<Doctor*>(npc);
            // Waiting doctors belong to the queue and not to a room, so the room matching and
            // snapping below are skipped for them.
            if (doctor != nullptr && doctor->IsWaiting()) {
                doctor->AttachToWaitingQueue();
                continue;
            }
            auto* holder = dynamic_cast<NPCHolderData*>(record.Holder());
            Data::HospitalDataRoom* owner = holder != nullptr ? holder->Parent() : nullptr;
            HospitalScene::HospitalRoom* current = npc->CurrentRoom();
            // The record's holder decides which room is right. If the character points elsewhere,
            // the scene room with the same data object is looked up and set; if none matches, the
            // current room stays.
            if (owner != nullptr && (current == nullptr || current->Data().get() != owner)) {
                for (HospitalScene::HospitalRoom* room : tower.Rooms()) {
                    if (room != nullptr && room->Data().get() == owner) {
                        npc->SetCurrentRoom(room);
                        current = room;
                        break;
                    }
                }
            }
            if (auto* doctorRecord = dynamic_cast<DoctorData*>(&record)) {
                using QueloHospitalMobile::Processes::Recovery;
                using QueloHospitalMobile::Processes::Training;
                const bool onRoof =
                    current != nullptr && current->Data() && current->Data()->IsRoof();
                const bool inBreak =
                    current != nullptr && current->Data() && current->Data()->IsBreak();
                // Training belongs to the roof and recovery to a break room. A doctor who carries
                // one of these processes but stands elsewhere has it closed as finished.
                if (record.Processor().FirstOrDefault<Training>() && !onRoof) {
                    doctorRecord->SetTrained();
                }
                if (record.Processor().FirstOrDefault<Recovery>() && !inBreak) {
                    doctorRecord->SetRecovered();
                }
            }
            if (owner == nullptr) {
                if (record.IsPatient()) {
                    Engine::Log::Warning("[NPCController: " + Describe(record) +
                                         " stands in no room and is sent away]");
                    // Taken out of created as well as the registry, because the doctor loop at the
                    // end still follows the pointers in that list.
                    std::erase(created, npc);
                    Remove(*npc);
                    Engine::Destroy(&npc->GetSceneObject());
                    continue;
                }
                // A doctor without a room is not sent away: the holder is assigned to the lobby.
                // The local owner remains null, so the placement below uses the holder's path.
                if (holder != nullptr) {
                    holder->SetParent(data.Lobby().get());
                }
            }
            // The order matters, because lobby doctors and roof occupants also have a holder: they
            // must be caught before the general branch, which seats a character on its holder's
            // own path.
            if (owner != nullptr && owner->IsLobby() && record.IsDoctor()) {
                npc->SnapTo(NPC::GeneralAnimations::Lobby::Enter());
            } else if (owner != nullptr && owner->IsRoof()) {
                if (HospitalScene::HospitalRoof* roof = tower.Roof()) {
                    npc->SnapTo(roof->GetRandomPoint());
                }
            } else if (holder != nullptr) {
                npc->SnapTo(&holder->GetPath(record));
            }
        } catch (const std::exception& e) {
            Engine::Log::Error("[NPCController: unable to place " + Describe(*npc->Data()) + ": " +
                               e.what() + "]");
        }
    }
    RuntimePrefs::Set<bool>("InstantiatedNPCs", true, true);
    // Runs as a routine because waking the characters takes a frame for each, so it can go on long
    // after this method returns.
    tower.StartRoutine(InvokeProcesses());
    auto& doctors = DoctorController::Instance();
    // Filled from the tower only when nothing has used the doctor registry yet, which avoids
    // entering the same doctors twice.
    if (doctors.IsUnused()) {
        for (NPC* npc : created) {
            if (auto record = std::dynamic_pointer_cast<DoctorData>(npc->Data())) {
                doctors.Add(record);
            }
        }
    }
}

Engine::Routine NPCController::InvokeProcesses() {
    // Held as references that can expire, not as raw pointers, since a character may be destroyed
    // in the frames this routine waits.
    std::vector<Engine::Ref<NPC>> pending;
    for (NPC* npc : npcs) {
        if (!npc->InvokedAfterLoad()) {
            pending.emplace_back(npc);
        }
    }
    for (auto& npc : pending) {
        if (NPC* alive = npc.Get()) {
            alive->AfterLoad();
        }
        // One character per frame spreads the load: 30 pending characters take 30 frames before
        // the processes get their events.
        co_await Engine::WaitForNextFrame{};
    }
    // Collected only after the waiting, so characters added in the meantime are included. A
    // process found in several records, such as a doctor's and a patient's, is listed once and so
    // gets its base events once.
    std::vector<Process*> processes;
    for (NPC* npc : npcs) {
        if (!npc->HasData()) {
            continue;
        }
        for (const auto& process : npc->Data()->Processor()) {
            if (process &&
                std::find(processes.begin(), processes.end(), process.get()) == processes.end()) {
                processes.push_back(process.get());
            }
        }
    }
    for (Process* process : processes) {
        process->InvokeBaseEvents();
    }
    Engine::Log::Info("Invoked all processes!");
    // Raised last, so listeners can count on AfterLoad and the base events having run.
    Invoked.Raise();
}

// Brings a doctor's state back in line with the room the doctor is in. Characters outside the
// registry are refused with a warning.
void NPCController::ReloadDoctor(Doctor* doctor) {
    if (doctor == nullptr || !Contains(*doctor)) {
        Engine::Log::Warning("[NPCController: found nonactive doctor member!]");
        return;
    }
    DoctorData& record = doctor->Record();
    const auto text = [doctor] { return doctor->ToString(); };
    // Exhaustion comes first and ends the check: the doctor gets the break pin, and the room tests
    // below are not made.
    if (record.NeedsRecovery()) {
        Engine::Log::Warning("[NPCController: Found exhausted doctor! (" + text() + ")]");
        doctor->ForcePin(HospitalScene::UI::PinTypes::Break);
        return;
    }
    HospitalScene::HospitalRoom* room = doctor->CurrentRoom();
    const auto* kind = room != nullptr ? room->Data().get() : nullptr;
    // Here and in the training case the state itself is not altered; the record only announces a
    // change so that its listeners look at it again.
    if (record.IsInTreatment() &&
        (kind == nullptr || (!kind->IsTreatment() && !kind->IsIntensiveCareUnit()))) {
        record.FireChanged();
        Engine::Log::Warning("[NPCController: Found doctor in treatment without treatment. (" +
                             text() + ")]");
    }
    if (record.IsInTraining() && (kind == nullptr || !kind->IsRoof())) {
        record.FireChanged();
        Engine::Log::Warning("[NPCController: Found doctor in training without trainig. (" +
                             text() + ")]");
    }
    // Unlike the two cases above, this one ends the recovery and moves the doctor to the lobby if
    // there is an active tower.
    if (record.IsInRecovery() && (kind == nullptr || !kind->IsBreak())) {
        record.SetRecovered();
        if (HospitalScene::Hospital* tower = ActiveTower()) {
            doctor->AttachToRoom(tower->Lobby());
        }
        Process* current = record.Processor().Current();
        Engine::Log::Warning("[NPCController: Found doctor in breakroom without recovery. (" +
                             text() + ")]");
        Engine::Log::Warning(current != nullptr ? current->ToString() : "process is null");
    }
    // Asked anew, because the branch above may just have ended the recovery; what remains is
    // ticked once right away.
    if (record.IsInRecovery()) {
        for (const auto& process : record.Processor()) {
            if (!process) {
                continue;
            }
            Engine::Log::Info("[NPCController: Process(" + process->ToString() + ")]");
            Engine::Log::Info("[NPCController: Doctor.Tick(" + process->ToString() + ")]");
            process->Tick();
        }
    }
    // Read again, since the doctor may have been moved to the lobby above and the earlier values
    // would describe the old room.
    room = doctor->CurrentRoom();
    kind = room != nullptr ? room->Data().get() : nullptr;
    if (kind != nullptr && !kind->IsLobby() && !kind->IsRoof() && !kind->IsBreak()) {
        doctor->DoubleCheckPosition();
    }
}

// The position is checked once for each process on the record, so a patient without processes is
// left as is.
void NPCController::ReloadPatient(Patient* patient) {
    if (patient == nullptr || !Contains(*patient)) {
        Engine::Log::Warning("[NPCController: found nonactive patient member!]");
        return;
    }
    for (const auto& process : patient->Record().Processor()) {
        if (!process) {
            continue;
        }
        patient->DoubleCheckPosition();
        Engine::Log::Info("[NPCController: Patient.Tick(" + process->ToString() + ")]");
    }
}

void NPCController::ReloadDoctors() {
    // Gathered into a separate list first, because reloading a doctor can raise events and move
    // characters, and a change to npcs would upset a loop running over it.
    std::vector<Doctor*> doctors;
    for (NPC* npc : npcs) {
        if (auto* doctor = dynamic_cast<Doctor*>(npc)) {
            doctors.push_back(doctor);
        }
    }
    Engine::Log::Info("[NPCController: Found " + std::to_string(doctors.size()) + " Doctors]");
    for (Doctor* doctor : doctors) {
        ReloadDoctor(doctor);
    }
}

void NPCController::ReloadPatients() {
    // Copied out of the registry for the same reason as in ReloadDoctors.
    std::vector<Patient*> patients;
    for (NPC* npc : npcs) {
        if (auto* patient = dynamic_cast<Patient*>(npc)) {
            patients.push_back(patient);
        }
    }
    Engine::Log::Info("[NPCController: Found " + std::to_string(patients.size()) + " Patients]");
    for (Patient* patient : patients) {
        ReloadPatient(patient);
    }
}

// --- Swap mode --------------------------------------------------------------------------------

namespace {

/// Adds to `found` every component of `made` on an object at or below one of the two roots,
/// inactive ones included. The lists of every skeleton and canvas made are far shorter than the
/// trees below the characters, and each object's ancestors are read instead of every object
/// there.
template <class T>
void CollectUnder(const std::vector<T*>& made, const Engine::SceneObject* first,
                  const Engine::SceneObject* second, std::vector<Engine::Component*>& found) {
    for (T* component : made) {
        if (component == nullptr || !component->IsAlive()) {
            continue;
        }
        // Climbs from the component's own object towards the top and stops at the first root met,
        // so a component is added once at most. A null root matches nothing, because the climb
        // ends before comparing null.
        for (const Engine::SceneObject* o = &component->GetSceneObject(); o != nullptr;
             o = o->Parent()) {
            if (o == first || o == second) {
                found.push_back(component);
                break;
            }
        }
    }
}

}  // namespace

void NPCController::ShowNPCs(bool show) {
    if (show && hidden) {
        // What the hide switched off comes back on, without searching the lists again.
        hidden = false;
        // Components destroyed since the hide give null and are passed over. Those created since
        // are not in this list and keep their own state.
        for (const Engine::Ref<Engine::Component>& kept : switchedOff) {
            if (Engine::Component* component = kept.Get()) {
                component->SetEnabled(true);
            }
        }
        switchedOff.clear();
        return;
    }
    // Reached by each hide and by a show with no hide before it. Both need a fresh search, and a
    // repeated hide rebuilds the list of what it switched off.
    const Engine::SceneObject* patients = patientControllerObject.Get();
    const Engine::SceneObject* staff = staffControllerObject.Get();
    switchedOff.clear();
    // Without either parent nothing can be hidden, so the flag stays false and a later show does
    // not take the short way above.
    hidden = !show && (patients != nullptr || staff != nullptr);
    if (patients == nullptr && staff == nullptr) {
        return;
    }
    // Found first and switched after, so no hook run by a switch shifts a list being read.
    switching.clear();
    CollectUnder(Engine::SkeletonAnimation::Made(), patients, staff, switching);
    CollectUnder(Engine::Canvas::Made(), patients, staff, switching);
    for (Engine::Component* component : switching) {
        // Tested again because a hook run by an earlier switch may have destroyed this component
        // after it was collected.
        if (!component->IsAlive()) {
            continue;
        }
        component->SetEnabled(show);
        if (!show) {
            switchedOff.emplace_back(component);
        }
    }
    // Emptied so that these raw pointers do not outlive the call; what has to be remembered is
    // held in switchedOff as references that can expire.
    switching.clear();
}

void NPCController::DisableNPCs() {
    ShowNPCs(false);
}

void NPCController::EnableNPCs() {
    ShowNPCs(true);
}

}  // namespace NonPlayerCharacter
