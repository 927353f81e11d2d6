// Writes the characters' walking paths (Config/Animations.json) from the room layout below and
// the room ids of Rooms.json.
//
//   quelo-generate-animations <Rooms.json> <Animations.json>
//
// Rooms are laid out for the right side of a floor (authored x > 0, point names with "_r_");
// the game mirrors them for the left side. The floor's centre (x = 0) holds the points that both
// sides share. Patient paths are written from their place to the door (the game turns them
// round), doctor paths from the door to their place. Rerun when the room layout changes and
// commit the output.

#include "RoomKinds.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

constexpr double kWalkSpeed = 1.5;  // ground units per second
constexpr double kDoorX = 2.0;      // the door of a right-side room

struct Point {
    std::string name;
    double x, y;
    std::string room;
};

struct Path {
    std::string identifier, room, type;
    bool mirrored, enter;
    std::vector<std::string> points;
};

// How many patient and doctor places each kind of room has (the shared table of room kinds).
struct Places {
    int patients;
    int doctors;
};

Places PlacesFor(const std::string& id, const std::string& type) {
    // Lobby, roof and pharmacies have paths of their own or none.
    const auto look = QueloTools::Content::LookOf(QueloTools::Content::KindOf(id, type));
    return {look.patients, look.doctors};
}

class Layout {
public:
    void AddPoint(const std::string& name, double x, double y, const std::string& room) {
        if (names.insert(name).second) {
            points.push_back({name, x, y, room});
        }
    }
    void AddPath(Path path) { paths.push_back(std::move(path)); }

    [[nodiscard]] Json ToJson() const {
        Json pointList = Json::array();
        std::vector<const Point*> byName;
        int id = 1;
        for (const auto& p : points) {
            // The game lays an authored y on the ground at z = -y.
            pointList.push_back({{"x", Round(p.x)},
                                 {"y", Round(p.y - QueloTools::Content::TowerSizes::kTowerZ)},
                                 {"z", 0.0},
                                 {"id", id++},
                                 {"name", p.name},
                                 {"roomId", p.room}});
        }
        Json pathList = Json::array();
        for (const auto& path : paths) {
            Json times = Json::array();
            for (std::size_t i = 0; i + 1 < path.points.size(); ++i) {
                const Point& a = Find(path.points[i]);
                const Point& b = Find(path.points[i + 1]);
                const double distance = std::hypot(b.x - a.x, b.y - a.y);
                times.push_back(Round(std::max(0.25, distance / kWalkSpeed)));
            }
            pathList.push_back({{"identifier", path.identifier},
                                {"roomId", path.room},
                                {"type", path.type},
                                {"canBeMirrored", path.mirrored},
                                {"isEnterPath", path.enter},
                                {"animationPoints", path.points},
                                {"transitionDuration", times}});
        }
        return {{"animationPoints", pointList}, {"animationPaths", pathList}};
    }

private:
    static double Round(double v) { return std::round(v * 100.0) / 100.0; }
    [[nodiscard]] const Point& Find(const std::string& name) const {
        for (const auto& p : points) {
            if (p.name == name) {
                return p;
            }
        }
        throw std::runtime_error("no point " + name);
    }

    std::vector<Point> points;
    std::set<std::string> names;
    std::vector<Path> paths;
};

// The lobby's points are authored as the game places them turned: an authored (x, y) stands at
// the tower's (-x, -y) on the ground. Its six seats are the row of chairs at x 2.4 to 10.4 in the
// tower, beside the main door in the middle of the front (x -1.3 to 1.3) and clear of its frame
// as the camera sees it past the door, the first nearest the entrance; the reception desk stands
// on the door's other side. The row stands near the lobby's front (the facade is at z 4), as close
// to the camera as the floor lets it, so that the waiting patients read as large as the lobby
// allows; they walk to their seats along the aisle in front of it.
void AddLobby(Layout& layout) {
    constexpr double kAisle = -2.7;  // tower z 2.7
    constexpr double kSeat = -1.8;   // tower z 1.8
    layout.AddPoint("lobby_entrance", 0.0, -3.0, "lobby");
    layout.AddPoint("lobby_hall", 0.0, kAisle, "lobby");
    for (int i = 0; i < 6; ++i) {
        const std::string seat = "lobby_seat_" + std::to_string(i);
        const std::string aisle = "lobby_aisle_" + std::to_string(i);
        const double x = -2.4 - 1.6 * i;
        layout.AddPoint(aisle, x, kAisle, "lobby");
        layout.AddPoint(seat, x, kSeat, "lobby");
        const std::string id = "lobby_patient_" + std::to_string(i);
        layout.AddPath(
            {id, "lobby", "patient", false, true, {"lobby_entrance", "lobby_hall", aisle, seat}});
        layout.AddPath({id + "_leave",
                        "lobby",
                        "patient",
                        false,
                        false,
                        {seat, aisle, "lobby_hall", "lobby_entrance"}});
    }
    layout.AddPoint("lobby_desk", 1.2, 1.2, "lobby");
    layout.AddPath({"lobby_enter",
                    "lobby",
                    "doctor",
                    false,
                    true,
                    {"lobby_entrance", "lobby_hall", "lobby_desk"}});
    layout.AddPath({"lobby_leave",
                    "lobby",
                    "doctor",
                    false,
                    false,
                    {"lobby_desk", "lobby_hall", "lobby_entrance"}});
}

void AddCorridors(Layout& layout) {
    // As written the corridor walk leads from a left room's door to the floor's centre.
    layout.AddPoint("leave_r_door", -kDoorX, 0.0, "null");
    layout.AddPoint("leave_r_hall", -1.0, 0.5, "null");
    layout.AddPoint("corridor_centre", 0.0, 1.0, "null");
    layout.AddPath({"leave_0",
                    "null",
                    "patient",
                    true,
                    false,
                    {"leave_r_door", "leave_r_hall", "corridor_centre"}});
    layout.AddPoint("corridor_idle_a", -1.2, 1.6, "null");
    layout.AddPoint("corridor_idle_b", 1.2, 1.6, "null");
    layout.AddPath({"corridor_idle_0",
                    "null",
                    "doctor",
                    false,
                    true,
                    {"corridor_centre", "corridor_idle_a", "corridor_idle_b"}});
    layout.AddPath({"corridor_idle_1",
                    "null",
                    "doctor",
                    false,
                    true,
                    {"corridor_centre", "corridor_idle_b", "corridor_idle_a"}});
}

void AddWaitingQueue(Layout& layout) {
    // Doctors queue in the corridor in front of a full break room, away from the door.
    std::vector<std::string> queue;
    for (int i = 0; i < 5; ++i) {
        const std::string name = "waitingqueue_r_" + std::to_string(i);
        layout.AddPoint(name, 3.6 - 0.45 * i, 0.7, "waitingqueue");
        queue.push_back(name);
    }
    layout.AddPath({"waitingqueue", "waitingqueue", "doctor", true, true, queue});
}

// Where a room's patient places stand (a right room spans x 4 to 20, its door's end first). The
// overlay's row (the room's icon, its add-patient button, its patient count) stands over the inner
// half of the room at the height of the patients' pins, so a pin may stand only beyond the icon, at
// the door's end, or between the count and the middle of the room. The first place is at the
// door's end. The observation room lays its row out otherwise (its overlay's observation panel
// moves the row's widgets): its places panel at the outer end, the row's widgets two by two at the
// door's end, and its three patients side by side between them, the first nearest the door, each
// pin clear of its neighbours' at the starting zoom.
double PatientPlaceX(const std::string& id, int i) {
    constexpr double kDoorEnd = 4.7;
    constexpr double kMiddle = 12.2;
    if (id == "observation") {
        constexpr double kFirst = 8.4;
        constexpr double kApart = 2.05;
        return kFirst + kApart * i;
    }
    return i == 0 ? kDoorEnd : kMiddle + 2.0 * (i - 1);
}

void AddRoom(Layout& layout, const std::string& id, const Places& places) {
    layout.AddPoint("room_r_door", kDoorX, 0.0, "null");
    for (int i = 0; i < places.patients; ++i) {
        const std::string base = id + "_r_patient_" + std::to_string(i);
        layout.AddPoint(base + "_way", 3.0 + 0.6 * i, 0.4, id);
        layout.AddPoint(base, PatientPlaceX(id, i), 1.0, id);
        layout.AddPath({id + "_patient_" + std::to_string(i),
                        id,
                        "patient",
                        true,
                        true,
                        {base, base + "_way", "room_r_door"}});
    }
    for (int i = 0; i < places.doctors; ++i) {
        const std::string base = id + "_r_doctor_" + std::to_string(i);
        layout.AddPoint(base + "_way", 3.2 + 0.6 * i, 1.2, id);
        layout.AddPoint(base, 5.6 + 1.6 * i, 2.0, id);
        layout.AddPath({id + "_doctor_" + std::to_string(i),
                        id,
                        "doctor",
                        true,
                        true,
                        {"room_r_door", base + "_way", base}});
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quelo-generate-animations <Rooms.json> <Animations.json>\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) {
            std::cerr << "cannot read " << argv[1] << "\n";
            return 1;
        }
        const auto rooms = nlohmann::json::parse(in);
        Layout layout;
        AddLobby(layout);
        AddCorridors(layout);
        AddWaitingQueue(layout);
        std::set<std::string> done;
        for (const auto& room : rooms) {
            const std::string id = room.value("id", "");
            if (!done.insert(id).second) {
                continue;
            }
            const Places places = PlacesFor(id, room.value("type", ""));
            if (places.patients + places.doctors > 0) {
                AddRoom(layout, id, places);
            }
        }
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out << layout.ToJson().dump(1) << "\n";
        if (!out) {
            std::cerr << "cannot write " << argv[2] << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "quelo-generate-animations: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
