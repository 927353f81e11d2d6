#pragma once

#include "characters/NPC.h"
#include "engine/events/Event.h"

#include <string>
#include <typeindex>

namespace Engine {
class SkeletonAnimation;
}
namespace QueloHospitalMobile::Hospital {
class HospitalLevel;
}
namespace QueloHospitalMobile::Hospital::UI {
enum class PinTypes;
}

namespace NonPlayerCharacter {

class DoctorData;

/// The scene character of one hired doctor: it idles on the floors while it stands in the
/// lobby, walks to the room it is given and stands (or sits) there, and walks back. Its class-wide
/// events are heard below the scene too (the break room's queue).
class Doctor final : public NPC {
public:
    /// (process type) A doctor's recovery was collected; the argument is the recovery's type.
    using ProcessCallback = Engine::Event<std::type_index>;
    static inline ProcessCallback Recovered, Trained;

    /// Forgets the class-wide events' handlers (teardown).
    static void ResetClassState() {
        Recovered.Clear();
        Trained.Clear();
    }

    [[nodiscard]] bool IsFlipped() const override;
    void SetFlipped(bool value) override;
    [[nodiscard]] std::string PrefabPath() const override {
        return "Prefabs/IngameUI/Staff/canvas_DoctorUI";
    }
    [[nodiscard]] bool IsWalking() const { return isWalking; }
    [[nodiscard]] bool Idles() const { return idles; }
    /// The record is in the tower's break-room waiting queue.
    [[nodiscard]] bool IsWaiting() const;
    /// The first skeleton under the doctor.
    [[nodiscard]] Engine::SkeletonAnimation* Animation();
    [[nodiscard]] DoctorData& Record() const;

    void AttachToRoom(Room* room) override;
    /// A random idle walk on a floor.
    void Idle();
    /// The pose or activity for the room the doctor stands in.
    void CheckPerformance();
    /// Repairs the doctor's room and position.
    void DoubleCheckPosition();
    /// Makes the doctor's pin handler show a pin of that kind.
    void ForcePin(QueloHospitalMobile::Hospital::UI::PinTypes type);
    /// Puts the doctor back at its place in the break room's waiting queue (after a load).
    void AttachToWaitingQueue();
    /// Plays a named skeleton animation ("idle" for one the skeleton lacks).
    void PlaySkeletonAnimation(const std::string& name, bool loop);
    [[nodiscard]] std::string ToString() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnClick() override {}
    void Customize(NPCData& data) override;
    void InitializeStateMachine() override;
    Engine::Routine InvokeAfterLoad() override;
    [[nodiscard]] bool FitsToSpecificRoom(Room& room) override;
    void OnSnappedTo() override;
    void ListenTo(Process& process, bool listen) override;

private:
    void OnAnimationPathStarted(Path& path);
    void OnAnimationPathEnd(Path& path);
    void SetPinsActive(bool active);
    /// Queues the walk from the room left (none: from outside) into `enter`.
    void QueueRoute(const Room* leave, Path* leavePath, Room* enter, Path* enterPath);

    Engine::Ref<Engine::SkeletonAnimation> skeleton;
    Engine::Ref<QueloHospitalMobile::Hospital::HospitalLevel> currentCorridor;
    Path* currentPath = nullptr;
    bool idles = false;
    bool isWalking = false;
    bool waitingQueue = false;
};

}  // namespace NonPlayerCharacter
