#pragma once

// The one table the content generators share: what kind each room id of Rooms.json is, how many
// patient and doctor places it has, the colour its boxes are drawn in, and the tower's sizes.
// The walking paths and the tower's object templates are both written from it, so a room's
// places and its look cannot drift apart.

#include <array>
#include <string>

namespace QueloTools::Content {

enum class RoomKind {
    Treatment,
    Observation,
    Investigation,
    IntensiveCare,
    Waiting,
    Break,
    Pharmacy,
    Placeholder,
    Other,
};

struct RoomLook {
    RoomKind kind;
    int patients;  // patient places
    int doctors;   // doctor places
    std::array<double, 3> colour;
    double alpha;  // below 1: drawn see-through
};

/// The kind of a room id with its Rooms.json type ("placeholder" is the empty floor side).
inline RoomKind KindOf(const std::string& id, const std::string& type) {
    if (id == "placeholder") {
        return RoomKind::Placeholder;
    }
    if (id == "observation") {
        return RoomKind::Observation;
    }
    if (id == "investigation") {
        return RoomKind::Investigation;
    }
    if (id == "investive_care_unit") {
        return RoomKind::IntensiveCare;
    }
    if (id == "waiting") {
        return RoomKind::Waiting;
    }
    if (id == "break") {
        return RoomKind::Break;
    }
    if (type == "pharmacy" || id.find("pharmacy") != std::string::npos) {
        return RoomKind::Pharmacy;
    }
    if (type == "treatment") {
        return RoomKind::Treatment;
    }
    return RoomKind::Other;
}

inline RoomLook LookOf(RoomKind kind) {
    switch (kind) {
        case RoomKind::Treatment:
            return {kind, 1, 1, {0.25, 0.45, 0.85}, 1.0};
        case RoomKind::Observation:
            return {kind, 3, 0, {0.2, 0.65, 0.65}, 1.0};
        case RoomKind::Investigation:
            return {kind, 1, 0, {0.55, 0.3, 0.75}, 1.0};
        case RoomKind::IntensiveCare:
            return {kind, 1, 1, {0.85, 0.22, 0.2}, 1.0};
        case RoomKind::Waiting:
            return {kind, 2, 0, {0.87, 0.8, 0.62}, 1.0};
        case RoomKind::Break:
            return {kind, 0, 3, {0.3, 0.7, 0.3}, 1.0};
        case RoomKind::Pharmacy:
            return {kind, 0, 0, {0.95, 0.55, 0.15}, 1.0};
        case RoomKind::Placeholder:
            return {kind, 0, 0, {0.6, 0.6, 0.6}, 0.5};
        case RoomKind::Other:
            break;
    }
    return {RoomKind::Other, 0, 0, {0.7, 0.7, 0.7}, 1.0};
}

/// The tower's sizes in world units. A floor is as wide and high as the lobby's widest mesh;
/// rooms sit on either side of the floor's middle corridor.
struct TowerSizes {
    static constexpr double kFloorWidth = 40.0;
    static constexpr double kFloorHeight = 5.50997;
    static constexpr double kFloorDepth = 8.0;
    static constexpr double kRoomWidth = 16.0;
    static constexpr double kRoomHeight = 5.0;
    static constexpr double kRoomDepth = 6.0;
    static constexpr double kSlab = 0.25;           // the floor slab under the rooms
    static constexpr double kRoofOffset = 0.14033;  // the roof sits this far below its floor line
    static constexpr double kRoofStand = 5.65029764175415;  // where characters stand on the roof
    // The camera frames a floor's width at z = 0, so the tower stands with its front (the
    // facade) there: its middle is this far along z. The scene "Game" places the tower's, the
    // patients' and the staff's controllers there, and the walking paths stand there too.
    static constexpr double kTowerZ = -kFloorDepth * 0.5;
};

}  // namespace QueloTools::Content
