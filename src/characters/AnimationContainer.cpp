/*
 * Turns the JSON text of the walking paths into ready-to-walk paths and steps the followers that
 * walk them. ReadText parses the text into authored points and paths, which TryToInitialize then
 * copies, resolves by name, checks, mirrors, sorts and turns to ground coordinates. The container
 * publishes its lists only at the end of that build, so the lookups see either the previous result
 * or a finished one. Paths share one point object per name, so a change to a point shows in every
 * container path that uses it. The controller is independent of the container: it keeps unowned
 * follower pointers and delays removals until a step is over.
 */
#include "characters/AnimationContainer.h"

#include "engine/json/Json.h"
#include "engine/json/JsonFields.h"
#include "engine/reset/ResetList.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

namespace QueloHospitalMobile::Animation {

namespace {

// Works byte by byte. The unsigned char parameter is needed because std::tolower is undefined for
// negative values, which a plain char can hold.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Replaces from left to right and resumes behind the inserted text, so a replacement is never
// searched again: "bed_r_2" becomes "bed_l_2". `from` must not be empty, since an empty text
// matches at every position and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string VectorText(const Engine::Vector3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

// Members read from the text; missing ones keep their defaults, unknown ones are ignored.
template <typename T>
void Member(const Engine::JsonValue& object, const char* name, T& into, const std::string& path) {
    const auto it = object.find(name);
    // An explicit null counts as a missing member and leaves the default in place. The path names
    // the exact spot for error messages, such as "animationPoints[3].x".
    if (it != object.end() && !it->is_null()) {
        Engine::JsonValueTraits<T>::Read(*it, into, path + "." + name);
    }
}

// Missing and null both throw the caller's message, while a value of another kind throws one
// naming that kind. An empty array passes. The result refers into `json`, which must outlive it.
const Engine::JsonValue& Array(const Engine::JsonValue& json, const char* name,
                               const char* missing) {
    const auto it = json.find(name);
    if (it == json.end() || it->is_null()) {
        throw AnimationException(missing);
    }
    if (!it->is_array()) {
        throw AnimationException(std::string("Config/Animations: ") + name + " is " +
                                 Engine::Json::TypeName(*it) + ", not an array");
    }
    return *it;
}

const Engine::JsonValue& Object(const Engine::JsonValue& item, const std::string& path) {
    if (!item.is_object()) {
        throw AnimationException("Config/Animations: " + path + " is " +
                                 Engine::Json::TypeName(item) + ", not an object");
    }
    return item;
}

}  // namespace

// ---- AnimationPoint ----

AnimationPoint::AnimationPoint(std::string name, float x, float y, float z)
    : x(x), y(y), z(z), name(std::move(name)), position(x, y, z) {}

// An all-zero `position` means it has not been set, so the separate coordinates are used. Points
// read from the text are in this state until the container turns them. Negative zero compares
// equal to zero, so negating an unset position in Mirror keeps it unset.
Engine::Vector3 AnimationPoint::Position() const {
    if (position.x == 0.0f && position.y == 0.0f && position.z == 0.0f) {
        return {x, y, z};
    }
    return position;
}

std::string AnimationPoint::ToString() const {
    return "Point [Name = " + name + ", Position = " + VectorText(Position()) + "]";
}

// ---- AnimationPath ----

AnimationPath::AnimationPath(std::vector<PointPtr> resolved, std::vector<float> transitionTimes)
    : identifier("customPath"),
      transitionDuration(std::move(transitionTimes)),
      points(std::move(resolved)),
      isCustom(true) {
    // Walks the member `points` because `resolved` has already been moved from. A null point gets
    // an empty name, which keeps both lists the same length; IsValid still rejects it.
    for (const auto& point : points) {
        animationPoints.push_back(point ? point->Name() : std::string());
    }
}

// Three names need two times and three resolved points. A path with no names is invalid because
// zero times is not one less than zero names, while a single point with no times passes.
bool AnimationPath::IsValid() const {
    if (animationPoints.size() != transitionDuration.size() + 1) {
        return false;
    }
    if (points.size() != animationPoints.size()) {
        return false;
    }
    return std::none_of(points.begin(), points.end(), [](const PointPtr& p) { return !p; });
}

bool AnimationPath::IsWaitingQueue() const {
    return Lower(roomId) == "waitingqueue";
}

// The mirrored flag is tested first because Mirror also copies `canBeMirrored` to the twin, which
// would otherwise report "right".
std::string_view AnimationPath::Side() const {
    if (isMirrored) {
        return "left";
    }
    return canBeMirrored ? "right" : "center";
}

// The size is cast to int before subtracting, so an empty path gives -1 instead of wrapping round.
// Three points allow the indexes 0 and 1.
bool AnimationPath::HasTransition(int index) const {
    return index >= 0 && index < static_cast<int>(points.size()) - 1;
}

float AnimationPath::GetTransitionTime(int index) const {
    // Points and times are separate lists that can differ in length when a path has not passed
    // IsValid, so the index is checked against both.
    if (!HasTransition(index) || index >= static_cast<int>(transitionDuration.size())) {
        throw AnimationException("Invalid transitionIndex = " + std::to_string(index) +
                                 " for AnimationPath = " + identifier);
    }
    return transitionDuration[static_cast<std::size_t>(index)];
}

// Needs only the points, not the times. From x = 2 to x = 6, t = 0.25 gives 3 and t = 1.5 gives 8,
// beyond the end point.
Engine::Vector3 AnimationPath::InterpolateTransition(int index, float t) const {
    if (!HasTransition(index)) {
        throw AnimationException("Invalid transitionIndex = " + std::to_string(index) +
                                 " for AnimationPath = " + roomId);
    }
    const auto& from = points[static_cast<std::size_t>(index)];
    const auto& to = points[static_cast<std::size_t>(index) + 1];
    if (!from) {
        throw AnimationException("Path '" + roomId + "' has no start point for transition " +
                                 std::to_string(index));
    }
    if (!to) {
        throw AnimationException("Path '" + roomId + "' has no end point for transition " +
                                 std::to_string(index));
    }
    const Engine::Vector3 a = from->Position();
    const Engine::Vector3 b = to->Position();
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Builds a new path and copies fields one by one, so a cached reverse is not carried over to the
// other side. Null points stay null to keep the lists aligned.
std::shared_ptr<AnimationPath> AnimationPath::Mirror() const {
    auto twin = std::make_shared<AnimationPath>();
    twin->identifier = identifier;
    twin->type = type;
    twin->roomId = roomId;
    twin->canBeMirrored = canBeMirrored;
    twin->isEnterPath = isEnterPath;
    twin->transitionDuration = transitionDuration;
    twin->isMirrored = true;
    for (const auto& name : animationPoints) {
        twin->animationPoints.push_back(ReplaceAll(name, "_r_", "_l_"));
    }
    for (const auto& point : points) {
        if (!point) {
            twin->points.push_back(nullptr);
            continue;
        }
        // The point is copied because other paths may share it; negating it in place would move
        // them too.
        auto copy = std::make_shared<AnimationPoint>(*point);
        copy->x = -copy->x;
        // Both forms of x are negated, since Position() may read either one.
        copy->position.x = -copy->position.x;
        copy->name = ReplaceAll(copy->name, "_r_", "_l_");
        twin->points.push_back(std::move(copy));
    }
    return twin;
}

// Copies the path but shares its point objects, so both directions follow the same positions.
// Times {1, 2} over A, B, C become {2, 1} over C, B, A, so each stretch keeps its own time.
std::shared_ptr<AnimationPath> AnimationPath::Reverse() const {
    auto back = std::make_shared<AnimationPath>(*this);
    // The copied cache would hold a path running the same way as this copy, so it is dropped and
    // built anew if asked for.
    back->reversed.reset();
    back->isReversed = true;
    back->isEnterPath = !isEnterPath;
    std::reverse(back->animationPoints.begin(), back->animationPoints.end());
    std::reverse(back->points.begin(), back->points.end());
    std::reverse(back->transitionDuration.begin(), back->transitionDuration.end());
    return back;
}

// The cached path is a snapshot: later changes to this path's names, times or point list do not
// reach it, though changes to the shared points do.
const std::shared_ptr<AnimationPath>& AnimationPath::Reversed() const {
    if (!reversed) {
        reversed = Reverse();
    }
    return reversed;
}

// `resolved` must follow the current order of `animationPoints`. A path that qualifies for turning
// has its names and times reversed on every call, so a second call would turn them back.
void AnimationPath::SetPoints(std::vector<PointPtr> resolved) {
    points = std::move(resolved);
    if (type == "patient" && canBeMirrored && !IsCorridorPath() && !IsLobbyPath()) {
        // Authored from the place to the door: walk it the other way, each transition at its own
        // time and with its own names.
        std::reverse(points.begin(), points.end());
        std::reverse(animationPoints.begin(), animationPoints.end());
        std::reverse(transitionDuration.begin(), transitionDuration.end());
    }
}

std::string AnimationPath::ToString() const {
    return "AnimationPath[Room = " + roomId + ", Type = " + type +
           ", Side = " + std::string(Side()) + ", Identifier = " + identifier + "]";
}

// ---- AnimationContainer ----

AnimationContainer& AnimationContainer::Instance() {
    static Engine::Single<AnimationContainer> instance;
    return instance.Get();
}

// The loaded flag has to be cleared together with the authored lists; otherwise the next build
// would skip the text and produce nothing. Plain path pointers handed out earlier may dangle
// afterwards.
void AnimationContainer::Reset() {
    ResetInitialisation();
    rawData.clear();
    loadedFromJson = false;
    authoredPoints.clear();
    authoredPaths.clear();
    animationPoints.clear();
    animationPaths.clear();
}

void AnimationContainer::ReadText() {
    const Engine::JsonValue json = Engine::Json::Parse(RawData(), "Config/Animations");
    if (!json.is_object()) {
        throw AnimationException(std::string("Config/Animations: the text is ") +
                                 Engine::Json::TypeName(json) + ", not an object");
    }
    // Both results refer into `json`, so it has to live until the loops are done. Paths are
    // checked first, so if both lists are missing the error names the paths.
    const auto& paths = Array(json, "animationPaths", "AnimationContainer.animationPaths == null");
    const auto& points =
        Array(json, "animationPoints", "AnimationContainer.animationPoints == null");

    std::vector<AnimationPoint> readPoints;
    readPoints.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string at = "animationPoints[" + std::to_string(i) + "]";
        const auto& item = Object(points[i], at);
        AnimationPoint point;
        try {
            Member(item, "x", point.x, at);
            Member(item, "y", point.y, at);
            Member(item, "z", point.z, at);
            Member(item, "id", point.id, at);
            Member(item, "name", point.name, at);
            Member(item, "roomId", point.roomId, at);
        } catch (const Engine::JsonException& e) {
            throw AnimationException(std::string("Config/Animations: ") + e.what());
        }
        // Point names here and the names listed by the paths below are both lower-cased, so they
        // match whatever case the text uses.
        point.name = Lower(point.name);
        readPoints.push_back(std::move(point));
    }
    std::vector<AnimationPath> readPaths;
    readPaths.reserve(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string at = "animationPaths[" + std::to_string(i) + "]";
        const auto& item = Object(paths[i], at);
        AnimationPath path;
        try {
            Member(item, "identifier", path.identifier, at);
            Member(item, "roomId", path.roomId, at);
            Member(item, "type", path.type, at);
            Member(item, "canBeMirrored", path.canBeMirrored, at);
            Member(item, "isEnterPath", path.isEnterPath, at);
            Member(item, "animationPoints", path.animationPoints, at);
            Member(item, "transitionDuration", path.transitionDuration, at);
        } catch (const Engine::JsonException& e) {
            throw AnimationException(std::string("Config/Animations: ") + e.what());
        }
        path.identifier = Lower(path.identifier);
        for (auto& name : path.animationPoints) {
            name = Lower(name);
        }
        readPaths.push_back(std::move(path));
    }
    // Stored only after everything has been read. A throw above leaves the flag false, so the next
    // attempt parses the text again.
    authoredPoints = std::move(readPoints);
    authoredPaths = std::move(readPaths);
    loadedFromJson = true;
}

// The result has the length and order of `names`: an unknown name yields a null slot and a
// repeated name the same point again. The pool must hold no null pointers.
std::vector<PointPtr> AnimationContainer::FindIn(const std::vector<PointPtr>& pool,
                                                 const std::vector<std::string>& names) const {
    std::vector<PointPtr> found;
    found.reserve(names.size());
    for (const auto& name : names) {
        const auto it = std::find_if(pool.begin(), pool.end(),
                                     [&](const PointPtr& p) { return p->Name() == name; });
        found.push_back(it != pool.end() ? *it : nullptr);
    }
    return found;
}

void AnimationContainer::TryToInitialize() {
    if (!loadedFromJson) {
        ReadText();
    }
    // The authored points, first of each name, for the name lookups of the paths.
    std::vector<PointPtr> pool;
    std::map<std::string, PointPtr> byName;
    for (const auto& point : authoredPoints) {
        if (byName.find(point.name) == byName.end()) {
            // A fresh copy keeps the authored point untouched, so another build starts from
            // unturned coordinates.
            auto shared = std::make_shared<AnimationPoint>(point);
            byName.emplace(point.name, shared);
            pool.push_back(std::move(shared));
        }
    }

    std::vector<PathPtr> working;
    working.reserve(authoredPaths.size() * 2);
    for (const auto& authored : authoredPaths) {
        auto path = std::make_shared<AnimationPath>(authored);
        std::vector<PointPtr> resolved;
        resolved.reserve(path->animationPoints.size());
        for (const auto& name : path->animationPoints) {
            const auto it = byName.find(name);
            resolved.push_back(it != byName.end() ? it->second : nullptr);
        }
        // Any turning round happens before the twin is made, so the twin inherits the walking
        // order.
        path->SetPoints(std::move(resolved));
        if (!path->IsValid()) {
            throw AnimationException(
                "Config/Animations: the path '" + path->identifier + "' of room '" + path->roomId +
                "' names a missing point or has " +
                std::to_string(path->transitionDuration.size()) + " times for " +
                std::to_string(path->animationPoints.size()) + " points");
        }
        for (const float time : path->transitionDuration) {
            // The finite test is needed for NaN, which is not `<= 0`, and it also rejects
            // infinity. Twins are made after this check and copy the checked times.
            if (!std::isfinite(time) || time <= 0.0f) {
                throw AnimationException("Config/Animations: the path '" + path->identifier +
                                         "' of room '" + path->roomId +
                                         "' has a transition time that is not above 0");
            }
        }
        const bool twin = path->canBeMirrored;
        working.push_back(path);
        if (twin) {
            working.push_back(path->Mirror());
        }
    }

    // One point object per name, over every path in order.
    std::map<std::string, PointPtr> shared;
    for (const auto& path : working) {
        for (auto& point : path->points) {
            // The first point of a name wins, and an original comes directly before its twin. A
            // point without "_r_" in its name therefore stays the original one, and the twin's
            // negated copy is dropped. "bed_r_1" at x = 2 does gain a separate "bed_l_1" at x =
            // -2.
            const auto [it, added] = shared.emplace(point->Name(), point);
            if (!added) {
                point = it->second;
            }
        }
    }

    // Sorting after the sharing keeps the choice of points in authored order. The stable sort
    // keeps authored order within a room, with each twin still behind its original, which decides
    // the first match in Get.
    std::stable_sort(working.begin(), working.end(),
                     [](const PathPtr& a, const PathPtr& b) { return a->roomId < b->roomId; });

    std::vector<PointPtr> points;
    points.reserve(shared.size());
    // Each shared object is visited once, so a point used by several paths is turned only once.
    // The map also leaves the points sorted by name, and points used by no path are absent.
    for (auto& [name, point] : shared) {
        // Turned by (90°, 180°, 0°): authored (x, y, z) lies on the ground at (-x, -z, -y).
        const Engine::Vector3 ground(-point->x, -point->z, -point->y);
        // The separate coordinates are set as well, so X(), Y() and Z() agree with Position().
        // Authored (1, 2, 3) ends at (-1, -3, -2).
        point->position = ground;
        point->x = ground.x;
        point->y = ground.y;
        point->z = ground.z;
        points.push_back(point);
    }
    animationPaths = std::move(working);
    animationPoints = std::move(points);
}

// An unknown side throws, but an unknown identifier returns null. This searches the current list
// and does not start a build. The container keeps ownership, so the pointer should not be kept
// across Reset or a rebuild.
AnimationPath* AnimationContainer::Get(std::string_view id, std::string_view side) const {
    const std::string lowerSide = Lower(side);
    if (lowerSide != "left" && lowerSide != "center" && lowerSide != "right") {
        throw std::invalid_argument("Unable to find resultSet for id = " + std::string(id) +
                                    " and side = " + std::string(side));
    }
    const std::string lowerId = Lower(id);
    for (const auto& path : animationPaths) {
        if (path->identifier == lowerId && path->Side() == lowerSide) {
            return path.get();
        }
    }
    return nullptr;
}

std::vector<AnimationPath*> AnimationContainer::GetAllPathsForRoom(std::string_view roomName,
                                                                   std::string_view side) const {
    if (side.empty()) {
        throw std::invalid_argument("Invalid argument! side = " + std::string(side));
    }
    const std::string lowerSide = Lower(side);
    if (lowerSide != "left" && lowerSide != "center" && lowerSide != "right") {
        throw std::invalid_argument("Unable to find resultSet for roomName = " +
                                    std::string(roomName) + " and side = " + std::string(side));
    }
    const std::string room = Lower(roomName);
    std::vector<AnimationPath*> found;
    for (const auto& path : animationPaths) {
        // Leave paths are skipped here. An empty result means that no enter path matches, which is
        // not an error.
        if (path->isEnterPath && path->roomId == room && path->Side() == lowerSide) {
            found.push_back(path.get());
        }
    }
    return found;
}

std::vector<AnimationPath*> AnimationContainer::GetIdlePaths() const {
    std::vector<AnimationPath*> found;
    for (const auto& path : animationPaths) {
        if (path->IsIdle()) {
            found.push_back(path.get());
        }
    }
    return found;
}

// Names are compared exactly with the lower-cased stored names, so callers must pass lower case.
std::vector<PointPtr> AnimationContainer::FindOrdered(const std::vector<std::string>& names) const {
    return FindIn(animationPoints, names);
}

// ---- AnimationController ----

AnimationController& AnimationController::Instance() {
    static Engine::Single<AnimationController> instance;
    return instance.Get();
}

void AnimationController::Add(IAnimationPathFollower& follower) {
    // Removal is delayed, so withdrawing the mark is enough for a listed follower to stay at its
    // old position in the order.
    if (const auto marked = std::find(toRemove.begin(), toRemove.end(), &follower);
        marked != toRemove.end()) {
        toRemove.erase(marked);
        return;
    }
    if (std::find(followers.begin(), followers.end(), &follower) == followers.end()) {
        followers.push_back(&follower);
    }
}

// Only marks, because erasing during a step would shift the followers not yet visited. The
// follower must stay alive until the next step has finished, as it can still be ticked before it
// is dropped.
void AnimationController::Remove(IAnimationPathFollower& follower) {
    if (std::find(toRemove.begin(), toRemove.end(), &follower) == toRemove.end()) {
        toRemove.push_back(&follower);
    }
}

// A follower marked for removal still counts as contained until the step drops it.
bool AnimationController::Contains(const IAnimationPathFollower& follower) const {
    const auto same = [&](const IAnimationPathFollower* f) { return f == &follower; };
    return std::any_of(followers.begin(), followers.end(), same) ||
           std::any_of(toRemove.begin(), toRemove.end(), same);
}

void AnimationController::PerformAnimationStep(float deltaTime) {
    // Followers added during the step wait for the next frame.
    const std::size_t count = followers.size();
    // Uses an index because an Add from inside a tick may reallocate the vector and invalidate
    // iterators. The second condition ends the loop if a tick calls Reset and empties the list.
    for (std::size_t i = 0; i < count && i < followers.size(); ++i) {
        IAnimationPathFollower* follower = followers[i];
        if (follower->PerformAnimation()) {
            follower->PerformPathTick(deltaTime);
        }
    }
    // Runs after all ticks, so removals requested during this step take effect before the next
    // one.
    for (IAnimationPathFollower* follower : toRemove) {
        followers.erase(std::remove(followers.begin(), followers.end(), follower), followers.end());
    }
    toRemove.clear();
}

void AnimationController::Reset() {
    followers.clear();
    toRemove.clear();
}

}  // namespace QueloHospitalMobile::Animation
