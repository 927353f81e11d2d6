/*
 * Keeps the saved hospital tower in memory, relays its records' changes as one event, and turns it
 * into text or JSON and back. ToText and TakeTextSnapshot both run WriteText: the first finishes
 * the text at once, the second records the calls on a tape that TowerTextSnapshot plays back
 * later. FromText builds a separate model, which ReadText moves in whole. The tower and its
 * snapshots share lastTextSize, an atomic because a snapshot may be written on another thread.
 * Only records that went through ListenTo raise Changed, so after a read the caller has to listen
 * again.
 */
#include "hospital/data/HospitalData.h"

#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "engine/json/Json.h"
#include "foundation/json/JsonableTypes.h"
#include "hospital/data/HospitalDataException.h"
#include "hospital/data/Slot.h"
#include "hospital/data/TowerJson.h"

#include <algorithm>

namespace QueloHospitalMobile::Hospital::Data {

// A null lobby is replaced by a new record. Lobby, roof and queue are not listened to yet: their
// changes reach Changed only after a ListenTo call for each.
HospitalData::HospitalData(std::shared_ptr<HospitalDataRoom> givenLobby)
    : lobby(givenLobby ? std::move(givenLobby) : std::make_shared<HospitalDataRoom>()),
      roof(std::make_shared<HospitalDataRoom>()),
      waitingqueue(std::make_shared<WaitingQueueData>()) {}

std::shared_ptr<HospitalDataLevel> HospitalData::Current() const {
    return levels.empty() ? nullptr : levels.back();
}

HospitalDataLevel& HospitalData::GenerateLevel() {
    auto level = std::make_shared<HospitalDataLevel>(static_cast<int>(levels.size()) + 1);
    // Listening comes before the push and the push before the event, so a CreatedLevel handler
    // finds the new floor as Current(), and a room it places there already raises Changed.
    ListenTo(*level);
    levels.push_back(level);
    CreatedLevel.Raise(*level);
    return *level;
}

void HospitalData::AddRoom(const std::shared_ptr<HospitalDataRoom>& room) {
    // Records are compared by address, not by room id, so two rooms of the same kind are both
    // kept. A null adds nothing.
    if (room && std::find(rooms.begin(), rooms.end(), room) == rooms.end()) {
        rooms.push_back(room);
    }
    Changed.Raise();
}

// Looks at the floors, not at the rooms list; a floor with this id on both sides adds 2.
int HospitalData::Count(std::string_view roomId) const {
    int count = 0;
    for (const auto& level : levels) {
        count += level->Left()->RoomId() == roomId ? 1 : 0;
        count += level->Right()->RoomId() == roomId ? 1 : 0;
    }
    return count;
}

std::vector<std::string> HospitalData::SpecialisationRooms() const {
    std::vector<std::string> ids;
    for (const auto& level : levels) {
        for (const auto* room : {level->Left().get(), level->Right().get()}) {
            if (room->IsTreatment() && !room->IsSpecialTreatment()) {
                ids.push_back(room->RoomId());
            }
        }
    }
    return ids;
}

// Marks as it asks: insert reports false for an address already in the set, so the first call
// returns false and later ones true. A caller that gets false must subscribe, or the source stays
// unheard.
bool HospitalData::Listening(const void* source) {
    return !listened.insert(source).second;
}

void HospitalData::ListenTo(HospitalDataLevel& level) {
    if (!Listening(&level)) {
        const auto placed = [this](HospitalDataRoom&) { Changed.Raise(); };
        relays.push_back(level.OnCreateLeft.Add(placed));
        relays.push_back(level.OnCreateRight.Add(placed));
    }
    // The rooms are passed on even when the floor is already relayed. After a side got another
    // record, a repeated call thus subscribes to the new room, while the check per room prevents
    // double relays.
    ListenTo(*level.Left());
    ListenTo(*level.Right());
}

void HospitalData::ListenTo(HospitalDataRoom& room) {
    if (Listening(&room)) {
        return;
    }
    // Capturing this holds because the tower can be neither copied nor moved.
    const auto changed = [this](HospitalDataRoom&) { Changed.Raise(); };
    relays.push_back(room.BuildFinished.Add(changed));
    relays.push_back(room.Changed.Add(changed));
}

void HospitalData::ListenTo(WaitingQueueData& queue) {
    if (Listening(&queue)) {
        return;
    }
    relays.push_back(queue.Removed.Add([this](NonPlayerCharacter::NPCData&) { Changed.Raise(); }));
}

// ordered_json keeps the order of insertion, so the members come out as in WriteText. A member
// added here has to be added there too, at the same place.
nlohmann::ordered_json HospitalData::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    nlohmann::ordered_json room = nlohmann::ordered_json::object();
    lobby->ToJson(room);
    json["lobby"] = std::move(room);
    room = nlohmann::ordered_json::object();
    roof->ToJson(room);
    json["roof"] = std::move(room);

    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const auto& level : levels) {
        nlohmann::ordered_json content = nlohmann::ordered_json::object();
        level->ToJson(content);
        entries.push_back(TowerJson::Entry(HospitalDataLevel::FullTypeName, content));
    }
    json["levels"] = nlohmann::ordered_json::object();
    json["levels"]["jsonItems"] = std::move(entries);

    entries = nlohmann::ordered_json::array();
    for (const auto& placed : rooms) {
        nlohmann::ordered_json content = nlohmann::ordered_json::object();
        placed->ToJson(content);
        entries.push_back(TowerJson::Entry(HospitalDataRoom::FullTypeName, content));
    }
    json["rooms"] = nlohmann::ordered_json::object();
    json["rooms"]["jsonItems"] = std::move(entries);
    json["waitingqueue"] = waitingqueue->ToJson();
    return json;
}

namespace {

/// Room for a text a little longer than the last, so that it is not copied as it grows.
std::size_t Room(std::size_t last) {
    // For example, a last size of 800,000 gives 900,000, while 0 gives the minimum of 65,536.
    return std::max<std::size_t>(last + last / 8, 1 << 16);
}

}  // namespace

void HospitalData::WriteText(TowerJson::TextWriter& out) const {
    // A recording writer keeps each room's text as a part of the room's and gives it again,
    // without reading the room, while nothing written into it changed: the floors and the list
    // of rooms hold the same records, and most rooms do not change from one save to the next.
    const bool recording = out.IsRecording();
    // The rooms in the order first written: the lobby, the roof, then the floors left to right.
    const auto floorRoom = [&](std::ptrdiff_t at) -> const HospitalDataRoom* {
        // Positions 2 and 3 are the lowest floor's left and right, so 5 is the second floor's
        // right: (5 - 2) / 2 = 1, and 5 is odd. Positions before the start or past the top floor
        // give null, which lets the look-ahead overrun both ends.
        if (at < 2) {
            return at == 0 ? lobby.get() : at == 1 ? roof.get() : nullptr;
        }
        const auto floor = static_cast<std::size_t>(at - 2) / 2;
        if (floor >= levels.size()) {
            return nullptr;
        }
        return at % 2 == 0 ? levels[floor]->Left().get() : levels[floor]->Right().get();
    };
    // Before room n is written, the rooms after it are asked for, each a stage further the
    // nearer it is (room n its last stage), so that every stage finds in the cache what the one
    // before asked for. A recording writer first asks for the room's recorded part (two stages
    // more), and for the records only of a room whose part is not current.
    const std::ptrdiff_t partStages = recording ? 2 : 0;
    const std::ptrdiff_t stages = HospitalDataRoom::PrefetchStages() + partStages;
    const auto ahead = [&](std::ptrdiff_t n) {
        // The floor of the farthest room, a floor further on.
        const auto floor =
            static_cast<std::size_t>(std::max<std::ptrdiff_t>(n + stages, 2) - 2) / 2;
        if (floor + 1 < levels.size()) {
            __builtin_prefetch(levels[floor + 1].get());
        }
        for (std::ptrdiff_t stage = 0; stage < stages; ++stage) {
            // With 5 stages and n = 0, stage 0 asks for room 4 and stage 4 for room 0, so each
            // room moves up one stage per call.
            const auto* next = floorRoom(n + stages - 1 - stage);
            if (next == nullptr) {
                continue;
            }
            if (stage < partStages) {
                next->PrefetchSavedText(static_cast<int>(stage));
            } else if (!recording || !next->SavedTextCurrent()) {
                next->PrefetchSaved(static_cast<int>(stage - partStages));
            }
        }
    };
    // Starting at 1 - stages makes the first call ask for room 0 at stage 0, so before its own
    // turn room 0 has had every stage but the last.
    for (std::ptrdiff_t n = 1 - stages; n < 0; ++n) {
        ahead(n);
    }
    std::ptrdiff_t written = 0;
    const auto room = [&](const HospitalDataRoom& record) {
        // The look-ahead moves on only when the record is the next one expected. Once all floors
        // are written floorRoom gives null, so rooms met again in the rooms list are written
        // without it. The copy of this lambda made for a floor's WriteText still shares the
        // counter, which is captured by reference.
        if (&record == floorRoom(written)) {
            ahead(written++);
        }
        record.WriteSavedText(out);
    };
    out.OpenObject();
    out.Key("lobby");
    room(*lobby);
    out.Key("roof");
    room(*roof);
    out.Key("levels");
    out.OpenObject();
    out.Key("jsonItems");
    out.OpenArray();
    for (const auto& level : levels) {
        out.Entry(HospitalDataLevel::FullTypeName, [&] { level->WriteText(out, room); });
    }
    out.Close();
    out.Close();
    out.Key("rooms");
    out.OpenObject();
    out.Key("jsonItems");
    out.OpenArray();
    for (const auto& placed : rooms) {
        out.Entry(HospitalDataRoom::FullTypeName, [&] { room(*placed); });
    }
    out.Close();
    out.Close();
    out.Key("waitingqueue");
    waitingqueue->WriteSavedText(out);
    out.Close();
}

std::string HospitalData::ToText() const {
    TowerJson::TextWriter out(Room(lastTextSize->load()));
    WriteText(out);
    std::string text = out.Take();
    // Snapshots taken earlier may store their own length here at any time; the value is only a
    // size hint, so either one serves.
    lastTextSize->store(text.size());
    return text;
}

TowerTextSnapshot HospitalData::TakeTextSnapshot() const {
    // The rooms' parts hold most of the calls: the tower's own are a few a floor.
    const auto room = [](std::size_t last) { return std::max<std::size_t>(last + last / 8, 256); };
    TowerJson::TextWriter out(Engine::JsonTextWriter::Recording{}, room(lastSnapshotSteps),
                              room(lastSnapshotBytes));
    WriteText(out);
    TowerTextSnapshot snapshot;
    // The sizes are read before the pointer is moved into the snapshot, as it is null afterwards.
    // The snapshot holds the tape as const, so its copies share one tape.
    auto tape = std::make_shared<Engine::JsonTextTape>(out.TakeTape());
    lastSnapshotSteps = tape->Steps();
    lastSnapshotBytes = tape->TextBytes();
    snapshot.tape = std::move(tape);
    snapshot.lastTextSize = lastTextSize;
    return snapshot;
}

std::string TowerTextSnapshot::Text() const {
    Engine::JsonTextWriter out(Room(lastTextSize ? lastTextSize->load() : 0));
    if (tape) {
        tape->WriteTo(out);
    }
    std::string text = out.Take();
    if (lastTextSize) {
        lastTextSize->store(text.size());
    }
    return text;
}

std::string TowerTextSnapshot::EncodedText() const {
    // Escaped, the tower's text grows by a third or so.
    const std::size_t last = lastTextSize ? lastTextSize->load() : 0;
    // A last text of 800,000 counts as 1,200,000 here, which Room raises to 1,350,000. The
    // result's length is not stored, because lastTextSize stands for the unescaped text.
    Engine::JsonTextWriter out(Room(last + last / 2));
    out.BeginText();
    if (tape) {
        tape->WriteTo(out);
    }
    out.EndText();
    return out.Take();
}

std::unique_ptr<HospitalData> HospitalData::FromText(std::string_view text) {
    RegisterTowerTypes();
    nlohmann::ordered_json json;
    try {
        json = Engine::Json::Parse(text, "Hospital");
    } catch (const std::exception& e) {
        // Parser errors become the tower's own exception kind, with "(top)" in place of a JSON
        // path.
        throw HospitalDataException(std::string("(top): ") + e.what());
    }
    TowerJson::Object(json, {});
    // This constructor leaves lobby, roof and queue null, so each must be set before the model is
    // returned. If a read throws, the unique_ptr drops the half-filled model.
    std::unique_ptr<HospitalData> data(new HospitalData(ForReadingTag{}));
    const auto readRoom = [&](const char* name) {
        const auto* saved = TowerJson::Find(json, name);
        if (saved == nullptr) {
            throw TowerJson::PathError(name, "the tower has no such room");
        }
        auto room = HospitalDataRoom::ForReading();
        room->FromJson(*saved, name);
        return room;
    };
    data->lobby = readRoom("lobby");
    data->roof = readRoom("roof");
    // Unlike the lobby and the roof, the two lists are not required: when TaggedItems gives null,
    // the list stays empty. A missing queue becomes an empty one.
    if (const auto* entries = TowerJson::TaggedItems(json, "levels", {})) {
        data->levels.reserve(entries->size());
        for (std::size_t i = 0; i < entries->size(); ++i) {
            data->levels.push_back(TowerJson::ReadEntryOf<HospitalDataLevel>(
                (*entries)[i], TowerJson::Item("levels.jsonItems", i)));
        }
    }
    if (const auto* entries = TowerJson::TaggedItems(json, "rooms", {})) {
        data->rooms.reserve(entries->size());
        for (std::size_t i = 0; i < entries->size(); ++i) {
            data->rooms.push_back(TowerJson::ReadEntryOf<HospitalDataRoom>(
                (*entries)[i], TowerJson::Item("rooms.jsonItems", i)));
        }
    }
    if (const auto* queue = TowerJson::Find(json, "waitingqueue")) {
        data->waitingqueue = WaitingQueueData::FromJson(*queue, "waitingqueue");
    } else {
        data->waitingqueue = std::make_shared<WaitingQueueData>();
    }
    return data;
}

void HospitalData::ReadText(std::string_view text) {
    std::unique_ptr<HospitalData> read = FromText(text);
    // The relays are dropped while the old records still exist. The addresses go too: a new record
    // may get the address of a freed one and would then pass for already listened to.
    relays.clear();
    listened.clear();
    lobby = std::move(read->lobby);
    roof = std::move(read->roof);
    levels = std::move(read->levels);
    rooms = std::move(read->rooms);
    waitingqueue = std::move(read->waitingqueue);
}

void RegisterTowerTypes() {
    using NonPlayerCharacter::NPCData;
    // T comes from what the maker returns, so name, type and casts agree with it. The casts are
    // unchecked and rely on an entry being used only for records of its own type.
    const auto record = [](auto make) {
        using T = typename decltype(make())::element_type;
        Json::JsonableType entry;
        entry.fullName = std::string(T::FullTypeName);
        entry.type = typeid(T);
        entry.create = make;
        entry.write = [](const Json::JsonRecord& from, nlohmann::ordered_json& json) {
            static_cast<const T&>(from).ToJson(json);
        };
        entry.read = [](Json::JsonRecord& into, const nlohmann::ordered_json& json) {
            static_cast<T&>(into).FromJson(json);
        };
        Json::JsonableTypes::Add(std::move(entry));
    };
    // Records being read draw no identifiers: they get the saved ones.
    record([] { return HospitalDataLevel::ForReading(); });
    record([] { return HospitalDataRoom::ForReading(); });
    record([] { return std::make_shared<Slots::Slot>(); });
    // The characters share NPCData's reading and writing, so only name, type and maker differ.
    const auto character = [](const char* name, const std::type_info& type, auto make) {
        Json::JsonableType entry;
        entry.fullName = name;
        entry.type = type;
        entry.create = make;
        entry.write = [](const Json::JsonRecord& record, nlohmann::ordered_json& json) {
            // Writing refreshes the record's derived members first, so it is not const.
            json = const_cast<NPCData&>(static_cast<const NPCData&>(record)).ToJson();
        };
        entry.read = [](Json::JsonRecord& record, const nlohmann::ordered_json& json) {
            static_cast<NPCData&>(record).FromJson(json);
        };
        Json::JsonableTypes::Add(std::move(entry));
    };
    character("NonPlayerCharacter.PatientData", typeid(NonPlayerCharacter::PatientData),
              [] { return std::make_shared<NonPlayerCharacter::PatientData>(); });
    character("NonPlayerCharacter.DoctorData", typeid(NonPlayerCharacter::DoctorData),
              [] { return std::make_shared<NonPlayerCharacter::DoctorData>(); });
    character("NonPlayerCharacter.NurseData", typeid(NonPlayerCharacter::NurseData),
              [] { return std::make_shared<NonPlayerCharacter::NurseData>(); });
}

}  // namespace QueloHospitalMobile::Hospital::Data
