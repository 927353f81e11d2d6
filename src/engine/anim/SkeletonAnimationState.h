#pragma once

#include "engine/anim/SkeletonData.h"
#include "engine/events/Event.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One animation playing (or waiting to play) on a track.
struct SkeletonTrackEntry {
    int track = 0;
    const SkeletonAnimationInfo* animation = nullptr;
    bool loop = false;
    /// Seconds after the previous entry's end at which this one takes over (negative: before).
    float delay = 0.0f;
    /// Seconds played; negative while an entry added to an empty track waits out its delay.
    float trackTime = 0.0f;

    [[nodiscard]] const std::string& Name() const { return animation->name; }
    [[nodiscard]] float Duration() const { return animation->duration; }
};

/// The tracks of one skeleton: what plays, what is queued behind it, and the callbacks as time
/// passes. It is stepped by its owner with the frame time; nothing here reads a clock.
class SkeletonAnimationState {
public:
    explicit SkeletonAnimationState(std::shared_ptr<const SkeletonData> data);

    /// Replaces what plays on the track and what was queued there. Unknown names throw
    /// std::invalid_argument.
    const SkeletonTrackEntry& SetAnimation(int track, std::string_view animation, bool loop);
    /// Queues behind the last entry of the track; on an empty track it plays after `delay`.
    const SkeletonTrackEntry& AddAnimation(int track, std::string_view animation, bool loop,
                                           float delay);
    /// Ends what plays on the track and drops its queue.
    void ClearTrack(int track);
    void ClearTracks();

    /// The entry playing on a track, or nullptr.
    [[nodiscard]] const SkeletonTrackEntry* GetCurrent(int track) const;
    [[nodiscard]] std::size_t QueuedCount(int track) const;

    /// Advances every track by `deltaTime` × `TimeScale`, raising events, completions, ends and
    /// starts in time order.
    void Update(float deltaTime);

    [[nodiscard]] float TimeScale() const { return timeScale; }
    void SetTimeScale(float value) { timeScale = value; }
    [[nodiscard]] const SkeletonData& Data() const { return *data; }

    /// An entry became the one playing on its track.
    Event<const SkeletonTrackEntry&> Started;
    /// An entry reached its end (each loop for a looping one).
    Event<const SkeletonTrackEntry&> Completed;
    /// An entry was replaced, cleared or followed by the next in its queue.
    Event<const SkeletonTrackEntry&> Ended;
    /// A timed event of the playing animation was passed.
    Event<const SkeletonTrackEntry&, const SkeletonEvent&> EventFired;

private:
    struct Track {
        std::unique_ptr<SkeletonTrackEntry> current;
        std::deque<std::unique_ptr<SkeletonTrackEntry>> queue;
    };

    Track& GetTrack(int track);
    std::unique_ptr<SkeletonTrackEntry> MakeEntry(int track, std::string_view animation, bool loop,
                                                  float delay) const;
    void Begin(Track& track, std::unique_ptr<SkeletonTrackEntry> entry);
    void Finish(Track& track);
    void Advance(std::size_t trackIndex, float deltaTime);
    bool Play(std::size_t trackIndex, SkeletonTrackEntry& entry, float from, float to);

    std::shared_ptr<const SkeletonData> data;
    std::vector<Track> tracks;
    // Entries replaced during an update stay alive until it ends; a few are kept for reuse, so
    // playing animation after animation allocates nothing once warmed up.
    std::vector<std::unique_ptr<SkeletonTrackEntry>> retired;
    mutable std::vector<std::unique_ptr<SkeletonTrackEntry>> spare;
    int depth = 0;
    float timeScale = 1.0f;
};

}  // namespace Engine
