#pragma once

#include "characters/NPC.h"
#include "engine/events/Event.h"

#include <string>
#include <typeindex>

namespace Engine {
class SkeletonAnimation;
}

namespace NonPlayerCharacter {

class PatientData;

/// The scene character of one patient: it walks its lobby path and sits, walks to the room it
/// is given, and walks out of the hospital when it leaves (angry when the lobby's timer runs out).
class Patient final : public NPC {
public:
    using ProcessCallback = Engine::Event<std::type_index>;
    /// (process type) A collected result was applied.
    static inline ProcessCallback ProcessEnded;
    /// A treatment ended before the record was cured; an observation ended.
    static inline NPCEvent Cured, Observed;

    /// The fixed suffix of the two body objects ("AdultSkeleton", "ChildSkeleton").
    static constexpr const char* kBodySuffix = "Skeleton";

    static void ResetClassState();

    [[nodiscard]] bool IsFlipped() const override;
    void SetFlipped(bool value) override;
    [[nodiscard]] std::string PrefabPath() const override {
        return "Prefabs/IngameUI/Patient/canvas_PatientUI";
    }
    /// The skeleton of the body for the record's age.
    [[nodiscard]] Engine::SkeletonAnimation* Animation();
    [[nodiscard]] PatientData& Record() const;
    [[nodiscard]] bool IsAngry() const { return isAngry; }

    void AttachToRoom(Room* room) override;
    /// Sends the patient out through the lobby exit calmly.
    void Transfer();
    /// Repairs the patient's room and position.
    void DoubleCheckPosition();
    /// Plays a named skeleton animation; a missing one falls back to "sit_idle" or "idle".
    void PlaySkeletonAnimation(std::string name, bool loop);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnClick() override;
    void Customize(NPCData& data) override;
    void InitializeStateMachine() override;
    Engine::Routine InvokeAfterLoad() override;
    [[nodiscard]] bool FitsToSpecificRoom(Room& room) override;
    void OnSnappedTo() override;
    void ListenTo(Process& process, bool listen) override;

private:
    void OnLobbyTimerExpired();
    void OnLeftHospital(NPC& npc);
    void OnAnimationPathStart(Path& path);
    void OnAnimationPathEnd(Path& path);
    void OnTransition(const std::string& key);
    void SetPinsActive(bool active);
    /// Leaves the current holder and joins `room`'s, queuing the walk (steps of `AttachToRoom`
    /// without its checks).
    void Enter(Room* room, bool fireAssignEnd);
    Engine::Routine InvokeLeave();

    Engine::Ref<Engine::SkeletonAnimation> skeleton;
    Engine::Ref<Room> entered;
    Path* currentPath = nullptr;
    bool isAngry = false;
};

}  // namespace NonPlayerCharacter
