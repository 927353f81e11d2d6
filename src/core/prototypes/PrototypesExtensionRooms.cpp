/*
 * Works out which rooms, diseases and medicines a level or a number of built rooms opens up, and
 * loads the room prefabs. Room records with the same id form a group sorted by unlock level, so a
 * position in the group stands for how often that room has been built. The group methods go
 * through InitializeGroups, which fills a shared cache that lasts until ResetCaches or a forced
 * rebuild; the other queries scan the tables directly. Group throws for an unknown id, while the
 * scans answer with an empty list, zero or false.
 */
#include "core/exceptions/GameExceptions.h"
#include "core/exceptions/PrototypesException.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/resources/PrefabResources.h"
#include "engine/core/Template.h"
#include "engine/reset/ResetList.h"
#include "tutorial/Tutorials.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace QueloHospitalMobile::Prototype {

// Builds the groups from the table of the first call and then keeps them, so a changed table is
// only seen after ResetCaches or with reset set to true. An empty room table leaves the cache
// empty, and the next call simply tries again.
void PrototypesExtension::InitializeGroups(const Prototypes& prototypes, bool reset) {
    if (reset) {
        grouped.clear();
    }
    if (!grouped.empty()) {
        return;
    }
    // Sorting a local copy leaves the table's own order alone. As rooms are added in level order,
    // each group is sorted too, and the groups themselves follow the lowest unlock level of their
    // rooms.
    std::vector<std::shared_ptr<Room>> ordered = prototypes.Rooms();
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a->UnlockLevel() < b->UnlockLevel();
    });
    for (const auto& room : ordered) {
        auto it = std::find_if(grouped.begin(), grouped.end(),
                               [&](const auto& entry) { return entry.first == room->Id(); });
        if (it == grouped.end()) {
            grouped.emplace_back(room->Id(), RoomGroup{});
            it = std::prev(grouped.end());
        }
        // Compares pointers, so one record listed twice counts once, while two separate records
        // with the same id both stay and allow two builds.
        if (std::find(it->second.begin(), it->second.end(), room) == it->second.end()) {
            it->second.push_back(room);
        }
    }
}

// The reference points into the cache and ends with the next ResetCaches or forced rebuild. A
// group is created together with its first room, so one found here is not empty.
const PrototypesExtension::RoomGroup& PrototypesExtension::Group(const Prototypes& prototypes,
                                                                 std::string_view identifier) {
    InitializeGroups(prototypes, false);
    for (const auto& [id, group] : grouped) {
        if (id == identifier) {
            return group;
        }
    }
    throw Exception::PrototypesException("Unable to find group for room identifier! " +
                                         std::string(identifier));
}

std::vector<std::string> PrototypesExtension::GetRoomGroupIdentifiers(const Prototypes& prototypes,
                                                                      std::string_view roomType) {
    InitializeGroups(prototypes, false);
    std::vector<std::string> ids;
    for (const auto& [id, group] : grouped) {
        // An empty roomType selects every group; otherwise one room of that type is enough.
        const bool matches =
            roomType.empty() || std::any_of(group.begin(), group.end(), [&](const auto& room) {
                return room->Type() == roomType;
            });
        if (matches) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::vector<std::string> PrototypesExtension::GetRoomGroupIdentifiersForUnlockLevel(
    const Prototypes& prototypes, int unlockLevel, std::string_view roomType) {
    InitializeGroups(prototypes, false);
    std::vector<std::string> ids;
    for (const auto& [id, group] : grouped) {
        const bool matches =
            roomType.empty() || std::any_of(group.begin(), group.end(), [&](const auto& room) {
                // Both tests must hold for the same record: a room of the right type that unlocks
                // at level 8 does not match at level 5.
                return room->Type() == roomType && room->UnlockLevel() <= unlockLevel;
            });
        if (matches) {
            ids.push_back(id);
        }
    }
    return ids;
}

// Uses the number already built as the index of the next room. In a group of three, 0 gives the
// first room and 2 the last; 3 or more also gives the last, so a result does not prove that
// another build is left. A negative count gives null, but an unknown identifier throws before that
// is looked at.
std::shared_ptr<Room> PrototypesExtension::GetCurrentlyBuildableRoom(const Prototypes& prototypes,
                                                                     std::string_view identifier,
                                                                     int builtTimes) {
    const RoomGroup& group = Group(prototypes, identifier);
    if (builtTimes < 0) {
        return nullptr;
    }
    if (static_cast<std::size_t>(builtTimes) < group.size()) {
        return group[static_cast<std::size_t>(builtTimes)];
    }
    return group.empty() ? nullptr : group.back();
}

bool PrototypesExtension::GetIsCurrentlyBuildable(const Prototypes& prototypes,
                                                  std::string_view identifier, int builtTimes) {
    const RoomGroup& group = Group(prototypes, identifier);
    return builtTimes >= 0 && static_cast<std::size_t>(builtTimes) >= group.size();
}

// With a group of three rooms, a count of 2 gives false and 3 gives true. A negative count gives
// false.
bool PrototypesExtension::ReachedMaximumRoomCount(const Prototypes& prototypes,
                                                  std::string_view identifier, int count) {
    return GetIsCurrentlyBuildable(prototypes, identifier, count);
}

// Tells whether the player can pay for the next build of at least one room. Only counts and
// currency are weighed here; the unlock level plays no part.
bool PrototypesExtension::GetCurrentlyBuildable(const Prototypes& prototypes,
                                                const IRoomBuildState& state) {
    InitializeGroups(prototypes, false);
    for (const auto& room : prototypes.Rooms()) {
        const int count = state.CountRooms(room->Id());
        const RoomGroup& group = Group(prototypes, room->Id());
        // Without this skip, GetCurrentlyBuildableRoom would return the last room for a completed
        // group, and its price would be tested although nothing is left to build.
        if (count >= 0 && static_cast<std::size_t>(count) == group.size()) {
            continue;
        }
        const auto next = GetCurrentlyBuildableRoom(prototypes, room->Id(), count);
        if (!next) {
            continue;
        }
        const ::Price& price = next->Price();
        // The fraction of the price is dropped before the comparison, so a price of 99.9 is met by
        // an amount of 99.
        if (static_cast<double>(state.Amount(price.Currency())) >=
            std::trunc(static_cast<double>(price.Value()))) {
            return true;
        }
    }
    return false;
}

std::vector<std::shared_ptr<Room>> PrototypesExtension::GetUnlockedRooms(
    const Prototypes& prototypes, int unlockLevel) {
    std::vector<std::shared_ptr<Room>> rooms;
    for (const auto& room : prototypes.Rooms()) {
        if (room->UnlockLevel() <= unlockLevel) {
            rooms.push_back(room);
        }
    }
    return rooms;
}

std::vector<std::shared_ptr<Disease>> PrototypesExtension::GetUnlockedDiseases(
    const Prototypes& prototypes, int unlockLevel) {
    std::vector<std::shared_ptr<Disease>> diseases;
    for (const auto& disease : prototypes.Diseases()) {
        if (disease->UnlockLevel() <= unlockLevel) {
            diseases.push_back(disease);
        }
    }
    return diseases;
}

// Counts the records of one id that unlock at or below the level, which is how many builds that
// level allows. An id not in the table gives 0 instead of the exception Group would throw.
int PrototypesExtension::GetPossibleRoomCount(const Prototypes& prototypes, std::string_view id,
                                              int unlockLevel) {
    int count = 0;
    for (const auto& room : prototypes.Rooms()) {
        // The conditional operator binds more loosely than the comparisons and the &&, so the
        // whole test chooses between 1 and 0 before the addition.
        count += room->Id() == id && room->UnlockLevel() <= unlockLevel ? 1 : 0;
    }
    return count;
}

// Collects what opens at exactly this level, not below it: rooms first, then diseases, then the
// medicines belonging to those diseases.
std::vector<std::shared_ptr<BasePrototype>> PrototypesExtension::GetUnlockedPrototypes(
    const Prototypes& prototypes, int level) {
    std::vector<std::shared_ptr<BasePrototype>> unlocked;
    for (const auto& room : prototypes.Rooms()) {
        if (room->UnlockLevel() == level) {
            unlocked.push_back(room);
        }
    }
    std::vector<std::shared_ptr<Disease>> diseases;
    for (const auto& disease : prototypes.Diseases()) {
        if (disease->UnlockLevel() == level) {
            unlocked.push_back(disease);
            diseases.push_back(disease);
        }
    }
    for (const auto& disease : diseases) {
        const auto medicine = GetMedicineCuringDisease(prototypes, disease->Id());
        if (!medicine) {
            continue;  // a disease no medicine cures brings no medicine with it
        }
        // The room that makes the medicine may have several records, and the one with the lowest
        // level counts. With records at 4 and 9 that is 4, so a disease opening at level 6 does
        // not list its medicine again; with a first record at 6 it does.
        const Room* firstProducer = nullptr;
        for (const auto& room : prototypes.Rooms()) {
            if (room->Id() == medicine->ProductionRoom() &&
                (!firstProducer || room->UnlockLevel() < firstProducer->UnlockLevel())) {
                firstProducer = room.get();
            }
        }
        if (firstProducer && firstProducer->UnlockLevel() >= level) {
            unlocked.push_back(medicine);
        }
    }
    // Diseases treated in the same room lead to the same medicine, which would otherwise be listed
    // once per disease. Records are compared by pointer and keep their first position.
    std::vector<std::shared_ptr<BasePrototype>> distinct;
    for (auto& record : unlocked) {
        if (std::find(distinct.begin(), distinct.end(), record) == distinct.end()) {
            distinct.push_back(std::move(record));
        }
    }
    return distinct;
}

bool PrototypesExtension::GetIsCurrentlyBuildableForLevel(const Prototypes& prototypes,
                                                          std::string_view identifier,
                                                          int builtTimes, int playerLevel) {
    const RoomGroup& group = Group(prototypes, identifier);
    // The group is sorted by level, so the unlocked rooms are its first ones. With levels 1, 5 and
    // 9 and a player at level 5 the count is 2, and builtTimes of 0 or 1 lies below it.
    const auto unlocked = std::count_if(group.begin(), group.end(), [&](const auto& room) {
        return room->UnlockLevel() <= playerLevel;
    });
    return builtTimes < unlocked ||
           (builtTimes >= 0 && static_cast<std::size_t>(builtTimes) >= group.size());
}

std::vector<std::shared_ptr<Room>> PrototypesExtension::GetAllByType(const Prototypes& prototypes,
                                                                     std::string_view type) {
    std::vector<std::shared_ptr<Room>> rooms;
    for (const auto& room : prototypes.Rooms()) {
        if (room->Type() == type) {
            rooms.push_back(room);
        }
    }
    return rooms;
}

// Accepts 0 up to one less than the number of types and throws otherwise; the check has to come
// before the array access.
std::string_view PrototypesExtension::GetRoomType(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Room::Types.size()) {
        throw Exception::RoomEntryException("Unable to find Room type for index:'" +
                                            std::to_string(index) + "'!");
    }
    return Room::Types[static_cast<std::size_t>(index)];
}

// The answer hangs on the room with the id "investigation": if its records unlock at 6 and 12,
// level 6 is enough. Without such a room the result is false at any level, which is why a separate
// flag is kept beside the lowest level.
bool PrototypesExtension::HasUnlockedUnknownDisease(const Prototypes& prototypes, int level) {
    bool any = false;
    int lowest = 0;
    for (const auto& room : prototypes.Rooms()) {
        if (room->Id() == "investigation" && (!any || room->UnlockLevel() < lowest)) {
            lowest = room->UnlockLevel();
            any = true;
        }
    }
    return any && level >= lowest;
}

namespace {

// Constructing this constant passes ResetCaches to JoinReset during static initialisation; none of
// the methods here calls it.
const Engine::JoinReset joined(&PrototypesExtension::ResetCaches);

// Builds the prefab path from id and side: "break" and "left" give
// Prefabs/Rooms/Left/room_break_left. Folder and file suffix both depend on the side, so they must
// change together. The text "null" is refused like an empty id, and an invalid template throws, so
// callers get a valid one.
Engine::Template RoomSide(std::string_view id, std::string_view side) {
    if (id.empty() || id == "null") {
        throw Exception::RoomPrefabException("Unable to load the " + std::string(side) +
                                             " side of a room without id ('" + std::string(id) +
                                             "')!");
    }
    const std::string folder = side == "left" ? "Left" : "Right";
    const std::string path =
        "Prefabs/Rooms/" + folder + "/room_" + std::string(id) + "_" + std::string(side);
    Engine::Template found = PrefabResources::Instance().Get(path);
    if (!found.Valid()) {
        throw Exception::RoomPrefabException("Unable to load room template " + path + "!");
    }
    return found;
}

}  // namespace

Engine::Template PrototypesExtension::GetLeftRoom(std::string_view id) {
    return RoomSide(id, "left");
}

Engine::Template PrototypesExtension::GetRightRoom(std::string_view id) {
    return RoomSide(id, "right");
}

// Returns a text that sets the levels side by side, one line per treatment room id, and judges
// nothing itself. A room with records at 3 and 7 and diseases at 3 and 5 is listed with 3,
// followed by both diseases and their levels.
std::string PrototypesExtension::CheckUnlockLevels(const Prototypes& prototypes) {
    std::ostringstream listing;
    std::vector<std::string> seen;
    for (const auto& room : prototypes.Rooms()) {
        if (!room->IsTreatment() || std::find(seen.begin(), seen.end(), room->Id()) != seen.end()) {
            continue;
        }
        seen.push_back(room->Id());
        // The first record in the table need not have the lowest level, so all records of the id
        // are searched.
        int lowest = room->UnlockLevel();
        for (const auto& other : prototypes.Rooms()) {
            if (other->Id() == room->Id()) {
                lowest = std::min(lowest, other->UnlockLevel());
            }
        }
        listing << room->Id() << " (" << lowest << "):";
        for (const auto& disease : GetDiseases(prototypes, room->Id())) {
            listing << " " << disease->Id() << " (" << disease->UnlockLevel() << ")";
        }
        listing << "\n";
    }
    return listing.str();
}

// Counts unlocked room records, not rooms the player has built. BuildRooms needs a second
// "general_medical_practice" record at or below the level; the other two cases need one record,
// and any other tutorial gives false.
bool PrototypesExtension::IsTutorialTrigger(const Prototypes& prototypes,
                                            Tutorial::Tutorials tutorial, int level) {
    const auto rooms = GetUnlockedRooms(prototypes, level);
    const auto count = [&](std::string_view id) {
        return std::count_if(rooms.begin(), rooms.end(),
                             [&](const auto& room) { return room->Id() == id; });
    };
    switch (tutorial) {
        case Tutorial::Tutorials::BuildRooms:
            return count("general_medical_practice") > 1;
        case Tutorial::Tutorials::BreakRoom:
            return count("break") > 0;
        case Tutorial::Tutorials::Pharmacy:
            return count("pharmacy_04") > 0;
        default:
            return false;
    }
}

// Scans the records of all kinds and compares the id exactly, including its case.
bool PrototypesExtension::Contains(const Prototypes& prototypes, std::string_view id) {
    const auto& all = prototypes.All();
    return std::any_of(all.begin(), all.end(),
                       [&](const auto& record) { return record->Id() == id; });
}

// Clears the shared state together, so the next query rebuilds its groups from the table it is
// given. References from Group and GetAchievementsForCondition are invalid afterwards.
void PrototypesExtension::ResetCaches() {
    achievements.clear();
    maxLevel = -1;
    maxDoctorLevel = -1;
    grouped.clear();
    selectedRoom.reset();
    upgrades.reset();
}

}  // namespace QueloHospitalMobile::Prototype
