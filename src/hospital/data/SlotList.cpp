/*
 * Assigns characters to numbered places and can append places when none fits. Three values must be
 * kept apart: the position in the list, the number a Slot carries, and originalSize, which
 * separates the original numbers from the later ones. Appending does not raise size, so lookups
 * bounded by size do not see appended places, while searches over all items do. Add, Keep and
 * ReaddDoctor find a place through Choose, Grow or their own search and fill it through Put, which
 * maintains the occupied count and raises Added.
 */
#include "hospital/data/SlotList.h"

#include "characters/NPCRecords.h"
#include "engine/log/Log.h"
#include "hospital/data/TowerJson.h"

#include <algorithm>
#include <map>
#include <set>
#include <typeindex>

namespace QueloHospitalMobile::Hospital::Slots {

using NonPlayerCharacter::NPCData;
namespace TowerJson = Data::TowerJson;

namespace {

// OccupantAt returns a reference, so "nobody" needs an object that outlives the call.
const std::shared_ptr<NPCData> kNone;

}  // namespace

SlotList::SlotList(int size, bool isExtendable)
    : size(size), originalSize(size), isExtendable(isExtendable) {
    // A size of -1 creates no places; converted unchecked it would become a huge reservation.
    items.reserve(size > 0 ? static_cast<std::size_t>(size) : 0);
    for (int i = 0; i < size; ++i) {
        items.emplace_back(i);
    }
}

// With size 3 and two appended places this gives 3. With size -1 it gives -1, so loops up to it do
// not run and every position is out of range.
int SlotList::Positional() const {
    return std::min(size, static_cast<int>(items.size()));
}

const std::shared_ptr<NPCData>& SlotList::operator[](int position) const {
    if (position < 0 || position >= Positional()) {
        throw SlotListException("Index out of range! " + std::to_string(position));
    }
    return items[static_cast<std::size_t>(position)].NPC();
}

// Fills or empties a place without raising Added or Removed. Null empties it, and a place in use
// must be emptied before it takes another record.
void SlotList::Set(int position, std::shared_ptr<NPCData> record) {
    textMark.Changed();
    if (position < 0 || position >= Positional()) {
        throw SlotListException("Index out of range! " + std::to_string(position));
    }
    Slot& slot = items[static_cast<std::size_t>(position)];
    if (!record) {
        // Emptying a place that is already empty must not lower the count.
        if (!slot.IsEmpty()) {
            --occupied;
        }
        slot.Remove();
        return;
    }
    if (!slot.IsEmpty()) {
        throw SlotListException("Slot is already used! " + std::to_string(position));
    }
    slot.Add(std::move(record));
    ++occupied;
}

// Unlike operator[], this also reaches appended places and answers a bad position with an empty
// pointer instead of throwing.
const std::shared_ptr<NPCData>& SlotList::OccupantAt(int listPosition) const {
    if (listPosition < 0 || listPosition >= PlaceCount()) {
        return kNone;
    }
    return items[static_cast<std::size_t>(listPosition)].NPC();
}

bool SlotList::Contains(const NPCData& record) const {
    return std::any_of(items.begin(), items.end(),
                       [&](const Slot& slot) { return slot.NPC() && *slot.NPC() == record; });
}

// Returns the number the place carries, which for an appended place can differ from its list
// position, or -1. The match is by address, not by == as in Contains.
int SlotList::GetSlotForNPC(const NPCData& record) const {
    for (const Slot& slot : items) {
        if (slot.NPC().get() == &record) {
            return slot.Index();
        }
    }
    return -1;
}

// With originalSize 3 and only place 0 taken, the result is 1. An empty place numbered 3 or higher
// is ignored, and -1 means no original place is free.
int SlotList::GetNextEmptySlot() const {
    int lowest = -1;
    for (const Slot& slot : items) {
        if (slot.IsEmpty() && slot.Index() < originalSize &&
            (lowest < 0 || slot.Index() < lowest)) {
            lowest = slot.Index();
        }
    }
    return lowest;
}

// A place counts as empty for the record that already holds it. An unknown number gives false.
bool SlotList::IsSlotEmpty(int number, const NPCData* record) const {
    for (const Slot& slot : items) {
        if (slot.Index() == number) {
            return (record != nullptr && slot.NPC().get() == record) || slot.IsEmpty();
        }
    }
    return false;
}

// For a patient, a doctor and a second patient, the second patient has rank 1. A record not found
// within size gets the number of occupants of its class there.
int SlotList::TypeIndexOf(const NPCData& record) const {
    const std::type_index kind = typeid(record);
    int count = 0;
    const int end = Positional();
    for (int i = 0; i < end; ++i) {
        const auto& occupant = items[static_cast<std::size_t>(i)].NPC();
        if (!occupant) {
            continue;
        }
        if (*occupant == record) {
            return count;
        }
        if (std::type_index(typeid(*occupant)) == kind) {
            ++count;
        }
    }
    return count;
}

// A record in an appended place gives -1 here although Contains finds it.
int SlotList::RealIndexOf(const NPCData& record) const {
    const int end = Positional();
    for (int i = 0; i < end; ++i) {
        const auto& occupant = items[static_cast<std::size_t>(i)].NPC();
        if (occupant && *occupant == record) {
            return i;
        }
    }
    return -1;
}

// Outside the lobby the first empty place suits anyone. Under the lobby rule, numbers below
// originalSize are for patients and the rest for doctors. A new lobby list of four places
// therefore offers a doctor nothing, and the caller has to grow it. Null means no place fits.
Slot* SlotList::Choose(const NPCData& record) {
    if (!isLobby) {
        for (Slot& slot : items) {
            if (slot.IsEmpty()) {
                return &slot;
            }
        }
        return nullptr;
    }
    const bool doctor = record.Type() == "doctor";
    Slot* chosen = nullptr;
    for (Slot& slot : items) {
        if (slot.IsEmpty() &&
            (doctor ? slot.Index() >= originalSize : slot.Index() < originalSize)) {
            chosen = &slot;
            break;
        }
    }
    Engine::Log::Info(
        std::string(doctor ? "SlotList.AttachDoctor to " : "SlotList.AttachPatient to ") +
        (chosen != nullptr ? std::to_string(chosen->Index()) : std::string()) +
        (doctor ? "(this.items.Where(s => s.IsEmpty && s.Index >= "
                : "(this.items.Where(s => s.IsEmpty && s.Index < ") +
        std::to_string(originalSize) + ").FirstOrDefault())");
    return chosen;
}

Slot* SlotList::Grow(bool force) {
    // A size of -1 allows growth even when the list is not marked extendable.
    if (!force && size != -1 && !isExtendable) {
        return nullptr;
    }
    // The number comes from the occupied count, not the list length: with four full places the new
    // one is number 5 at position 4. Appending can move the items in memory, so Slot pointers
    // taken earlier must not be used afterwards.
    items.emplace_back(occupied + 1);
    textMark.Changed();
    return &items.back();
}

// The place must be empty, since the count goes up in any case. Added is raised last, so its
// handlers find the record already in place.
void SlotList::Put(Slot& slot, const std::shared_ptr<NPCData>& record) {
    slot.Add(record);
    ++occupied;
    textMark.Changed();
    Added.Raise(*record, slot.Index());
}

void SlotList::Add(const std::shared_ptr<NPCData>& record) {
    if (!record) {
        return;
    }
    // A record already held keeps its place; only Readded is raised.
    if (Contains(*record)) {
        Readded.Raise(*record, TypeIndexOf(*record));
        return;
    }
    Slot* slot = Choose(*record);
    if (slot == nullptr) {
        slot = Grow();
    }
    // If the list is full and cannot grow, nothing happens and nothing is reported, so callers
    // check with Contains.
    if (slot != nullptr) {
        Put(*slot, record);
    }
}

// Places a record even in a list that may not grow, and returns true only when a place had to be
// appended for it.
bool SlotList::Keep(const std::shared_ptr<NPCData>& record) {
    if (!record || Contains(*record)) {
        return false;
    }
    Slot* slot = Choose(*record);
    const bool appended = slot == nullptr;
    if (appended) {
        slot = Grow(true);
    }
    Put(*slot, record);
    return appended;
}

void SlotList::Remove(NPCData& record) {
    if (!Contains(record)) {
        return;
    }
    // The rank has to be taken while the record is still in its place.
    const int typeIndex = TypeIndexOf(record);
    // The caller's record may be the one held: keep it alive while the places let go.
    std::vector<std::shared_ptr<NPCData>> kept;
    // Goes through every place, because a list read from a save can hold a character twice.
    // Emptied places stay in the list and can be filled again.
    for (Slot& slot : items) {
        if (slot.NPC() && *slot.NPC() == record) {
            kept.push_back(slot.NPC());
            slot.Remove();
            --occupied;
        }
    }
    textMark.Changed();
    Removed.Raise(record, typeIndex);
}

void SlotList::ReaddDoctor(const std::shared_ptr<NPCData>& record) {
    if (!record) {
        return;
    }
    Slot* target = nullptr;
    for (Slot& slot : items) {
        if (slot.IsEmpty() && slot.Index() >= originalSize) {
            target = &slot;
            break;
        }
    }
    if (target == nullptr && size != -1 && !isExtendable) {
        return;  // nowhere to go: the doctor keeps its place
    }
    // The argument may refer to the pointer inside the place being emptied, as OccupantAt hands
    // out, so a copy must hold the record.
    const std::shared_ptr<NPCData> keep = record;
    Remove(*keep);
    if (target == nullptr) {
        // Grow cannot return null here, because the same condition has already ended the method
        // above.
        target = Grow();
    }
    Put(*target, keep);
}

std::vector<std::shared_ptr<NPCData>> SlotList::Occupants() const {
    std::vector<std::shared_ptr<NPCData>> occupants;
    occupants.reserve(static_cast<std::size_t>(occupied));
    for (const Slot& slot : items) {
        if (slot.NPC()) {
            occupants.push_back(slot.NPC());
        }
    }
    return occupants;
}

// The lobby mark and the occupied count are not saved. The count is rebuilt on reading, and the
// mark has to be set again by the owner.
nlohmann::ordered_json SlotList::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["size"] = size;
    json["originalSize"] = originalSize;
    json["isExtendable"] = isExtendable;
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const Slot& slot : items) {
        nlohmann::ordered_json content = nlohmann::ordered_json::object();
        slot.ToJson(content);
        entries.push_back(TowerJson::Entry(Slot::FullTypeName, content));
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::object();
    list["jsonItems"] = std::move(entries);
    json["json"] = std::move(list);
    return json;
}

void SlotList::WriteText(Data::TowerJson::TextWriter& out) const {
    out.WritingFrom(textMark);
    out.OpenObject();
    out.Key("size");
    out.Value(size);
    out.Key("originalSize");
    out.Value(originalSize);
    out.Key("isExtendable");
    out.Value(isExtendable);
    out.Key("json");
    out.OpenObject();
    out.Key("jsonItems");
    out.OpenArray();
    // The characters' records lie apart in memory: asked for together, they arrive together
    // instead of one after the other while the text is written. Each stage reads only what the
    // one before asked for.
    for (int stage = 0; stage < NPCData::kPrefetchStages; ++stage) {
        for (const Slot& slot : items) {
            if (const auto* npc = slot.NPC().get()) {
                npc->PrefetchSaved(stage);
            }
        }
    }
    // The places are written in list order, as in ToJson, so appended ones keep their positions.
    for (const Slot& slot : items) {
        out.Entry(Slot::FullTypeName, [&] { slot.WriteText(out); });
    }
    out.Close();
    out.Close();
    out.Close();
}

std::unique_ptr<SlotList> SlotList::FromJson(const nlohmann::ordered_json& json,
                                             const std::string& path) {
    TowerJson::Object(json, path);
    std::unique_ptr<SlotList> list(new SlotList());
    TowerJson::Member(json, "size", list->size, path);
    TowerJson::Member(json, "originalSize", list->originalSize, path);
    TowerJson::Member(json, "isExtendable", list->isExtendable, path);
    const std::string at = TowerJson::At(path, "json.jsonItems");
    if (const auto* entries = TowerJson::TaggedItems(json, "json", path)) {
        list->items.reserve(entries->size());
        for (std::size_t i = 0; i < entries->size(); ++i) {
            auto slot = TowerJson::ReadEntryOf<Slot>((*entries)[i], TowerJson::Item(at, i));
            list->items.push_back(std::move(*slot));
        }
    }
    const int places = static_cast<int>(list->items.size());
    // A size below the number of places is normal, since appended places lie beyond it. Only a
    // size past the end is cut: 9 with six places becomes 6.
    if (list->size < -1 || list->size > places) {
        Engine::Log::Warning("[SlotList " + path + ": size " + std::to_string(list->size) +
                             " outside -1 … " + std::to_string(places) + "; clamped]");
        list->size = std::clamp(list->size, -1, places);
    }
    // Checked after size because it is limited by the corrected value: with size cut to 6, an
    // originalSize of 8 also becomes 6.
    if (list->originalSize < -1 || list->originalSize > list->size) {
        Engine::Log::Warning("[SlotList " + path + ": originalSize " +
                             std::to_string(list->originalSize) + " outside -1 … " +
                             std::to_string(list->size) + "; clamped]");
        list->originalSize = std::clamp(list->originalSize, -1, std::max(list->size, -1));
    }
    // Appended places may repeat a number; a character in two places is a damaged list.
    std::set<int> identifiers;
    for (const Slot& slot : list->items) {
        if (slot.NPC()) {
            // Both places of a repeated character are counted, which matches Remove lowering the
            // count for each place it empties.
            ++list->occupied;
            if (!identifiers.insert(slot.NPC()->Identifier()).second) {
                Engine::Log::Warning("[SlotList " + path + ": character " +
                                     std::to_string(slot.NPC()->Identifier()) +
                                     " holds two places; kept]");
            }
        }
    }
    return list;
}

}  // namespace QueloHospitalMobile::Hospital::Slots
