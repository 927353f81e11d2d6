#pragma once

#include "characters/NPC.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {
class SkeletonAnimation;
}
namespace QueloHospitalMobile::Hospital {
class HospitalLevel;
}
namespace QueloHospitalMobile::Hospital::UI {
enum class PinTypes;
}
namespace QueloHospitalMobile::Processes {
class ICollectable;
}
namespace Engine {
struct SkeletonEvent;
struct SkeletonTrackEntry;
}  // namespace Engine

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
    /// Takes the doctor out of its holder and walks it from the room it left (none: it is placed
    /// at once) into the break room's waiting queue; one already queued is put at its place.
    void AttachToWaitingQueue(const Room* leave = nullptr, Path* leavePath = nullptr);
    /// Walks a doctor from its queue place (or where it stands) into a break room with a free
    /// place and asks for its rest.
    void EnterBreakRoom();
    /// Walks a queued doctor to its current queue point.
    void MoveToNextPosition();
    /// Makes (or finds) its rest or training, waits for its listeners and starts it.
    template <class T>
    Engine::Routine InvokeProcess();

    /// The golf of a training on the roof: a swing, the ball's flight, half a second, again.
    class GolfingController {
    public:
        explicit GolfingController(Engine::SkeletonAnimation* ball) : golfball(ball) {}
        /// The pause after a flight is over: the doctor swings again.
        Engine::Event<> Waited;
        static constexpr const char* animations[] = {"golf", "golf2", "golf3", "golf4"};
        /// A swing reached the ball: its flight starts unless one is running.
        void Hit();
        /// Advances a running flight; the ball goes back when its animation has run out.
        void TickWaitTimer(float deltaTime);
        [[nodiscard]] bool IsWaiting() const { return isWaiting; }

    private:
        /// A random flight of the ball; its length in seconds.
        float StartGolfBallAnimation();
        Engine::SkeletonAnimation* golfball = nullptr;
        float waitTimer = 0.0f;
        bool resetGolfballPosition = false;
        bool isWaiting = false;
    };
    [[nodiscard]] GolfingController& Golfing();
    /// Plays a named skeleton animation ("idle" for one the skeleton lacks).
    void PlaySkeletonAnimation(const std::string& name, bool loop);
    [[nodiscard]] std::string ToString() const;
    /// Follows its own process of kind T, or for a treatment the treatment of the first patient
    /// in its room; false while it has not arrived in a room with a record (asked again next
    /// frame).
    template <class T>
    bool TryToListenTo();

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
    void OnProcessStarted(Process& process);
    void OnProcessEnd(Process& process);
    void OnRecoveryInvoked(DoctorData& record);
    void OnTrainingInvoked(DoctorData& record);
    void OnBreakRoomCanBeEntered(NPCData& record);
    void OnAnimationEvent(const Engine::SkeletonTrackEntry& entry, const Engine::SkeletonEvent& e);
    void PlayGolf();
    void StopGolf();
    void SetGolfBallActive(bool active);
    void StartHobby();
    /// Keeps a path made at run time for as long as the walk may use it.
    Path& Keep(std::shared_ptr<Path> path);
    void OnCollectableProcessCollected(QueloHospitalMobile::Processes::ICollectable& collected);

    Engine::Ref<Engine::SkeletonAnimation> skeleton;
    Engine::Ref<QueloHospitalMobile::Hospital::HospitalLevel> currentCorridor;
    Path* currentPath = nullptr;
    bool idles = false;
    bool isWalking = false;
    bool waitingQueue = false;
    std::map<const Process*, std::vector<Engine::Connection>> processConnections;
    std::vector<Engine::Connection> restConnections;
    std::vector<Engine::Connection> golfConnections;
    std::unique_ptr<GolfingController> golfing;
    std::vector<std::shared_ptr<Path>> madePaths;
};

}  // namespace NonPlayerCharacter
