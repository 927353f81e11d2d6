#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class SkeletonAnimation;
class Transform;
}  // namespace Engine

namespace NonPlayerCharacter {

/// What the nurse and the head of department share: an endless walk between a centre point of
/// their room and one of three spots, pausing in between, with a short treatment at the spot.
/// They have no record, are not saved and cannot be tapped; they stand still while a tutorial
/// runs (they move on `AfterTick` only).
class WalkingStaff : public Engine::Component {
public:
    /// The walking state of one character: a wait, then a walk out along a segment of the room,
    /// a wait at the spot, the walk back, a wait at the centre and so on.
    class Movement {
    public:
        /// One walk segment between two offsets from the room's position.
        class Transition {
        public:
            Transition(Engine::Vector3 start, Engine::Vector3 end, float duration)
                : start(start), end(end), duration(duration), Interpolated(start) {}
            /// (walked backwards) The segment was walked to its end.
            std::function<void(bool)> Ended;
            /// Restarts an idle segment in that direction.
            void Start(bool backwards);
            void Tick(float time);
            [[nodiscard]] bool IsEnded() const { return ended; }

            Engine::Vector3 start, end;
            float duration;
            Engine::Vector3 Interpolated;

        private:
            bool ended = true;
            bool reversed = false;
            float timer = 0.0f;
        };

        /// The segments of a room kind; std::invalid_argument "Unable to find transitions for "
        /// and the room id for a kind without any.
        explicit Movement(const std::string& room);
        std::function<void()> Walk, Idle, TreatmentStart;
        void Tick(float time);
        [[nodiscard]] Engine::Vector3 CurrentPosition() const { return Current().Interpolated; }
        [[nodiscard]] bool isWaiting() const { return waitingTimer > 0.0f; }
        [[nodiscard]] const Transition& Current() const { return transitions[current]; }
        [[nodiscard]] std::size_t CurrentIndex() const { return current; }

    private:
        void OnEnded(bool backwards);
        [[nodiscard]] Transition& Segment() { return transitions[current]; }

        bool triggeredWalk = false;
        bool triggeredIdle = false;
        float waitingTimer = 2.0f;
        std::vector<Transition> transitions;
        std::size_t current = 0;
    };

    /// The named offsets of the walks, from the room's world position.
    struct Points {
        static constexpr Engine::Vector3 ObservationCenter{0.0f, 0.0f, 2.35f};
        static constexpr Engine::Vector3 ObservationBed1{3.98f, 0.0f, 0.14f};
        static constexpr Engine::Vector3 ObservationBed2{-1.42f, 0.0f, 0.14f};
        static constexpr Engine::Vector3 ObservationBed3{-3.35f, 0.0f, 0.14f};
        static constexpr Engine::Vector3 InvestigationCenter{-1.48f, 0.0f, 2.34f};
        static constexpr Engine::Vector3 Investigation1{-0.71f, 0.0f, 2.77f};
        static constexpr Engine::Vector3 Investigation2{5.26f, 0.0f, -0.09f};
        static constexpr Engine::Vector3 Investigation3{-5.12f, 0.0f, -1.19f};
    };

    /// Starts the character in the room (its transform and its room id).
    void Setup(Engine::Transform* semanticalParent, const std::string& room);
    void Tick(float deltaTime);
    [[nodiscard]] const Movement* GetMovement() const { return movement.get(); }
    [[nodiscard]] Engine::SkeletonAnimation* Skeleton() const;

protected:
    void OnCreate() override;
    virtual void OnWalk() = 0;
    virtual void OnIdle() = 0;
    virtual void OnTreatmentStart() = 0;
    /// Whether the character reacts to reaching a spot in that room.
    [[nodiscard]] virtual bool TreatmentEnabled(const std::string& room) const = 0;
    /// Called by `Setup` before the character moves: the nurse picks her skin here.
    virtual void Dress() {}
    /// Plays once, then calls `then` when it completes.
    void PlayOnce(const char* animation, std::function<void()> then);

private:
    std::unique_ptr<Movement> movement;
    Engine::Ref<Engine::Transform> semanticalParent;
    Engine::Ref<Engine::SkeletonAnimation> skeleton;
    Engine::Connection completion;
    /// What follows the animation played once, until it completes.
    std::function<void()> afterOnce;
    bool treatmentEnabled = false;
};

/// The nurse of an observation room: "walk", "idle" and a "treatment" at each bed.
class Nurse final : public WalkingStaff {
protected:
    void OnWalk() override;
    void OnIdle() override;
    void OnTreatmentStart() override;
    [[nodiscard]] bool TreatmentEnabled(const std::string& room) const override {
        return room == "observation";
    }
    /// "FemaleNurse_" followed by 1 to 6.
    void Dress() override;
};

/// The head of the special treatment room: "Walk" and "Idle", and one "Idle" at each spot.
class HeadOfDepartment final : public WalkingStaff {
protected:
    void OnWalk() override;
    void OnIdle() override;
    void OnTreatmentStart() override;
    [[nodiscard]] bool TreatmentEnabled(const std::string& /*room*/) const override { return true; }
};

}  // namespace NonPlayerCharacter
