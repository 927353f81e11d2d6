#pragma once

#include "core/init/RawDataContainer.h"
#include "engine/math/Vector3.h"
#include "foundation/AnimationException.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
template <class T>
class Single;
}

namespace QueloHospitalMobile::Animation {

/// A walking path or the path data is broken.
using AnimationException = ::AnimationException;

/// One named point of the walking paths. Points are shared by name between paths.
class AnimationPoint {
public:
    AnimationPoint() = default;
    /// A point at that ground position, belonging to no room.
    AnimationPoint(std::string name, float x, float y, float z);

    [[nodiscard]] int Id() const { return id; }
    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] const std::string& RoomId() const { return roomId; }
    [[nodiscard]] float X() const { return x; }
    [[nodiscard]] float Y() const { return y; }
    [[nodiscard]] float Z() const { return z; }
    /// The ground position (the authored coordinates until the container turns them).
    [[nodiscard]] Engine::Vector3 Position() const;

    /// Points are equal when their names are.
    [[nodiscard]] bool operator==(const AnimationPoint& other) const { return name == other.name; }
    [[nodiscard]] std::string ToString() const;

private:
    friend class AnimationContainer;
    friend class AnimationPath;

    float x = 0.0f, y = 0.0f, z = 0.0f;
    int id = 0;
    std::string name;
    std::string roomId;
    Engine::Vector3 position;
};

using PointPtr = std::shared_ptr<AnimationPoint>;

/// One authored walk: point names in walking order with the seconds of each transition.
class AnimationPath : public std::enable_shared_from_this<AnimationPath> {
public:
    AnimationPath() = default;
    /// A custom walk to computed places: "customPath", centre, no room, no type, not an enter
    /// path.
    AnimationPath(std::vector<PointPtr> points, std::vector<float> transitionTimes);

    [[nodiscard]] const std::string& Identifier() const { return identifier; }
    [[nodiscard]] const std::string& Type() const { return type; }
    [[nodiscard]] const std::string& RoomId() const { return roomId; }
    [[nodiscard]] const std::vector<PointPtr>& Points() const { return points; }
    [[nodiscard]] const std::vector<std::string>& AnimationPointIdentifiers() const {
        return animationPoints;
    }
    [[nodiscard]] const std::vector<float>& TransitionDurations() const {
        return transitionDuration;
    }
    [[nodiscard]] bool CanBeMirrored() const { return canBeMirrored; }
    [[nodiscard]] bool IsEnterPath() const { return isEnterPath; }
    [[nodiscard]] bool IsCustom() const { return isCustom; }
    [[nodiscard]] bool IsMirrored() const { return isMirrored; }
    [[nodiscard]] bool IsReversed() const { return isReversed; }

    /// One more name than transitions, and every name resolved to a point.
    [[nodiscard]] bool IsValid() const;
    [[nodiscard]] bool IsCorridorPath() const { return roomId == "null"; }
    [[nodiscard]] bool IsLobbyPath() const { return roomId == "lobby"; }
    [[nodiscard]] bool IsWaitingQueue() const;
    [[nodiscard]] bool IsLeft() const { return canBeMirrored && isMirrored; }
    [[nodiscard]] bool IsCenter() const { return !canBeMirrored; }
    [[nodiscard]] bool IsRight() const { return canBeMirrored && !isMirrored; }
    [[nodiscard]] bool IsLeavePath() const { return !isEnterPath; }
    [[nodiscard]] bool IsIdle() const { return identifier.find("idle") != std::string::npos; }
    /// "left", "center" or "right".
    [[nodiscard]] std::string_view Side() const;

    [[nodiscard]] bool HasTransition(int index) const;
    /// Seconds of transition `index` (from point index to point index + 1).
    [[nodiscard]] float GetTransitionTime(int index) const;
    /// Unclamped linear position on transition `index` at fraction `t`.
    [[nodiscard]] Engine::Vector3 InterpolateTransition(int index, float t) const;

    /// The twin for the other side: x negated, "_r_" in point names become "_l_".
    [[nodiscard]] std::shared_ptr<AnimationPath> Mirror() const;
    /// A reversed copy: points, names and times in reverse order, the enter flag inverted.
    [[nodiscard]] std::shared_ptr<AnimationPath> Reverse() const;
    /// The reversed path, made on first use and kept.
    [[nodiscard]] const std::shared_ptr<AnimationPath>& Reversed() const;
    /// Stores the resolved points; a mirrorable patient path of a room is authored from its place
    /// to the door, so it is turned round (points, names and times together).
    void SetPoints(std::vector<PointPtr> resolved);

    [[nodiscard]] std::string ToString() const;

private:
    friend class AnimationContainer;

    std::string identifier;
    std::string roomId;
    std::string type;
    bool canBeMirrored = false;
    bool isEnterPath = false;
    std::vector<std::string> animationPoints;
    std::vector<float> transitionDuration;

    std::vector<PointPtr> points;
    mutable std::shared_ptr<AnimationPath> reversed;
    bool isReversed = false;
    bool isMirrored = false;
    bool isCustom = false;
};

using PathPtr = std::shared_ptr<AnimationPath>;

/// The walking paths of the characters, read from the text resource "Config/Animations".
class AnimationContainer final : public Container::RawDataContainer {
public:
    static AnimationContainer& Instance();

    [[nodiscard]] const std::vector<PointPtr>& Points() const { return animationPoints; }
    [[nodiscard]] const std::vector<PathPtr>& Paths() const { return animationPaths; }
    [[nodiscard]] std::size_t PointCount() const { return animationPoints.size(); }
    [[nodiscard]] std::size_t PathCount() const { return animationPaths.size(); }

    /// The first path of that identifier on that side ("left", "center", "right", any case).
    [[nodiscard]] AnimationPath* Get(std::string_view id, std::string_view side) const;
    /// Every enter path of the room on that side, in container order.
    [[nodiscard]] std::vector<AnimationPath*> GetAllPathsForRoom(std::string_view roomName,
                                                                 std::string_view side) const;
    /// Every path whose identifier contains "idle".
    [[nodiscard]] std::vector<AnimationPath*> GetIdlePaths() const;
    /// For each name, the container's point of that name, or none.
    [[nodiscard]] std::vector<PointPtr> FindOrdered(const std::vector<std::string>& names) const;

    /// Forgets the text and the paths (tests).
    void Reset();

protected:
    /// Reads the text once, then builds the paths: resolved points, mirrored twins, points
    /// shared by name, sorted by room, turned to ground coordinates. A path that names a missing
    /// point, has the wrong number of times or a time that is not a positive number fails by
    /// name; the text is tried again on the next call.
    void TryToInitialize() override;

private:
    friend class Engine::Single<AnimationContainer>;
    AnimationContainer() : RawDataContainer("AnimationContainer") {}

    void ReadText();
    [[nodiscard]] std::vector<PointPtr> FindIn(const std::vector<PointPtr>& pool,
                                               const std::vector<std::string>& names) const;

    bool loadedFromJson = false;
    std::vector<AnimationPoint> authoredPoints;
    std::vector<AnimationPath> authoredPaths;
    std::vector<PointPtr> animationPoints;
    std::vector<PathPtr> animationPaths;
};

/// What walks along a path, stepped once a frame by the controller.
class IAnimationPathFollower {
public:
    virtual ~IAnimationPathFollower() = default;
    [[nodiscard]] virtual AnimationPath* CurrentPath() const = 0;
    [[nodiscard]] virtual int TransitionIndex() const = 0;
    [[nodiscard]] virtual bool PerformAnimation() const = 0;
    [[nodiscard]] virtual float NormalizedTransitionTime() const = 0;
    [[nodiscard]] virtual Engine::Vector3 FollowOffset() const = 0;
    virtual void PerformPathTick(float deltaTime) = 0;
    virtual void AttachToPath(AnimationPath& path) = 0;
    virtual void RemoveFromPath(AnimationPath& path) = 0;
};

/// Steps every path follower once per frame.
class AnimationController {
public:
    static AnimationController& Instance();

    /// Appends a follower unless present; a follower marked for removal keeps its place.
    void Add(IAnimationPathFollower& follower);
    /// Marks a follower for removal after the step.
    void Remove(IAnimationPathFollower& follower);
    [[nodiscard]] bool Contains(const IAnimationPathFollower& follower) const;
    [[nodiscard]] std::size_t Count() const { return followers.size(); }
    /// Ticks every follower that performs its animation, in order, then drops the marked ones.
    void PerformAnimationStep(float deltaTime);
    /// Forgets every follower (tests).
    void Reset();

private:
    std::vector<IAnimationPathFollower*> followers;
    std::vector<IAnimationPathFollower*> toRemove;
};

}  // namespace QueloHospitalMobile::Animation
