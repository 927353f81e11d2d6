#pragma once
// Rooms put straight into a running tower through its saved records, as a test's starting point:
// a kind on a side of a floor (the floors below made first), its construction ended and
// collected unless asked otherwise. The tower makes the room's view as the record changes.

#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalRoom.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace QueloTest::TowerRooms {

/// Floor `index` of the tower's record (0 the first), made with every floor below it when the
/// tower is lower.
inline QueloHospitalMobile::Hospital::Data::HospitalDataLevel& Floor(
    QueloHospitalMobile::Hospital::Hospital& tower, std::size_t index) {
    auto& model = *tower.Data();
    while (model.Levels().size() <= index) {
        model.GenerateLevel();
    }
    return *model.Levels()[index];
}

/// Puts a room of kind `id` on a side of a floor's record, finished (its construction ended and
/// collected) unless `finished` is false, when it is left being built; its record.
inline QueloHospitalMobile::Hospital::Data::HospitalDataRoom& Place(
    QueloHospitalMobile::Hospital::Data::HospitalDataLevel& level, bool left, const std::string& id,
    bool finished = true) {
    if (left) {
        level.SetLeft(id);
    } else {
        level.SetRight(id);
    }
    auto& record = left ? *level.Left() : *level.Right();
    if (finished) {
        record.BuildEnd();
        record.SetBuildFinished();
    }
    return record;
}

/// The same on floor `index` of the tower (0 the first), made when the tower is lower.
inline QueloHospitalMobile::Hospital::Data::HospitalDataRoom& Place(
    QueloHospitalMobile::Hospital::Hospital& tower, std::size_t index, bool left,
    const std::string& id, bool finished = true) {
    return Place(Floor(tower, index), left, id, finished);
}

/// The same on a new floor above the others.
inline QueloHospitalMobile::Hospital::Data::HospitalDataRoom& PlaceOnNewFloor(
    QueloHospitalMobile::Hospital::Hospital& tower, bool left, const std::string& id,
    bool finished = true) {
    return Place(tower.Data()->GenerateLevel(), left, id, finished);
}

/// The tower's view of a room record, or nullptr.
inline QueloHospitalMobile::Hospital::HospitalRoom* FindView(
    QueloHospitalMobile::Hospital::Hospital& tower,
    const QueloHospitalMobile::Hospital::Data::HospitalDataRoom& record) {
    for (QueloHospitalMobile::Hospital::HospitalRoom* view : tower.Rooms()) {
        if (view != nullptr && view->Data().get() == &record) {
            return view;
        }
    }
    return nullptr;
}

/// The tower's view of a room record; std::runtime_error naming the room's kind when it has none.
inline QueloHospitalMobile::Hospital::HospitalRoom& ViewOf(
    QueloHospitalMobile::Hospital::Hospital& tower,
    const QueloHospitalMobile::Hospital::Data::HospitalDataRoom& record) {
    if (auto* view = FindView(tower, record)) {
        return *view;
    }
    throw std::runtime_error("no view for the room " + record.RoomId());
}

}  // namespace QueloTest::TowerRooms
