/*
 * Keeps the animation tracks of one skeleton and turns elapsed time into callbacks. Update hands
 * the scaled step to Advance for each track; Advance switches to queued entries as their time
 * comes, and Play moves an entry forward and raises what was passed. Handlers may change tracks
 * from inside a callback, so the code finds tracks again by index after raising and checks whether
 * its entry is still current. Replaced entries go through retired, which is emptied when the
 * outermost Update ends, and some return through spare to MakeEntry.
 */
#include "engine/anim/SkeletonAnimationState.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {
// A handler that keeps re-queuing zero-length animations must not hang the frame.
constexpr int kMaxSwitchesPerUpdate = 64;
}  // namespace

SkeletonAnimationState::SkeletonAnimationState(std::shared_ptr<const SkeletonData> dataIn)
    : data(std::move(dataIn)) {
    if (!data) {
        throw std::invalid_argument("SkeletonAnimationState needs skeleton data");
    }
}

// Creates tracks up to the index asked for: asking for 3 on an empty state makes four. Growing may
// move the vector's storage, so a Track reference must not be used after a call that can reach
// here, which includes raising an event.
SkeletonAnimationState::Track& SkeletonAnimationState::GetTrack(int track) {
    if (track < 0) {
        throw std::invalid_argument("negative animation track " + std::to_string(track));
    }
    if (static_cast<std::size_t>(track) >= tracks.size()) {
        tracks.resize(static_cast<std::size_t>(track) + 1);
    }
    return tracks[static_cast<std::size_t>(track)];
}

std::unique_ptr<SkeletonTrackEntry> SkeletonAnimationState::MakeEntry(int track,
                                                                      std::string_view animation,
                                                                      bool loop,
                                                                      float delay) const {
    // The entry keeps this raw pointer into the skeleton data, which the state holds through its
    // shared pointer.
    const SkeletonAnimationInfo* info = data->FindAnimation(animation);
    if (info == nullptr) {
        throw std::invalid_argument("skeleton \"" + data->Name() + "\" has no animation \"" +
                                    std::string(animation) + "\"");
    }
    std::unique_ptr<SkeletonTrackEntry> entry;
    if (!spare.empty()) {
        entry = std::move(spare.back());
        spare.pop_back();
        *entry = SkeletonTrackEntry{};
    } else {
        entry = std::make_unique<SkeletonTrackEntry>();
    }
    entry->track = track;
    entry->animation = info;
    entry->loop = loop;
    entry->delay = delay;
    return entry;
}

// The event comes last because a handler may grow tracks and leave the track reference dangling.
// An entry displaced here is retired without raising Ended for it.
void SkeletonAnimationState::Begin(Track& track, std::unique_ptr<SkeletonTrackEntry> entry) {
    if (track.current) {
        retired.push_back(std::move(track.current));  // an end handler started one already
    }
    track.current = std::move(entry);
    const SkeletonTrackEntry* started = track.current.get();
    Started.Raise(*started);
}

// The track is already empty when Ended is raised, so a handler that adds an animation starts it
// at once instead of queuing it.
void SkeletonAnimationState::Finish(Track& track) {
    if (!track.current) {
        return;
    }
    // Handlers may still hold the entry while it is being replaced; it is freed after Update.
    retired.push_back(std::move(track.current));
    Ended.Raise(*retired.back());
}

const SkeletonTrackEntry& SkeletonAnimationState::SetAnimation(int track,
                                                               std::string_view animation,
                                                               bool loop) {
    // Made before the track is touched, so an unknown name throws and leaves what is playing and
    // queued as it was.
    auto entry = MakeEntry(track, animation, loop, 0.0f);
    SkeletonTrackEntry& made = *entry;
    Track& t = GetTrack(track);
    t.queue.clear();
    // The track is looked up anew for each call, since an Ended handler may use a higher track and
    // move the storage. The queue is cleared before Finish, so what a handler queues stays behind
    // the new animation.
    Finish(GetTrack(track));
    Begin(GetTrack(track), std::move(entry));
    return made;
}

const SkeletonTrackEntry& SkeletonAnimationState::AddAnimation(int track,
                                                               std::string_view animation,
                                                               bool loop, float delay) {
    auto entry = MakeEntry(track, animation, loop, delay);
    SkeletonTrackEntry& made = *entry;
    Track& t = GetTrack(track);
    if (!t.current) {
        // On an empty track the delay becomes negative time: 0.5 starts at -0.5, and events wait
        // until the time reaches zero. A negative delay counts as none here, while in the queue it
        // brings the switch forward.
        entry->trackTime = -std::max(delay, 0.0f);
        Begin(t, std::move(entry));
    } else {
        t.queue.push_back(std::move(entry));
    }
    // The reference survives the move because the entry itself stays put on the heap. It is not
    // for keeping: clearing the queue frees a waiting entry at once.
    return made;
}

void SkeletonAnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks.size()) {
        return;
    }
    // Emptied before Ended is raised, so anything a handler starts or queues in reply is kept.
    tracks[static_cast<std::size_t>(track)].queue.clear();
    Finish(tracks[static_cast<std::size_t>(track)]);
}

void SkeletonAnimationState::ClearTracks() {
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        ClearTrack(static_cast<int>(i));
    }
}

const SkeletonTrackEntry* SkeletonAnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks.size()) {
        return nullptr;
    }
    return tracks[static_cast<std::size_t>(track)].current.get();
}

std::size_t SkeletonAnimationState::QueuedCount(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks.size()) {
        return 0;
    }
    return tracks[static_cast<std::size_t>(track)].queue.size();
}

// Moves the entry's time first, so handlers read the new trackTime. A step that does not go
// forward, or that ends still inside the delay, raises nothing.
bool SkeletonAnimationState::Play(std::size_t trackIndex, SkeletonTrackEntry& entry, float from,
                                  float to) {
    // Returns false as soon as a handler replaced or cleared the entry.
    auto stillCurrent = [&] { return tracks[trackIndex].current.get() == &entry; };
    entry.trackTime = to;
    if (to <= from || to < 0.0f) {
        return true;
    }
    const float duration = entry.Duration();
    const auto& events = entry.animation->events;
    // Takes event times above lo up to and including hi. The lower end is left out because the
    // step before already covered it, except where a pass begins, so that an event at time 0 fires
    // too.
    auto fireRange = [&](float lo, float hi, bool includeLo) {
        for (const SkeletonEvent& e : events) {
            if ((e.time > lo || (includeLo && e.time == lo)) && e.time <= hi) {
                EventFired.Raise(entry, e);
                if (!stillCurrent()) {
                    return false;
                }
            }
        }
        return true;
    };
    if (!entry.loop || duration <= 0.0f) {
        const float lo = std::max(from, 0.0f);
        if (!fireRange(lo, std::min(to, duration), from <= 0.0f)) {
            return false;
        }
        // Holds only for the step that crosses the end. Time keeps growing afterwards, and later
        // steps start past the duration, so Completed is not repeated.
        if (from < duration && to >= duration) {
            Completed.Raise(entry);
            return stillCurrent();
        }
        return true;
    }
    // Handles one pass at a time. With duration 1, a step from 0.8 to 2.3 covers 0.8 to 1.0, then
    // 0 to 1.0, then 0 to 0.3, raising Completed after the first two.
    const float start = std::max(from, 0.0f);
    auto loopIndex = static_cast<long>(std::floor(start / duration));
    const auto lastLoop = static_cast<long>(std::floor(to / duration));
    for (; loopIndex <= lastLoop; ++loopIndex) {
        const float base = static_cast<float>(loopIndex) * duration;
        const float lo = std::max(start, base) - base;
        const float hi = std::min(to, base + duration) - base;
        const bool includeLo = from <= base;  // this loop begins within the step
        if (hi < lo || (hi == lo && !includeLo)) {
            continue;
        }
        if (!fireRange(lo, hi, includeLo)) {
            return false;
        }
        if (hi >= duration && from < base + duration) {
            Completed.Raise(entry);
            if (!stillCurrent()) {
                return false;
            }
        }
    }
    return true;
}

// Carries leftover time into the next entry. With duration 1, a queued delay of 0.5 and a step
// from 1.25 to 1.75, the switch comes at 1.5 and the next entry receives the remaining 0.25. If
// the switch limit is reached, the time still left is dropped.
void SkeletonAnimationState::Advance(std::size_t trackIndex, float deltaTime) {
    float remaining = deltaTime;
    for (int switches = 0; switches < kMaxSwitchesPerUpdate; ++switches) {
        SkeletonTrackEntry* entry = tracks[trackIndex].current.get();
        if (entry == nullptr) {
            return;
        }
        const float from = entry->trackTime;
        const float to = from + remaining;
        float switchAt = std::numeric_limits<float>::infinity();
        if (!tracks[trackIndex].queue.empty()) {
            switchAt = std::max(0.0f, entry->Duration() + tracks[trackIndex].queue.front()->delay);
        }
        if (to < switchAt) {
            Play(trackIndex, *entry, from, to);
            return;
        }
        if (!Play(trackIndex, *entry, from, switchAt)) {
            return;
        }
        // The queue cannot be empty here: within this class it shrinks only when the current entry
        // is replaced or cleared too, and Play would then have returned false.
        Track& track = tracks[trackIndex];
        auto next = std::move(track.queue.front());
        track.queue.pop_front();
        remaining = std::max(0.0f, to - switchAt);
        Finish(tracks[trackIndex]);
        if (tracks[trackIndex].current) {
            // The entry taken from the queue is dropped in this case, and the handler's choice
            // stays.
            return;  // an end handler already started something else
        }
        Begin(tracks[trackIndex], std::move(next));
        if (remaining <= 0.0f) {
            // Still let events at the very start fire on the next step.
            return;
        }
    }
}

void SkeletonAnimationState::Update(float deltaTime) {
    const float step = deltaTime * timeScale;
    // Counts nested calls, because a handler may call Update itself. An inner call must not free
    // retired entries that an outer Play still refers to.
    ++depth;
    // The size is read on each pass, so a track added by a handler is stepped in this same update.
    // Tracks run in index order, each through its whole step before the next.
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        Advance(i, step);
    }
    --depth;
    if (depth == 0) {
        // Up to 8 entries are kept for MakeEntry; clearing the list frees the rest.
        constexpr std::size_t kSpare = 8;
        for (auto& entry : retired) {
            if (spare.size() < kSpare) {
                spare.push_back(std::move(entry));
            }
        }
        retired.clear();
    }
}

}  // namespace Engine
