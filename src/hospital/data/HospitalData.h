#pragma once

#include "engine/events/Event.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/WaitingQueueData.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace QueloHospitalMobile::Hospital::Data {

class HospitalData;

/// What the text of "Hospital - 0" is made of, copied out of the tower at one moment: the text
/// can be written from it later, on any thread, byte for byte what `ToText` gave at that moment,
/// whatever the tower did since.
class TowerTextSnapshot {
public:
    [[nodiscard]] std::string Text() const;
    /// Text() as a JSON string (quotes included), as the preferences' mirror holds it: each
    /// room that did not change from what it was last written as there, instead of the whole
    /// text being escaped.
    [[nodiscard]] std::string EncodedText() const;
    /// The writer's calls it holds itself (the recorded parts it gives again apart), and the
    /// bytes of their texts.
    [[nodiscard]] std::size_t Steps() const { return tape ? tape->Steps() : 0; }
    [[nodiscard]] std::size_t TextBytes() const { return tape ? tape->TextBytes() : 0; }

private:
    friend class HospitalData;
    std::shared_ptr<const Engine::JsonTextTape> tape;
    /// The length of the last text written, to make room for the next.
    std::shared_ptr<std::atomic<std::size_t>> lastTextSize;
};

using HospitalLevelEvent = Engine::Event<HospitalDataLevel&>;
using HospitalEvent = Engine::Event<>;

/// The saved tower, the text of "Hospital - 0": lobby, roof, floors bottom first, the list of
/// every room placed on a floor and the break rooms' waiting queue. Every change of a room, a
/// floor or the queue that the tower listens to reaches its one `Changed`.
class HospitalData {
public:
    /// The tower with that lobby record (a new one when none is given), a new empty roof, no
    /// floors and an empty waiting queue.
    explicit HospitalData(std::shared_ptr<HospitalDataRoom> lobby = nullptr);
    HospitalData(const HospitalData&) = delete;
    HospitalData& operator=(const HospitalData&) = delete;

    HospitalLevelEvent CreatedLevel;
    HospitalEvent Changed;

    [[nodiscard]] const std::shared_ptr<HospitalDataRoom>& Lobby() const { return lobby; }
    void SetLobby(std::shared_ptr<HospitalDataRoom> room) { lobby = std::move(room); }
    [[nodiscard]] const std::shared_ptr<HospitalDataRoom>& Roof() const { return roof; }
    void SetRoof(std::shared_ptr<HospitalDataRoom> room) { roof = std::move(room); }
    [[nodiscard]] const std::shared_ptr<WaitingQueueData>& Waitingqueue() const {
        return waitingqueue;
    }
    /// The floors, bottom first.
    [[nodiscard]] const std::vector<std::shared_ptr<HospitalDataLevel>>& Levels() const {
        return levels;
    }
    /// Every room record placed on a floor, in the order the rooms were first set up.
    [[nodiscard]] const std::vector<std::shared_ptr<HospitalDataRoom>>& Rooms() const {
        return rooms;
    }
    /// The topmost floor, or none.
    [[nodiscard]] std::shared_ptr<HospitalDataLevel> Current() const;

    /// Adds floor (count + 1) on top, listened to; `CreatedLevel`.
    HospitalDataLevel& GenerateLevel();
    /// Appends the record unless it is held already; `Changed` in either case.
    void AddRoom(const std::shared_ptr<HospitalDataRoom>& room);
    /// Floor sides, left and right of every floor, holding exactly this room id.
    [[nodiscard]] int Count(std::string_view roomId) const;
    /// The room ids of the treatment and intensive-care rooms on the floors (the chief doctor's
    /// room left out), bottom first, left before right.
    [[nodiscard]] std::vector<std::string> SpecialisationRooms() const;

    /// Relays the floor's placements and its rooms' changes as `Changed`.
    void ListenTo(HospitalDataLevel& level);
    /// Relays the room's `BuildFinished` and `Changed` as `Changed`.
    void ListenTo(HospitalDataRoom& room);
    /// Relays the queue's `Removed` as `Changed`.
    void ListenTo(WaitingQueueData& queue);
    void FireChanged() { Changed.Raise(); }

    /// The text of "Hospital - 0".
    [[nodiscard]] std::string ToText() const;
    /// What that text needs, taken now (the records' saved members copied, nothing escaped), to
    /// be written later. A room or the waiting queue whose records did not change since the last
    /// snapshot is given as recorded then, without reading its records.
    [[nodiscard]] TowerTextSnapshot TakeTextSnapshot() const;
    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    /// Reads a saved tower into a new model; HospitalDataException naming the JSON path of the
    /// first failure. Nothing listens to the new model yet.
    [[nodiscard]] static std::unique_ptr<HospitalData> FromText(std::string_view text);
    /// Reads a saved tower and, only when all of it read, moves it into this model (whose
    /// subscriptions stay); on a failure this model is untouched and the error is raised.
    void ReadText(std::string_view text);

private:
    struct ForReadingTag {};
    explicit HospitalData(ForReadingTag) {}
    /// Whether the source is relayed already; marks it.
    [[nodiscard]] bool Listening(const void* source);
    void WriteText(TowerJson::TextWriter& out) const;

    std::shared_ptr<HospitalDataRoom> lobby;
    std::shared_ptr<HospitalDataRoom> roof;
    std::vector<std::shared_ptr<HospitalDataLevel>> levels;
    std::vector<std::shared_ptr<HospitalDataRoom>> rooms;
    std::shared_ptr<WaitingQueueData> waitingqueue;
    std::vector<Engine::Connection> relays;
    std::unordered_set<const void*> listened;
    /// The length of the last text written (here or from a snapshot), to make room for the next.
    std::shared_ptr<std::atomic<std::size_t>> lastTextSize =
        std::make_shared<std::atomic<std::size_t>>(0);
    /// The size of the last snapshot taken, likewise.
    mutable std::size_t lastSnapshotSteps = 0;
    mutable std::size_t lastSnapshotBytes = 0;
};

/// Registers the tower's saved record types (floors, rooms, places, character records) with the
/// type-tagged lists; harmless when repeated.
void RegisterTowerTypes();

/// The starting tower of a new game: the lobby with its walking paths, an empty roof and floor 1
/// whose right room is a finished "general_medical_practice" holding one male doctor with skin
/// "MaleDoc_1". Needs the walking paths and the static data.
[[nodiscard]] std::unique_ptr<HospitalData> CreateInitialHospital();

}  // namespace QueloHospitalMobile::Hospital::Data
