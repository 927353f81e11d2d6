/*
 * Supplies the character base with its record accessor, its cached standard paths and the driver
 * that walks a path over time. Play begins a call at once or queues it behind the running one.
 * Tick then moves through the transitions, reporting each step through Moved; when a walked call
 * runs out, the next queued one follows, and Ended fires if none is left. The driver changes only
 * its own coordinates, so whoever sets the callbacks has to move the character.
 */
#include "characters/NPC.h"

#include "characters/AnimationContainer.h"
#include "core/exceptions/GameExceptions.h"
#include "engine/core/SceneObject.h"
#include "engine/reset/ResetList.h"

#include <cmath>
#include <stdexcept>

namespace NonPlayerCharacter {

namespace {

using QueloHospitalMobile::Animation::AnimationContainer;
using QueloHospitalMobile::Animation::AnimationPath;

/// A standard path, kept once found.
struct CachedPath {
    AnimationPath* path = nullptr;
    template <class Resolve>
    AnimationPath* Get(Resolve&& resolve) {
        // A failed lookup leaves the pointer null, so the next call resolves again instead of
        // remembering the miss.
        if (path == nullptr) {
            path = resolve();
        }
        return path;
    }
};

CachedPath lobbyEnter, lobbyLeave, leftLeave, rightLeave, leftEnter, rightEnter, queueLeft,
    queueRight;

// The caches borrow raw pointers and own nothing, so they must be emptied before the paths they
// point to are replaced.
void ResetPaths() {
    for (CachedPath* cached : {&lobbyEnter, &lobbyLeave, &leftLeave, &rightLeave, &leftEnter,
                               &rightEnter, &queueLeft, &queueRight}) {
        cached->path = nullptr;
    }
}

// The events are static and would otherwise keep their handlers across a reset. A new class-wide
// event has to be added to this list too.
const Engine::JoinReset joined([] {
    for (NPC::NPCEvent* event :
         {&NPC::Created, &NPC::HasChanged, &NPC::PathStarted, &NPC::PathEnded,
          &NPC::ActivityCollected, &NPC::Attached, &NPC::Removed, &NPC::AssignStart,
          &NPC::AssignEnd, &NPC::LeaveRoom, &NPC::ArrivedRoom, &NPC::LeftHospital}) {
        event->Clear();
    }
    ResetPaths();
});

AnimationPath* FirstForRoom(std::string_view room, std::string_view side) {
    const auto paths = AnimationContainer::Instance().GetAllPathsForRoom(room, side);
    return paths.empty() ? nullptr : paths.front();
}

AnimationPath* ReversedOf(AnimationPath* path) {
    return path != nullptr ? path->Reversed().get() : nullptr;
}

/// A transition's time as the driver walks it: anything but a positive finite time is passed
/// at once (paths made while the game runs can hold such times).
float WalkTime(const AnimationPath& path, int index) {
    const float time = path.GetTransitionTime(index);
    return std::isfinite(time) && time > 0.0f ? time : 0.0f;
}

}  // namespace

// --- Standard paths ---------------------------------------------------------------------------

// The record is asked for by the tower's rooms and doors too, which sit below the scene's
// characters, so it is defined with the character base.
const std::shared_ptr<NPCData>& NPC::Data() const {
    if (!data) {
        throw QueloHospitalMobile::Exception::NPCException(GetSceneObject().Name() +
                                                           " has uninitialized Data propterty!");
    }
    return data;
}

NPC::Path* NPC::GeneralAnimations::Lobby::Enter() {
    return lobbyEnter.Get(
        [] { return AnimationContainer::Instance().Get("lobby_enter", "center"); });
}
NPC::Path* NPC::GeneralAnimations::Lobby::Leave() {
    return lobbyLeave.Get(
        [] { return AnimationContainer::Instance().Get("lobby_leave", "center"); });
}
NPC::Path* NPC::GeneralAnimations::Corridors::Left::Leave() {
    // The side key is the opposite of the corridor's name: Left asks for "right", and Right below
    // asks for "left".
    return leftLeave.Get([] { return AnimationContainer::Instance().Get("leave_0", "right"); });
}
NPC::Path* NPC::GeneralAnimations::Corridors::Left::Enter() {
    // Resolves the exit first and reverses it; while the exit is missing, the entry stays null and
    // is retried too.
    return leftEnter.Get([] { return ReversedOf(Left::Leave()); });
}
NPC::Path* NPC::GeneralAnimations::Corridors::Right::Leave() {
    return rightLeave.Get([] { return AnimationContainer::Instance().Get("leave_0", "left"); });
}
NPC::Path* NPC::GeneralAnimations::Corridors::Right::Enter() {
    return rightEnter.Get([] { return ReversedOf(Right::Leave()); });
}
NPC::Path* NPC::GeneralAnimations::WaitingQueue::Left() {
    return queueLeft.Get([] { return FirstForRoom("waitingqueue", "left"); });
}
NPC::Path* NPC::GeneralAnimations::WaitingQueue::Right() {
    return queueRight.Get([] { return FirstForRoom("waitingqueue", "right"); });
}
void NPC::GeneralAnimations::Reset() {
    ResetPaths();
}

// --- Driver -----------------------------------------------------------------------------------

NPC::AnimationCall::AnimationCall(Path& pathIn, int start, int end)
    : path(&pathIn), StartTransition(start), EndTransition(end) {
    // The end is exclusive. A call from 0 to 3 with times 0.5, NaN and 1.0 sums transitions 0, 1
    // and 2 to 1.5 seconds.
    for (int i = start; i < end; ++i) {
        Duration += WalkTime(pathIn, i);
    }
}

void NPC::AnimationPathDriver::Play(Path& path, int start, int end) {
    if (end == -1) {
        // Four points have three transitions, so the end becomes 3 and transitions 0 to 2 are
        // walked.
        end = static_cast<int>(path.Points().size()) - 1;
    }
    if (start == -1) {
        start = 0;
    }
    AnimationCall call(path, start, end);
    if (current) {
        // Progress covers the whole chain: with 2 seconds running and 3 more queued, one second of
        // walking gives 1/5.
        maxDuration += call.Duration;
        queue.push_back(call);
        return;
    }
    Begin(call, false);
}

void NPC::AnimationPathDriver::Begin(const AnimationCall& call, bool fromQueue) {
    Path& path = *call.path;
    if (call.EndTransition - call.StartTransition > 0) {
        current = call;
        currentTransitionIndex = call.StartTransition;
        timer = 0.0f;
        transitionDuration = WalkTime(path, currentTransitionIndex);
        position = path.Points()[static_cast<std::size_t>(call.StartTransition)]->Position();
        if (!fromQueue && queue.empty()) {
            duration = 0.0f;
            maxDuration = call.Duration;
        }
        // The call is already current here, so a handler sees a running driver at the start
        // position, and a Play from it is queued.
        if (Started) {
            Started(path);
        }
        Tick(0.0f);
        return;
    }
    // Nothing to walk: a path with one point gives start 0 and end 0, so the position jumps to
    // that point and start, a zero move and end are reported at once. With no points the position
    // stays as it was.
    if (!path.Points().empty()) {
        position =
            path.Points()[static_cast<std::size_t>(std::max(call.StartTransition, 0))]->Position();
    }
    if (Started) {
        Started(path);
    }
    if (Moved) {
        Moved(Engine::Vector3());
    }
    if (Ended) {
        Ended(path);
    }
}

void NPC::AnimationPathDriver::PlayNextFromQueue() {
    // The next call is played while still queued, so the chain's totals carry on.
    const AnimationCall next = queue.front();
    Begin(next, true);
    if (!queue.empty()) {
        queue.pop_front();
    }
}

void NPC::AnimationPathDriver::Tick(float deltaTime) {
    if (!current) {
        return;
    }
    timer += deltaTime;
    duration += deltaTime;
    Path& path = *current->path;
    if (timer >= transitionDuration) {
        // Time beyond the transition is dropped, and one tick enters at most one new transition.
        // After a 0.25 second frame on a 0.1 second transition, the next one starts at 0, not at
        // 0.15.
        timer = 0.0f;
        if (!path.HasTransition(currentTransitionIndex + 1) ||
            currentTransitionIndex + 1 >= current->EndTransition) {
            // Cleared before Ended fires, so a Play from that handler begins immediately instead
            // of being queued. The path reference stays usable because it refers to the path
            // itself, not to the call.
            current.reset();
            if (!queue.empty()) {
                PlayNextFromQueue();
            } else if (Ended) {
                Ended(path);
            }
            return;
        }
        ++currentTransitionIndex;
        transitionDuration = WalkTime(path, currentTransitionIndex);
    }
    // A transition without time counts as complete, which avoids dividing by zero and puts the
    // character at its end.
    const float t = transitionDuration > 0.0f ? timer / transitionDuration : 1.0f;
    const Engine::Vector3 previous = position;
    position = path.InterpolateTransition(currentTransitionIndex, t);
    if (Moved) {
        Moved(previous - position);
    }
}

void NPC::AnimationPathDriver::Interrupt(Path& path) {
    if (!current) {
        return;
    }
    if (current->path == &path) {
        current.reset();
        if (Interrupted) {
            Interrupted(path);
        }
        if (!queue.empty()) {
            const AnimationCall next = queue.front();
            // Removed before Begin, which restarts the progress totals only if no further call is
            // waiting.
            queue.pop_front();
            Begin(next, false);
        }
        return;
    }
    // The running walk goes on; just the waiting calls of this path are dropped, and Interrupted
    // does not fire for them.
    std::erase_if(queue, [&path](const AnimationCall& call) { return call.path == &path; });
}

void NPC::AnimationPathDriver::InterruptAll() {
    if (!current) {
        return;
    }
    Path& path = *current->path;
    current.reset();
    // Emptied before Interrupted fires, so a walk started by the handler is not wiped out.
    queue.clear();
    if (Interrupted) {
        Interrupted(path);
    }
}

}  // namespace NonPlayerCharacter
