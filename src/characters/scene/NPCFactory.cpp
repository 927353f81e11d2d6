// The factory's scene half: the characters' object templates and the character of a record.
#include "characters/NPCFactory.h"

#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "core/resources/PrefabResources.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/reset/ResetList.h"

#include <array>
#include <utility>

namespace NonPlayerCharacter {

namespace {

// Ties a character kind to its template path and keeps the loaded template, so the resources are
// asked once until ResetTemplates clears it.
struct NPCPrefabEntry {
    NPCTypes Type;
    const char* Path;
    Engine::Template prefab;

    const Engine::Template& GetPrefab() {
        if (!prefab.Valid()) {
            prefab = PrefabResources::Instance().Get(Path);
            // A failed load leaves the cached template invalid, so the next call tries again.
            if (!prefab.Valid()) {
                throw NPCFactory::NPCFactoryException(
                    std::string("Unable to load patient prefab from resources! ") + Path);
            }
        }
        return prefab;
    }
};

// Returned by reference because GetPrefab fills the entries in place. Being a local static, the
// table is built on first use, whatever the order of static initialisation.
std::array<NPCPrefabEntry, 4>& Paths() {
    static std::array<NPCPrefabEntry, 4> paths{{
        {NPCTypes::Patient, "Patients/Patient", {}},
        {NPCTypes::Doctor, "Staff/Doctor", {}},
        {NPCTypes::Nurse, "Staff/Nurse", {}},
        {NPCTypes::Guide, "Staff/Guide", {}},
    }};
    return paths;
}

// Exists for its constructor, which hooks ResetTemplates into the engine's reset.
const Engine::JoinReset joined([] { NPCFactory::ResetTemplates(); });

/// The kind of a record's type text.
NPCTypes TypeOf(const std::string& text) {
    // The match is exact, including case. No text leads to Guide, so a guide cannot be made from a
    // record.
    if (text == "patient") {
        return NPCTypes::Patient;
    }
    if (text == "nurse") {
        return NPCTypes::Nurse;
    }
    if (text == "doctor") {
        return NPCTypes::Doctor;
    }
    throw NPCFactory::NPCFactoryException("Unknown character type '" + text + "'!");
}

}  // namespace

// Only queues one read per template; loading, and any exception from a missing template, happens
// when a read is run.
void NPCFactory::DeclareSkeletons(std::vector<std::function<void()>>& reads) {
    for (std::size_t kind = 0; kind < Paths().size(); ++kind) {
        // The index is captured by value because the loop has ended by the time the read runs.
        reads.emplace_back([kind] {
            Paths()[kind].GetPrefab().ForEachComponentText(
                "skeletonData",
                [](const std::string& path) { (void)Engine::SkeletonData::Load(path); });
        });
    }
}

// Only the loaded templates are dropped; kinds and paths stay, so the next use loads again.
void NPCFactory::ResetTemplates() {
    for (auto& entry : Paths()) {
        entry.prefab = {};
    }
}

// Both refusals come before the template is instantiated, so a rejected combination leaves no
// object in the scene.
NPC& NPCFactory::InstantiateNPC(NPCTypes type, NPCGenders gender, NPCAge age) {
    if (age == NPCAge::Child && type != NPCTypes::Patient) {
        throw NPCFactoryException("Invalid age '" + std::string(EnumName(age)) + "' for type '" +
                                  std::string(EnumName(type)) + "'!");
    }
    if (type == NPCTypes::Guide && gender == NPCGenders::Female) {
        throw NPCFactoryException("Invalid gender '" + std::string(EnumName(gender)) +
                                  "' for type '" + std::string(EnumName(type)) + "'!");
    }
    // Every kind passed in needs a row in Paths, since the entry found is dereferenced directly. A
    // new kind must be added there too.
    NPCPrefabEntry* entry = nullptr;
    for (auto& candidate : Paths()) {
        if (candidate.Type == type) {
            entry = &candidate;
            break;
        }
    }
    Engine::SceneObject& object = Engine::Instantiate(entry->GetPrefab());
    // Patients are named after their age and the others after their kind, with the gender in
    // brackets: the names Child and Female give "Child(Female)".
    object.SetName(std::string(type == NPCTypes::Patient ? EnumName(age) : EnumName(type)) + "(" +
                   std::string(EnumName(gender)) + ")");
    NPC* npc = object.GetComponent<NPC>();
    if (npc == nullptr) {
        // The object is already in the scene, so it must be destroyed before the exception leaves.
        Engine::Destroy(&object);
        throw NPCFactoryException(std::string("The template ") + entry->Path +
                                  " holds no character!");
    }
    return *npc;
}

NPC& NPCFactory::Create(NPCTypes type, NPCGenders gender, NPCAge age,
                        std::shared_ptr<QueloHospitalMobile::Prototype::Disease> disease) {
    // The record first: a kind without one is refused before anything is made.
    std::shared_ptr<NPCData> record = CreateData(type, gender, age, std::move(disease));
    NPC& npc = InstantiateNPC(type, gender, age);
    npc.Initialize(std::move(record));
    return npc;
}

NPC& NPCFactory::Create(const std::shared_ptr<NPCData>& record) {
    if (!record) {
        throw std::invalid_argument("npcData");
    }
    NPC& npc = InstantiateNPC(TypeOf(record->Type()), record->Gender(), record->Age());
    try {
        npc.Initialize(record);
    } catch (...) {
        // A record that cannot be applied must not leave a half-initialised character behind. The
        // bare throw passes the original exception on unchanged.
        Engine::Destroy(&npc.GetSceneObject());
        throw;
    }
    return npc;
}

}  // namespace NonPlayerCharacter
