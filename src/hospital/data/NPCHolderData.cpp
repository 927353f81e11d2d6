/*
 * Keeps a room's characters in a SlotList, groups the room's walking paths by character type, and
 * pairs each placed character with a path. Add and Remove mute the list's own events and raise
 * HasChanged once themselves, while changes made straight on the list or reported by an occupant
 * are passed on. SetSlots and FromJson replace the list, so both must connect to its events again
 * through Relay. Paths are not saved, so a holder made for reading has none until SetPaths runs.
 */
#include "hospital/data/NPCHolderData.h"

#include "characters/AnimationContainer.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/reset/ResetList.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/TowerJson.h"

#include <algorithm>
#include <unordered_set>

namespace NonPlayerCharacter {

namespace {

using QueloHospitalMobile::Hospital::Slots::SlotList;
namespace TowerJson = QueloHospitalMobile::Hospital::Data::TowerJson;

// A static inside a function is created on first use, so other static objects may call this
// whatever order they are initialised in.
std::unordered_set<int>& UsedIdentifiers() {
    static std::unordered_set<int> used;
    return used;
}

const Engine::JoinReset joined([] { NPCHolderData::ResetIdentifiers(); });

}  // namespace

// Reserving the same number twice changes nothing.
void NPCHolderData::ReserveIdentifier(int id) {
    UsedIdentifiers().insert(id);
}

void NPCHolderData::ResetIdentifiers() {
    UsedIdentifiers().clear();
}

NPCHolderData::NPCHolderData(bool extendable, const std::vector<Path*>& givenPaths) {
    auto& used = UsedIdentifiers();
    int candidate = Engine::Random::Range(1, 16777216);
    // Never 0 (a record never attached names holder 0), never one handed out or read already.
    while (candidate == 0 || used.contains(candidate)) {
        // The first draw starts at 1. Only a clash widens it to nearly the whole int range, where
        // 0 can come up, so the loop tests for it as well.
        candidate = Engine::Random::Range(-2147483647, 2147483646);
    }
    used.insert(candidate);
    identifier = candidate;
    // There is no list yet, so SetSlots has no occupants to carry over and simply creates the
    // places.
    SetPaths(extendable, givenPaths);
}

std::unique_ptr<NPCHolderData> NPCHolderData::ForReading() {
    std::unique_ptr<NPCHolderData> holder(new NPCHolderData());
    // The other methods dereference the list without a test, so it has to exist even before a save
    // is read. It also stays in use when the save has no "slots" entry.
    holder->slots = std::make_unique<SlotList>(0, true);
    return holder;
}

NPCHolderData::~NPCHolderData() {
    // The default constructor leaves the list null until ForReading fills it in.
    if (!slots) {
        return;
    }
    // Records are shared and can outlive the holder, so none may go on naming it.
    for (const auto& record : slots->Occupants()) {
        record->ForgetHolder(*this);
    }
}

const IRoomRecord* NPCHolderData::Room() const {
    return parent;
}

std::string NPCHolderData::RoomName() const {
    return parent != nullptr ? parent->RoomId() : std::string("null");
}

void NPCHolderData::SetPaths(bool extendable, const std::vector<Path*>& givenPaths) {
    paths.clear();
    for (Path* path : givenPaths) {
        if (path == nullptr) {
            continue;
        }
        auto found = std::find_if(paths.begin(), paths.end(),
                                  [&](const PathList& list) { return list.first == path->Type(); });
        if (found == paths.end()) {
            paths.emplace_back(path->Type(), std::vector<Path*>{});
            found = std::prev(paths.end());
        }
        found->second.push_back(path);
    }
    // The size counts the paths of all types together: two "patient" paths and one "doctor" path
    // give minSize 3 and places numbered 0 to 2.
    SetSlots(static_cast<int>(givenPaths.size()), extendable);
}

void NPCHolderData::SetPaths(const QueloHospitalMobile::Hospital::Data::HospitalDataRoom& room,
                             const std::vector<Path*>& givenPaths) {
    const bool lobbyRule = room.IsLobby() || room.IsRoof();
    // Marks the old list first, because SetSlots copies the mark from it to the new one.
    if (slots) {
        slots->SetIsLobby(lobbyRule);
    }
    SetPaths(lobbyRule, givenPaths);
}

void NPCHolderData::SetSlots(int size, bool extendable) {
    minSize = size;
    textMark.Changed();
    // A list of size 0 or less starts without places, so it must grow to take anyone in.
    const bool grows = extendable || size <= 0;
    slotRelay.clear();
    std::vector<std::shared_ptr<NPCData>> occupants;
    bool lobby = false;
    if (slots) {
        // These shared pointers keep the records alive while the old list is destroyed.
        occupants = slots->Occupants();
        lobby = slots->IsLobby();
    }
    slots = std::make_unique<SlotList>(size, grows);
    // The mark must be set before the occupants return, because it decides which places patients
    // and doctors may take.
    slots->SetIsLobby(lobby);
    for (const auto& record : occupants) {
        // Keep never turns a new occupant away. With size 2 and three occupants outside the lobby,
        // the first two take places 0 and 1 and the third gets an added place, which is logged.
        if (slots->Keep(record)) {
            Engine::Log::Warning("[NPCHolderData " + std::to_string(identifier) + " in " +
                                 RoomName() + ": " + std::to_string(size) +
                                 " places are too few; a place was added for " +
                                 std::to_string(record->Identifier()) + "]");
        }
    }
    textMark.Changed();
    // Connecting only now means the Added events raised by Keep above do not reach HasChanged.
    Relay();
}

void NPCHolderData::Relay() {
    slotRelay.clear();
    const auto changed = [this](NPCData&, int) {
        // Changes made directly on the list arrive here with quiet at 0. ReaddDoctor, for example,
        // raises HasChanged twice, once for the removal and once for the addition.
        if (quiet == 0) {
            HasChanged.Raise();
        }
    };
    slotRelay.push_back(slots->Added.Add(changed));
    slotRelay.push_back(slots->Removed.Add(changed));
}

// The record's address is stored beside the connection so that Remove can find and drop it.
void NPCHolderData::Listen(NPCData& record) {
    occupantRelay.emplace_back(&record,
                               record.HasChanged.Add([this](NPCData&) { HasChanged.Raise(); }));
}

bool NPCHolderData::Contains(const NPCData& record) const {
    return slots->Contains(record);
}

const std::vector<NPCHolderData::Path*>* NPCHolderData::PathsOf(std::string_view type) const {
    for (const PathList& list : paths) {
        if (list.first == type) {
            return &list.second;
        }
    }
    return nullptr;
}

// Compares the occupants of this type, appended places included, with the paths of this type. With
// two "patient" paths, one patient leaves room for another and two do not; doctors do not count
// towards it.
bool NPCHolderData::CanRecieve(std::string_view type) const {
    const auto* list = PathsOf(type);
    if (list == nullptr) {
        return false;
    }
    int count = 0;
    for (int i = 0; i < slots->PlaceCount(); ++i) {
        const auto& occupant = slots->OccupantAt(i);
        count += (occupant && occupant->Type() == type) ? 1 : 0;
    }
    return count < static_cast<int>(list->size());
}

template <>
bool NPCHolderData::CanRecieve<PatientData>() const {
    return CanRecieve("patient");
}

template <>
bool NPCHolderData::CanRecieve<DoctorData>() const {
    return CanRecieve("doctor");
}

// Without paths the answer is false even for a record already here. Otherwise a held record always
// fits, null is judged as a patient, and a type other than patient or doctor never fits.
bool NPCHolderData::HasFreeSpot(const NPCData* record) const {
    if (paths.empty()) {
        return false;
    }
    if (record != nullptr && slots->Contains(*record)) {
        return true;
    }
    if (record == nullptr || record->IsPatient()) {
        return CanRecieve("patient");
    }
    if (record->IsDoctor()) {
        return CanRecieve("doctor");
    }
    return false;
}

void NPCHolderData::Add(const std::shared_ptr<NPCData>& record) {
    if (!record || slots->Contains(*record)) {
        return;
    }
    ++quiet;
    slots->Add(record);
    --quiet;
    // The list gives no result when it is full and cannot grow, so asking again is how a refusal
    // is noticed. The record is then left unattached.
    if (!slots->Contains(*record)) {
        Engine::Log::Warning("[NPCHolderData " + std::to_string(identifier) + " in " + RoomName() +
                             ": no place for " + std::to_string(record->Identifier()) + "]");
        return;
    }
    // Attaching comes before listening, so a change the record reports while attaching is not
    // passed on as an extra one.
    record->AttachTo(*this);
    Listen(*record);
    HasChanged.Raise();
    // Occupants returns a copy, so a handler may change the list without disturbing this loop.
    for (const auto& other : slots->Occupants()) {
        if (other != record) {
            other->OtherEnteredRoom.Raise(*record);
        }
    }
}

void NPCHolderData::Remove(NPCData& record) {
    if (!slots->Contains(record)) {
        return;
    }
    // Not listened to any more before it reports its detachment: the removal is one change.
    std::erase_if(occupantRelay, [&](const auto& entry) { return entry.first == &record; });
    // A record that already names another holder stays attached there; only its place here is
    // freed.
    if (record.Holder() == nullptr || record.Holder() == this) {
        record.RemoveFrom();
    }
    ++quiet;
    slots->Remove(record);
    --quiet;
    HasChanged.Raise();
}

// Patients, and everyone in a break room, are matched to a path by number. Elsewhere a doctor
// needs its type to have exactly one path. The call can move a doctor to another place, so it is
// not a plain lookup.
NPCHolderData::Path& NPCHolderData::GetPath(NPCData& record) {
    if (!slots->Contains(record)) {
        const std::string current = record.Holder() != nullptr && record.Holder()->Room() != nullptr
                                        ? record.Holder()->Room()->RoomId()
                                        : std::string("null");
        throw NPCException("Can't get a path for " + record.Type() + " at " + current + " in " +
                           RoomName() + " because he is not attached to it!");
    }
    const auto* list = PathsOf(record.Type());
    const std::string notFound =
        "Can't find a path for " + record.Type() + " in " + RoomName() + "!";
    if (list == nullptr) {
        throw NPCException(notFound);
    }
    const int count = static_cast<int>(list->size());
    const bool breakRoom = parent != nullptr && parent->IsBreak();
    if (record.IsPatient() || breakRoom) {
        // The rank among occupants of the same class is the fallback, and Slot() wins when it lies
        // within the paths. With three paths, the first patient with Slot() 2 gets path 2, but
        // with Slot() 5 it stays at 0.
        int number = slots->TypeIndexOf(record);
        if (record.Slot() >= 0 && record.Slot() < count) {
            number = record.Slot();
        }
        if (record.IsPatient() && parent != nullptr && parent->IsLobby()) {
            // This lookup compares addresses while Contains compares with ==, so an equal but
            // separate record gives -1 and takes the lowest empty place instead.
            number = slots->GetSlotForNPC(record);
            if (number < 0) {
                number = slots->GetNextEmptySlot();
            }
        }
        // A doctor may be sitting in an original place. Say there are two paths, a patient in
        // place 0, a doctor in place 1, and this lobby patient in appended place 3. The doctor
        // moves to an appended place, 1 becomes the lowest empty number, and path 1 is returned.
        // The patient itself is not moved.
        if (number < 0 || number >= count) {
            std::shared_ptr<NPCData> misplaced;
            for (int i = 0; i < slots->PlaceCount() && !misplaced; ++i) {
                const auto& occupant = slots->OccupantAt(i);
                if (occupant && occupant->IsDoctor() && occupant->Slot() < slots->OriginalSize()) {
                    misplaced = occupant;
                }
            }
            if (misplaced) {
                slots->ReaddDoctor(misplaced);
            }
            number = slots->GetNextEmptySlot();
        }
        if (number < 0 || number >= count) {
            throw NPCException(notFound);
        }
        return *(*list)[static_cast<std::size_t>(number)];
    }
    if (record.IsDoctor()) {
        if (count == 1) {
            return *list->front();
        }
        throw NPCException("Unable to find the right doctorpoint...");
    }
    throw NPCException("There are no defined Paths for type " + record.Type());
}

// Some room kinds decide the answer before any doctor is looked at: lobby and waiting rooms give
// false, observation and break rooms give true even when empty. Elsewhere only the first doctor
// found counts.
bool NPCHolderData::ContainsRecoveredDoctor() const {
    if (parent != nullptr) {
        if (parent->IsLobby() || parent->IsWaiting()) {
            return false;
        }
        if (parent->IsObservation() || parent->IsBreak()) {
            return true;
        }
    }
    const auto doctor = slots->First<DoctorData>();
    return doctor && doctor->IsRecovered();
}

nlohmann::ordered_json NPCHolderData::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["identifier"] = identifier;
    json["slots"] = slots->ToJson();
    json["minSize"] = minSize;
    return json;
}

// The keys must stay in the order used by ToJson, so that both forms match.
void NPCHolderData::WriteText(
    QueloHospitalMobile::Hospital::Data::TowerJson::TextWriter& out) const {
    out.WritingFrom(textMark);
    out.OpenObject();
    out.Key("identifier");
    out.Value(identifier);
    out.Key("slots");
    slots->WriteText(out);
    out.Key("minSize");
    out.Value(minSize);
    out.Close();
}

void NPCHolderData::FromJson(const nlohmann::ordered_json& json, const std::string& path) {
    TowerJson::Object(json, path);
    TowerJson::Member(json, "identifier", identifier, path);
    if (const auto* list = TowerJson::Find(json, "slots")) {
        slots = SlotList::FromJson(*list, TowerJson::At(path, "slots"));
    }
    TowerJson::Member(json, "minSize", minSize, path);
    // Stops a holder created later from drawing the number that was just read.
    ReserveIdentifier(identifier);
    textMark.Changed();
    // The connections belong to the former occupants, so they are dropped before the records now
    // in the list are listened to.
    occupantRelay.clear();
    for (const auto& record : slots->Occupants()) {
        Listen(*record);
    }
    Relay();
}

}  // namespace NonPlayerCharacter
