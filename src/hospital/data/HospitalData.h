#pragma once

#include "engine/events/Event.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/WaitingQueueData.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace QueloHospitalMobile::Hospital::Data {

class HospitalData;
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

    std::shared_ptr<HospitalDataRoom> lobby;
    std::shared_ptr<HospitalDataRoom> roof;
    std::vector<std::shared_ptr<HospitalDataLevel>> levels;
    std::vector<std::shared_ptr<HospitalDataRoom>> rooms;
    std::shared_ptr<WaitingQueueData> waitingqueue;
    std::vector<Engine::Connection> relays;
    std::unordered_set<const void*> listened;
    /// The length of the last text written, to make room for the next.
    mutable std::size_t lastTextSize = 0;
};

/// Registers the tower's saved record types (floors, rooms, places, character records) with the
/// type-tagged lists; harmless when repeated.
void RegisterTowerTypes();

/// The starting tower of a new game: the lobby with its walking paths, an empty roof and floor 1
/// whose right room is a finished "general_medical_practice" holding one male doctor with skin
/// "MaleDoc_1". Needs the walking paths and the static data.
[[nodiscard]] std::unique_ptr<HospitalData> CreateInitialHospital();

}  // namespace QueloHospitalMobile::Hospital::Data
