/*
 * Walks staff characters between the centre of a room and a randomly picked spot, pausing at both
 * ends. `Setup` builds the `Movement`, and from then on `WalkingStaff::Tick` advances it on
 * `AfterTick` and copies its offset, added to the room's position, to the character. `Movement`
 * reports back through its `Idle`, `Walk` and `TreatmentStart` callbacks, which the two subclasses
 * turn into skeleton animations. A segment announces its own end, and `OnEnded` then decides the
 * pause and the next direction.
 */
#include "characters/scene/Nurse.h"

#include "core/game/Game.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <stdexcept>

namespace NonPlayerCharacter {

namespace {

using Transition = WalkingStaff::Movement::Transition;
using P = WalkingStaff::Points;

/// The walks of a room kind, each from the centre to a spot.
std::vector<Transition> TransitionsOf(const std::string& room) {
    // The walks of one room share their centre point, so `Movement` can change segments there
    // without the character jumping.
    if (room == "observation") {
        return {{P::ObservationCenter, P::ObservationBed1, 1.5f},
                {P::ObservationCenter, P::ObservationBed2, 1.0f},
                {P::ObservationCenter, P::ObservationBed3, 1.5f}};
    }
    if (room == "investigation") {
        return {{P::InvestigationCenter, P::Investigation1, 0.9f},
                {P::InvestigationCenter, P::Investigation2, 0.75f},
                {P::InvestigationCenter, P::Investigation3, 1.5f}};
    }
    return {};
}

Engine::Vector3 Lerp(Engine::Vector3 a, Engine::Vector3 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// --- Movement ---------------------------------------------------------------------------------

void Transition::Start(bool backwards) {
    // A running segment ignores the call. Segments begin as ended, so the first start goes
    // through.
    if (!ended) {
        return;
    }
    timer = 0.0f;
    reversed = backwards;
    ended = false;
}

void Transition::Tick(float time) {
    if (ended) {
        return;
    }
    // The end is noticed one tick after the timer reaches the duration: with 1.0 s and ticks of
    // 0.4 s the timer runs 0.4, 0.8, 1.2, the clamp holds the place at the end, and the fourth
    // tick reports it.
    if (timer >= duration) {
        ended = true;
        timer = duration;
        if (Ended) {
            Ended(reversed);
        }
    } else {
        timer += time;
    }
    const float f = duration > 0.0f ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
    // After `Ended` this segment may have been started again; it keeps the place it reached.
    Interpolated = Lerp(start, end, reversed ? 1.0f - f : f);
}

WalkingStaff::Movement::Movement(const std::string& room) : transitions(TransitionsOf(room)) {
    if (transitions.empty()) {
        throw std::invalid_argument("Unable to find transitions for " + room + " (room)");
    }
    // The upper bound of `Range` is exclusive, so the index stays inside the list.
    current =
        static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(transitions.size())));
    Segment().Ended = [this](bool backwards) { OnEnded(backwards); };
    Segment().Start(false);
}

void WalkingStaff::Movement::Tick(float time) {
    // The pause is used up before the segment moves. Each callback fires once per phase, guarded
    // by flags that `OnEnded` clears; the first pause is the 2 seconds `waitingTimer` starts with.
    if (waitingTimer > 0.0f) {
        if (!triggeredIdle) {
            triggeredIdle = true;
            if (Idle) {
                Idle();
            }
        }
        waitingTimer -= time;
        return;
    }
    if (!triggeredWalk) {
        triggeredWalk = true;
        if (Walk) {
            Walk();
        }
    }
    Segment().Tick(time);
}

void WalkingStaff::Movement::OnEnded(bool backwards) {
    // The character rests 1.5 s at the spot and 0.75 s back at the centre. Only the return picks a
    // new segment; after the way out the same one is walked backwards.
    waitingTimer = backwards ? 0.75f : 1.5f;
    if (backwards) {
        Segment().Ended = nullptr;
        current = static_cast<std::size_t>(
            Engine::Random::Range(0, static_cast<int>(transitions.size())));
        Segment().Ended = [this](bool walkedBackwards) { OnEnded(walkedBackwards); };
    } else if (TreatmentStart) {
        // This runs before the `Idle` callback, which comes with the next tick, so `OnIdle` may
        // find the treatment already playing.
        TreatmentStart();
    }
    // The new segment is idle; the one just walked has ended in this very tick.
    Segment().Start(!backwards);
    triggeredWalk = false;
    triggeredIdle = false;
}

// --- The character ----------------------------------------------------------------------------

Engine::SkeletonAnimation* WalkingStaff::Skeleton() const {
    return skeleton.Get();
}

void WalkingStaff::OnCreate() {
    Listen(QueloHospitalMobile::Game::AfterTick, [this](float deltaTime) { Tick(deltaTime); });
    skeleton = Engine::Ref<Engine::SkeletonAnimation>(
        GetSceneObject().GetComponentInChildren<Engine::SkeletonAnimation>(true));
    if (skeleton) {
        skeleton->Initialize(false);  // with the template's skin
    }
}

void WalkingStaff::Setup(Engine::Transform* parent, const std::string& room) {
    movement = std::make_unique<Movement>(room);
    movement->Idle = [this] { OnIdle(); };
    movement->Walk = [this] { OnWalk(); };
    semanticalParent = Engine::Ref<Engine::Transform>(parent);
    if (parent != nullptr) {
        GetTransform().SetPosition(parent->Position() + movement->CurrentPosition());
    }
    Dress();
    // `TreatmentStart` stays empty in rooms without treatment, and `OnEnded` then skips it.
    treatmentEnabled = TreatmentEnabled(room);
    if (treatmentEnabled) {
        movement->TreatmentStart = [this] { OnTreatmentStart(); };
    }
}

void WalkingStaff::Tick(float deltaTime) {
    if (!movement) {
        return;
    }
    movement->Tick(deltaTime);
    const Engine::Transform* parent = semanticalParent.Get();
    if (parent == nullptr) {
        return;
    }
    const float before = GetTransform().Position().x;
    const Engine::Vector3 at = parent->Position() + movement->CurrentPosition();
    GetTransform().SetPosition(at);
    // Moving towards larger x flips the skeleton. An unchanged x, as during a pause, keeps the
    // last facing.
    if (at.x != before && skeleton) {
        skeleton->SetFlipX(at.x > before);
    }
}

void WalkingStaff::PlayOnce(const char* animation, std::function<void()> then) {
    Engine::SkeletonAnimation* body = skeleton.Get();
    // Without a skeleton or that animation `then` is dropped and does not run.
    if (body == nullptr || !body->HasAnimation(animation)) {
        return;
    }
    body->SetAnimation(0, animation, false);
    afterOnce = std::move(then);
    // One subscription for the character's life: a walk round the beds makes no new handler.
    if (!completion.Connected()) {
        completion =
            body->AnimationState().Completed.Add([this](const Engine::SkeletonTrackEntry&) {
                if (afterOnce) {
                    // The follow-up is moved out and cleared before it runs, so it may itself call
                    // `PlayOnce` without losing the new one. With none pending, a completion does
                    // nothing.
                    const std::function<void()> next = std::move(afterOnce);
                    afterOnce = nullptr;
                    next();
                }
            });
    }
}

namespace {
void Loop(Engine::SkeletonAnimation* body, const char* animation) {
    if (body != nullptr && body->HasAnimation(animation)) {
        body->SetAnimation(0, animation, true);
    }
}
bool Playing(Engine::SkeletonAnimation* body, const char* animation) {
    return body != nullptr && body->CurrentAnimationName() == animation;
}
}  // namespace

void Nurse::Dress() {
    if (Engine::SkeletonAnimation* body = Skeleton()) {
        // The skin name has to be set before the forced `Initialize`, which replaces the one made
        // in `OnCreate`.
        body->initialSkinName = "FemaleNurse_" + std::to_string(Engine::Random::Range(1, 7));
        body->Initialize(true);
    }
}

void Nurse::OnWalk() {
    Loop(Skeleton(), "walk");
}

void Nurse::OnIdle() {
    // A treatment begun on reaching the bed is left to finish; its follow-up switches to "idle".
    if (!Playing(Skeleton(), "treatment")) {
        Loop(Skeleton(), "idle");
    }
}

void Nurse::OnTreatmentStart() {
    PlayOnce("treatment", [this] { Loop(Skeleton(), "idle"); });
}

void HeadOfDepartment::OnWalk() {
    Loop(Skeleton(), "Walk");
}

void HeadOfDepartment::OnIdle() {
    if (!Playing(Skeleton(), "treatment")) {
        Loop(Skeleton(), "Idle");
    }
}

void HeadOfDepartment::OnTreatmentStart() {
    PlayOnce("Idle", [this] { Loop(Skeleton(), "Idle"); });
}

}  // namespace NonPlayerCharacter
