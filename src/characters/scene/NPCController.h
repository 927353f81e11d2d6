#pragma once

#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "core/init/SingleInitializable.h"
#include "core/price/Price.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace QueloHospitalMobile::Hospital {
class Hospital;
class HospitalRoom;
}  // namespace QueloHospitalMobile::Hospital
namespace Orvane::Modules::Processes {
class Process;
}

namespace Engine {
class Transform;
}

namespace NonPlayerCharacter {

class Doctor;
class HeadOfDepartment;
class NPCData;
class Nurse;
class Patient;
class Pharmacist;

/// The registry of the tower's walking characters and the patients' spawner: a new patient every
/// 5 seconds while the lobby has a free place, the characters of the saved records when the
/// tower is built, new doctors, the characters' after-load pass and the swap-mode hiding.
class NPCController final : public QueloHospitalMobile::Core::SingleInitializable {
public:
    using NonPlayerCharacterCallback = Engine::Event<NPC&>;
    using AfterLoadCallback = Engine::Event<>;

    /// The characters' processes were restored after a load.
    static inline AfterLoadCallback Invoked;
    /// A doctor was hired.
    static inline NonPlayerCharacterCallback Hired;
    /// A character was registered, its record changed, it was unregistered.
    NonPlayerCharacterCallback Added, Changed, Removed;

    /// The spawn timer: it runs only while a patient could be placed, and fires every 5 s.
    class Timer {
    public:
        static constexpr float timerMax = 5.0f;
        [[nodiscard]] static Timer& Instance();
        /// Counts down; true when it ran out (5 s are added back then).
        bool Tick(float deltaTime);
        [[nodiscard]] float Remaining() const { return timer; }
        void Reset() { timer = 0.0f; }

    private:
        float timer = 0.0f;
    };

    static NPCController& Instance();

    [[nodiscard]] bool CanBeInitialized() const override { return true; }
    [[noreturn]] void EnableInitialisation() override;

    // Registry.
    [[nodiscard]] const std::vector<NPC*>& All() const { return npcs; }
    /// The first registered character of kind T whose record has that identifier.
    template <class T>
    [[nodiscard]] T* Get(int identifier) const {
        for (NPC* npc : npcs) {
            if (auto* typed = dynamic_cast<T*>(npc);
                typed != nullptr && npc->HasData() && npc->Data()->Identifier() == identifier) {
                return typed;
            }
        }
        return nullptr;
    }
    void Add(NPC& npc);
    void Remove(NPC& npc);
    [[nodiscard]] bool Contains(const NPC& npc) const;

    // Making characters.
    /// The character of a saved record, or (none) a new patient for the player's level placed
    /// at the start of its lobby path. None while the tower has no data.
    NPC* Create(const std::shared_ptr<NPCData>& data = nullptr);
    /// The character of a saved doctor record, or (none) a new male doctor in the lobby.
    Doctor* CreateDoctor(const std::shared_ptr<NPCData>& data = nullptr);
    /// The tutorial's first patient: a male adult with "barfritis", already seated at the end of
    /// its lobby path. None while the tower has no data; NPCException without that disease.
    NPC* CreateFirstPatient();

    /// The decorative staff of a room, from "Staff/Nurse", "Staff/HeadOfDepartment" and
    /// "Staff/Pharmacist", under the staff parent; none when a template is missing (logged).
    Nurse* CreateNurse(Engine::Transform& semanticalParent, const std::string& room);
    HeadOfDepartment* CreateHeadOfDepartment(Engine::Transform& semanticalParent,
                                             const std::string& room);
    Pharmacist* CreatePharmacist(QueloHospitalMobile::Hospital::HospitalRoom& room);

    // Queries of the dialogs (the others are NPCControllerExtension's).
    /// Interactable, uncured patients standing in the lobby, by reward.
    [[nodiscard]] std::vector<Patient*> GetPatientsInLobby() const;
    /// The patients that may be assigned to the room, by reward.
    [[nodiscard]] std::vector<Patient*> GetPatientsForRoom(
        QueloHospitalMobile::Hospital::HospitalRoom& room) const;

    /// The disease of the patient the player last sent to another hospital (none yet): the
    /// next patients are picked with another disease.
    [[nodiscard]] const std::shared_ptr<QueloHospitalMobile::Prototype::Disease>&
    LastTransferedDisease() const {
        return lastTransferedDisease;
    }
    void SetLastTransferedDisease(
        std::shared_ptr<QueloHospitalMobile::Prototype::Disease> disease) {
        lastTransferedDisease = std::move(disease);
    }

    /// The bought doctor waiting to be placed.
    [[nodiscard]] NPC* Buffer() const { return buffer.Get(); }
    void SetBuffer(NPC* npc) { buffer = Engine::Ref<NPC>(npc); }

    /// The shop's stored offers as hiring sees them; the shop sets these while it keeps offers
    /// (unset: nobody is offered).
    struct Offers {
        /// The prices of the stored offers whose rewards hold the record.
        static inline std::function<std::vector<Price>(const NPCData&)> PricesFor;
        /// Buys every stored offer whose rewards hold the record; false when one was not
        /// charged (unset: the prices of `PricesFor` are charged one by one).
        static inline std::function<bool(const NPCData&)> Buy;
        /// Forgets the stored offers whose rewards hold the record.
        static inline std::function<void(const NPCData&)> Remove;
    };
    /// Whether every stored offer holding the character's record can be paid at once (their
    /// prices summed per currency); true for a character nobody offers.
    [[nodiscard]] bool CanBeHired(const NPC& npc) const;
    /// Pays the offers holding the character's record, forgets them, registers a doctor with the
    /// doctor registry when it is not there yet (so the hire is saved under "Doctors") and raises
    /// `Hired`. When
    /// they cannot all be paid nothing is charged, nothing raised, and the character is dropped
    /// if it is the buffered one; false then. Nothing (false) for no character.
    bool Hire(NPC* npc);
    /// Assign mode ended with the bought doctor placed: it is hired and the buffer cleared.
    void OnAssignDisabled();
    /// Assign mode was aborted: the bought doctor is dropped.
    void OnAssignAborted() { DropBuffer(); }
    /// Unregisters and destroys the bought doctor waiting to be placed, if any.
    void DropBuffer();
    /// Sends the most tired doctor (lowest stamina, registry order among equals) that treats
    /// nobody (its room holds no patient, or its first patient is cured) to rest; nothing when
    /// none.
    void SetADoctorToRest();

    // Ticks.
    void CheckPossibleSpawn(float deltaTime);
    /// While a tutorial runs: ticks 10 of the live processes per frame, each once per cycle.
    void RefreshCurrentProcesses(float deltaTime);

    // After a load.
    /// Re-creates the characters of the loaded tower's records and places them.
    void GenerateFromTower(QueloHospitalMobile::Hospital::Hospital& tower);
    /// One character's after-load routine per frame, then every process announces itself.
    Engine::Routine InvokeProcesses();
    /// Repairs one doctor: an exhausted one only gets its break pin; a process its room cannot
    /// hold is reported or (a rest outside a break room) ended with the doctor sent to the
    /// lobby; a rest still running is ticked; a doctor in a treatment room has its place checked.
    void ReloadDoctor(Doctor* doctor);
    /// Repairs one patient: its room and place are checked for each of its processes.
    void ReloadPatient(Patient* patient);
    /// Logs the number of doctors and repairs each one.
    void ReloadDoctors();
    /// Logs the number of patients and repairs each one.
    void ReloadPatients();

    /// Swap mode: the characters' billboards and interfaces are hidden, then shown again.
    void DisableNPCs();
    void EnableNPCs();

    [[nodiscard]] Engine::SceneObject* PatientParent() const {
        return patientControllerObject.Get();
    }
    [[nodiscard]] Engine::SceneObject* StaffParent() const { return staffControllerObject.Get(); }

    /// Forgets the registry and the timers (teardown).
    void ResetState();

protected:
    /// Finds "PatientController" and "StaffController" and the templates "Patients/Patient",
    /// "Staff/Doctor" and "Staff/Nurse"; fails naming the first one missing.
    void TryToInitialize() override;

private:
    void ShowNPCs(bool show);
    void Parent(NPC& npc);

    std::shared_ptr<QueloHospitalMobile::Prototype::Disease> lastTransferedDisease;
    Engine::Ref<Engine::SceneObject> patientControllerObject;
    Engine::Ref<Engine::SceneObject> staffControllerObject;
    Engine::Template patientPrefab;
    Engine::Template staffPrefab;
    Engine::Template nursePrefab;
    Engine::Template headOfDepartmentPrefab;
    Engine::Template pharmacistPrefab;
    std::vector<NPC*> npcs;
    std::vector<std::pair<NPC*, Engine::Connection>> recordConnections;
    std::vector<Orvane::Modules::Processes::Process*> refreshed;
    std::vector<Orvane::Modules::Processes::Process*> refreshCandidates;
    /// The skeletons and canvases swap mode is switching (kept for its capacity), and those it
    /// switched off, which come back on when it ends.
    std::vector<Engine::Component*> switching;
    std::vector<Engine::Ref<Engine::Component>> switchedOff;
    bool hidden = false;
    Engine::Ref<NPC> buffer;
};

}  // namespace NonPlayerCharacter
