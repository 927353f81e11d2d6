#pragma once

#include "characters/NPC.h"
#include "core/price/Price.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {
class SkeletonAnimation;
}
namespace QueloHospitalMobile::Processes {
class ICollectable;
}

namespace NonPlayerCharacter {

class DoctorData;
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

    /// What patients ask of the parts above them, set when those join the game; unset, each
    /// does without (no message shown, no money booster).
    struct Services {
        /// Shows the information dialog with the translation of a key.
        static inline std::function<void(const std::string&)> ShowMessage;
        static inline std::function<bool()> MoneyBoosterActive;
        /// One unit of the money booster is used up.
        static inline std::function<void()> UseMoneyBooster;
    };

    /// One credit of a collected treatment and the factor it is collected with.
    struct Payment {
        Price credit;
        float factor = 1.0f;
    };
    /// How a collected treatment's rewards are paid: soft currency raised by the treating
    /// doctor's skill value (and, with the money booster, by (1 + skill) x (1 + impact)), or
    /// without a doctor by the chief doctor's bonus; experience as it is.
    [[nodiscard]] static std::vector<Payment> RewardPayments(const std::vector<Price>& rewards,
                                                             std::optional<float> doctorSkill,
                                                             bool moneyBooster,
                                                             float moneyBoostImpact,
                                                             float chiefDoctorBonus);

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

    /// Starts the observation or treatment its room calls for (nothing in the lobby or a
    /// waiting room; a treatment only with a doctor who has stamina left, or in a special
    /// treatment room that does not rest).
    void InvokeProcesses();
    /// Makes (or finds) its process of kind T (a treatment or an observation), waits for its
    /// listeners and starts it; an existing process keeps its times and is announced again.
    template <class T>
    Engine::Routine InvokeProcess();
    /// Attaches the patient and its interface's listeners to its process of kind T; false
    /// while one of them is missing (asked again next frame).
    template <class T>
    bool TryToListenTo();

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
    void OnRecievedNeighbour(NPCData& other);
    void OnProcessStart(Process& process);
    void OnProcessEnd(Process& process);
    void OnProcessTimeReduced(Process& process, float seconds);
    void OnCollectableProcessCollected(QueloHospitalMobile::Processes::ICollectable& collected);
    /// Whether a new treatment may be made in its room now.
    [[nodiscard]] bool CanMakeTreatment() const;
    [[nodiscard]] DoctorData* TreatingDoctor() const;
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
    /// Processes that had ended already (before the save) when the patient began to follow
    /// them.
    std::vector<const Process*> endedBeforeListening;
    /// Processes whose end the patient heard (an end announced again is not counted again).
    std::vector<const Process*> endsHeard;
    std::map<const Process*, std::vector<Engine::Connection>> processConnections;
    Engine::Connection neighbourConnection;
};

}  // namespace NonPlayerCharacter
