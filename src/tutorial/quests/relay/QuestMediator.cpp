/*
 * Turns events of the running game into quest progress and watches for the day change.
 * InitializeEventListening connects handlers that name a condition, and each one ends in
 * FireEvent, which passes the condition and an amount to the QuestController. Tick is driven with
 * elapsed time and replaces loaded quests once their day has passed. The connections, the timer
 * and the listening flag share one state, which the reset list puts back to its start.
 */
#include "tutorial/quests/relay/QuestMediator.h"

#include "characters/Doctor.h"
#include "characters/NPC.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "engine/events/Connection.h"
#include "engine/reset/ResetList.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Training.h"
#include "hospital/processes/Treatment.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/quests/QuestController.h"

#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace Quests {

namespace {

namespace Processes = QueloHospitalMobile::Processes;

// The goal condition of each collected process.
const std::map<std::type_index, std::string>& TypeMap() {
    // Looked up by exact type: a process type that is not listed here, even one derived from a
    // listed type, counts for no quest.
    static const std::map<std::type_index, std::string> map{
        {std::type_index(typeid(Processes::Observation)), "diseaseObserved"},
        {std::type_index(typeid(Processes::Treatment)), "diseaseTreated"},
        {std::type_index(typeid(Processes::Recovery)), "DoctorsCare"},
        {std::type_index(typeid(Processes::Training)), "DoctorsTrain"},
    };
    return map;
}

void FireProcess(std::type_index type) {
    const auto& map = TypeMap();
    if (const auto it = map.find(type); it != map.end()) {
        QuestMediator::FireEvent(it->second);
    }
}

struct Listening {
    bool isInitialized = false;
    float timer = 0.0f;
    std::vector<Engine::Connection> connections;
};

Listening& State() {
    // Built on first use, so it is ready even when called while other static objects are still
    // being set up.
    static Listening state;
    return state;
}

const Engine::JoinReset joinedResetList([] {
    State().connections.clear();
    // Without this the next InitializeEventListening would return early and no handler would be
    // connected again.
    State().isInitialized = false;
    State().timer = 0.0f;
});

}  // namespace

void QuestMediator::InitializeEventListening() {
    Listening& state = State();
    // A second set of handlers would count every action twice.
    if (state.isInitialized) {
        return;
    }
    state.isInitialized = true;
    using NonPlayerCharacter::Doctor;
    using NonPlayerCharacter::NPC;
    using NonPlayerCharacter::NPCController;
    using NonPlayerCharacter::Patient;
    auto& medicines = QueloHospitalMobile::Medicine::Medicines::Instance();
    auto& c = state.connections;
    c.push_back(Patient::ProcessEnded.Add([](std::type_index type) { FireProcess(type); }));
    c.push_back(Doctor::Recovered.Add([](std::type_index type) { FireProcess(type); }));
    c.push_back(Doctor::Trained.Add([](std::type_index type) { FireProcess(type); }));
    c.push_back(NPCController::Hired.Add([](NPC&) { FireEvent("DoctorsHire"); }));
    c.push_back(medicines.Produced.Add(
        [](const std::shared_ptr<QueloHospitalMobile::Medicine::MedicineData>& medicine) {
            // A null medicine has no amount to read, so it is skipped. The handler for used
            // medicine reads nothing from its argument and counts 1 per event.
            if (medicine) {
                FireEvent("medicineProduced", *medicine);
            }
        }));
    c.push_back(
        medicines.Used.Add([](const std::shared_ptr<QueloHospitalMobile::Medicine::MedicineData>&) {
            FireEvent("medicineUsed");
        }));
    c.push_back(QueloHospitalMobile::Hospital::HospitalRoom::Built.Add(
        [](QueloHospitalMobile::Hospital::HospitalRoom&) { FireEvent("roomBuild"); }));
    c.push_back(NPC::ActivityCollected.Add([](NPC&) { FireEvent("ActivityPins"); }));
}

bool QuestMediator::IsListening() {
    return State().isInitialized;
}

void QuestMediator::FireEvent(std::string_view condition) {
    QuestController::Instance().Check(condition, 1);
}

void QuestMediator::FireEvent(std::string_view condition,
                              const QueloHospitalMobile::Medicine::MedicineData& medicine) {
    // Progress follows the medicine's amount: one produced event with an amount of 5 advances a
    // matching goal by 5, up to its requirement.
    QuestController::Instance().Check(condition, medicine.Amount());
}

void QuestMediator::Tick(float time) {
    float& timer = State().timer;
    timer += time;
    // The day is looked at about once a second, not on every tick.
    if (time >= 0.0f && timer < 1.0f) {
        return;
    }
    auto& quests = QuestController::Instance();
    // The loaded test comes first because a controller that has not loaded yet holds the default
    // reset day, 1970-01-01, which would look long overdue.
    if (quests.IsLoaded() && quests.NeedsRefresh()) {
        // Refresh expects an unloaded controller, so this order matters.
        quests.Unload();
        quests.Refresh();
    }
    // Subtracting keeps the remainder where setting 0 would lose it: 0.75 plus 0.5 makes 1.25, and
    // 0.25 counts towards the next look. After a long pause of 3.5 the timer holds 2.5, so the
    // next two ticks look again at once.
    timer -= 1.0f;
}

}  // namespace Quests
