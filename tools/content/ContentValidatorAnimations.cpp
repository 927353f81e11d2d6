// The walking paths: Config/Animations.json against the rooms of Rooms.json.

#include "ContentHelpers.h"
#include "ContentValidator.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace QueloTools {

using Content::Contains;
using Content::Id;
using Content::Lower;

namespace {

// One entry of animationPaths, filled once while CheckAnimationPaths reads the file. The later
// checks search these records and do not go back to the JSON.
struct PathInfo {
    // The identifier is lowercased on reading. Room and type keep their spelling, so a comparison
    // with them is case-sensitive unless the code lowercases them first.
    std::string identifier, room, type;
    bool mirrored = false, enter = false;
    // Lowercased point names in file order. The coordinates stay in the points map of
    // CheckAnimationPaths, where a name may have no entry.
    std::vector<std::string> points;
};

// Patient and doctor enter paths each room of a kind needs on each side.
struct Needed {
    int patients;
    int doctors;
};

// The first match wins and the type is tested before the other ids, so a room of type "treatment"
// needs one path of each sort whatever its id is.
Needed NeededFor(const std::string& id, const std::string& type) {
    if (type == "treatment" || id == "investive_care_unit") {
        return {1, 1};
    }
    if (id == "investigation") {
        return {1, 0};
    }
    if (id == "observation") {
        return {3, 0};
    }
    if (id == "waiting") {
        return {2, 0};
    }
    if (id == "break") {
        return {0, 3};
    }
    // Zero is a requirement too: the caller compares for equality, so a single mirrorable enter
    // path in such a room is reported.
    return {0, 0};
}

}  // namespace

// Opens and parses the file and tests its outer shape, then leaves the content to
// CheckAnimationPaths. A file that cannot be opened, parsed or recognised gives one problem and
// ends the check.
void ContentValidator::CheckAnimations() {
    const auto file = resources / "Config" / "Animations.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail("Animations: the walking paths " + file.string() + " are missing");
        return;
    }
    Json json;
    try {
        json = Json::parse(in);
    } catch (const std::exception& e) {
        Fail(std::string("Animations: not JSON: ") + e.what());
        return;
    }
    // contains must come before operator[], which on this non-const object would insert a null
    // member for a missing name.
    if (!json.is_object() || !json.contains("animationPoints") ||
        !json["animationPoints"].is_array() || !json.contains("animationPaths") ||
        !json["animationPaths"].is_array()) {
        Fail("Animations: needs the arrays animationPoints and animationPaths");
        return;
    }
    // An exception skips the rest of the path checks, while the problems added before it stay in
    // the list. One member of the wrong type can therefore hide later mistakes.
    try {
        CheckAnimationPaths(json);
    } catch (const std::exception& e) {
        // A member of the wrong JSON type.
        Fail(std::string("Animations: ") + e.what());
    }
}

// Works in passes that build on each other: points, then paths, then what each room, the lobby,
// the corridors and the queue need. The room pass also collects the doors that the queue pass
// compares against, so it has to run first.
void ContentValidator::CheckAnimationPaths(const Json& json) {
    std::map<std::string, std::pair<double, double>> points;
    for (const auto& point : json.at("animationPoints")) {
        const std::string name = Lower(point.value("name", ""));
        // Names differing only in case count as the same. emplace keeps the first coordinates, so
        // later checks use those. A missing x or y reads as 0.
        if (!points.emplace(name, std::make_pair(point.value("x", 0.0), point.value("y", 0.0)))
                 .second) {
            Fail("Animations(point " + name + "): the name is used twice");
        }
    }
    std::vector<PathInfo> paths;
    for (const auto& item : json.at("animationPaths")) {
        PathInfo path{Lower(item.value("identifier", "")),
                      item.value("roomId", ""),
                      item.value("type", ""),
                      item.value("canBeMirrored", false),
                      item.value("isEnterPath", false),
                      {}};
        const std::string who = "Animations(" + path.room + "/" + path.identifier + "): ";
        for (const auto& name : item.value("animationPoints", std::vector<std::string>{})) {
            path.points.push_back(Lower(name));
        }
        const auto times = item.value("transitionDuration", std::vector<double>{});
        // Each time belongs to the step between two neighbouring points: 5 points need 4 times. A
        // path without points fails here too, and the conditional in the message keeps its
        // unsigned subtraction from wrapping.
        if (times.size() + 1 != path.points.size()) {
            Fail(who + std::to_string(path.points.size()) + " points need " +
                 std::to_string(path.points.empty() ? 0 : path.points.size() - 1) + " times");
        }
        for (const double time : times) {
            if (!std::isfinite(time) || time <= 0.0) {
                Fail(who + "a transition time is not above 0");
            }
        }
        if (path.type != "patient" && path.type != "doctor") {
            Fail(who + "type \"" + path.type + "\" is neither patient nor doctor");
        }
        for (const auto& name : path.points) {
            const auto at = points.find(name);
            if (at == points.end()) {
                // A missing x was read as 0 and so counts as the centre. On a mirrored path
                // "bed_r_1" at x 2 passes, "bed_1" at x 2 is reported and "door" at x 0 passes.
                Fail(who + "the point \"" + name + "\" does not exist");
            } else if (path.mirrored && at->second.first != 0.0 && !Contains(name, "_r_")) {
                // The mirrored twin would share the point and walk on the other side's ground.
                Fail(who + "the point \"" + name + "\" lies off the centre without \"_r_\"");
            }
        }
        // These three names stand for places outside the Rooms table. "null" is the text, not a
        // JSON null, which would throw when read as a string.
        if (path.room != "null" && path.room != "lobby" && Lower(path.room) != "waitingqueue" &&
            !HasRecord("Rooms", path.room)) {
            Fail(who + "room \"" + path.room + "\" is no room id");
        }
        paths.push_back(std::move(path));
    }

    // Each comparison yields 0 or 1, so a path adds 1 when all four properties match exactly.
    const auto count = [&](const std::string& room, const std::string& type, bool enter,
                           bool mirrored) {
        int n = 0;
        for (const auto& path : paths) {
            n += path.room == room && path.type == type && path.enter == enter &&
                 path.mirrored == mirrored;
        }
        return n;
    };
    // Returns the first path with the identifier, which must be given in lower case. The pointer
    // stays valid because paths no longer grows after the loop above.
    const auto find = [&](const std::string& identifier) -> const PathInfo* {
        for (const auto& path : paths) {
            if (path.identifier == identifier) {
                return &path;
            }
        }
        return nullptr;
    };

    // Rooms: their enter paths on both sides, and nothing else.
    std::set<std::string> doors;
    std::set<std::string> checked;
    for (const auto& room : Table("Rooms")) {
        const std::string id = Id(room);
        // Several records may share a room id; the first one supplies the type and takes the
        // blame. The lobby has its own rules below.
        if (!checked.insert(id).second || id == "lobby") {
            continue;
        }
        const Needed needed = NeededFor(id, room.value("type", ""));
        const int patients = count(id, "patient", true, true);
        const int doctors = count(id, "doctor", true, true);
        // Extra paths fail as well as missing ones: "observation" needs exactly 3 and 0, so 4
        // patient paths are reported.
        if (patients != needed.patients || doctors != needed.doctors) {
            Fail("Rooms", room,
                 "needs " + std::to_string(needed.patients) + " patient and " +
                     std::to_string(needed.doctors) +
                     " doctor walking paths (mirrorable enter paths), has " +
                     std::to_string(patients) + " and " + std::to_string(doctors));
        }
        for (const auto& path : paths) {
            // Skipping paths without points also protects the front() and back() calls below,
            // which are undefined on an empty vector.
            if (path.room != id || path.points.empty()) {
                continue;
            }
            if (!path.mirrored || !path.enter) {
                Fail("Rooms", room,
                     "the path \"" + path.identifier + "\" must be a mirrorable enter path");
            }
            // Patients' paths are written place to door, doctors' door to place.
            doors.insert(path.type == "patient" ? path.points.back() : path.points.front());
        }
    }

    // The lobby: patients' places with their way back, the doctors' way in and out.
    int lobbyPatients = 0;
    for (const auto& path : paths) {
        if (path.room != "lobby" || path.type != "patient" || !path.enter) {
            continue;
        }
        ++lobbyPatients;
        // The way back is found by name alone: "lobby_a" needs "lobby_a_leave", which must lie in
        // the lobby and not be an enter path.
        const PathInfo* back = find(path.identifier + "_leave");
        if (back == nullptr || back->enter || back->room != "lobby") {
            Fail("Animations(lobby/" + path.identifier + "): has no leave path \"" +
                 path.identifier + "_leave\"");
        }
    }
    if (lobbyPatients != 6) {
        Fail("Animations(lobby): needs 6 patient enter paths, has " +
             std::to_string(lobbyPatients));
    }
    for (const auto& [identifier, enter] :
         {std::pair{"lobby_enter", true}, {"lobby_leave", false}}) {
        const PathInfo* path = find(identifier);
        if (path == nullptr || path->room != "lobby" || path->type != "doctor" ||
            path->enter != enter || path->mirrored) {
            Fail(std::string("Animations(lobby): needs the doctor's centre path \"") + identifier +
                 "\"");
        }
    }

    // Corridors and the break room's queue.
    const PathInfo* leave = find("leave_0");
    if (leave == nullptr || leave->room != "null" || !leave->mirrored || leave->enter) {
        Fail("Animations(null): needs the mirrorable corridor leave path \"leave_0\"");
    }
    bool idle = false;
    for (const auto& path : paths) {
        idle = idle ||
               (path.room == "null" && path.type == "doctor" && Contains(path.identifier, "idle"));
    }
    if (!idle) {
        Fail("Animations(null): needs a doctor's idle path (\"idle\" in its identifier)");
    }
    if (count("waitingqueue", "doctor", true, true) < 1) {
        Fail("Animations(waitingqueue): needs a mirrorable doctor enter path");
    }
    for (const auto& path : paths) {
        if (Lower(path.room) != "waitingqueue") {
            continue;
        }
        if (path.points.size() < 5) {
            Fail("Animations(waitingqueue/" + path.identifier + "): needs at least 5 points");
        }
        if (!path.points.empty()) {
            // Either lookup can miss when a path names an unknown point, which was reported above,
            // so both are tested before use. Positions are compared, not names: two differently
            // named points at (0, 3) clash.
            const auto first = points.find(path.points.front());
            for (const auto& door : doors) {
                const auto d = points.find(door);
                if (first != points.end() && d != points.end() && first->second == d->second) {
                    Fail("Animations(waitingqueue/" + path.identifier +
                         "): its first point stands on the door \"" + door + "\"");
                }
            }
        }
    }
}

}  // namespace QueloTools
