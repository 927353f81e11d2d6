#pragma once

#include "characters/data/NPCEnums.h"
#include "core/input/InputInterfaces.h"
#include "core/sound/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "foundation/StateMachine.h"
#include "hospital/processes/IProcessListener.h"
#include "hospital/processes/ProcessListenersHolder.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Orvane::Modules::Processes {
class Process;
}
namespace QueloHospitalMobile::Animation {
class AnimationPath;
class AnimationPoint;
}  // namespace QueloHospitalMobile::Animation
namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}
namespace QueloHospitalMobile::Hospital::UI {
class PinHandler;
}

namespace NonPlayerCharacter {

class NPCData;

/// What a character is doing; `Default` is "not started" and refuses every trigger.
enum class NPCStates {
    Default = 0,
    Walk = 1,
    Sit = 2,
    Stand = 3,
    Treatment = 4,
    Leaving = 5,
    Training = 6
};

/// A walking character of the tower (patients and doctors): its record, its walk along the
/// walking paths, its state machine, its interface object, the processes it follows, its fit
/// test for rooms and the class-wide events the rest of the game listens to.
///
/// The walking and the state are plain code here; everything that asks the tower (rooms, the
/// lobby, the roof) is defined with the scene characters in characters/scene.
class NPC : public Engine::Component,
            public virtual QueloHospitalMobile::Events::IClick,
            public QueloHospitalMobile::Processes::IProcessListener,
            public SoundManager::ISoundCharacter {
public:
    using NPCEvent = Engine::Event<NPC&>;
    using Path = QueloHospitalMobile::Animation::AnimationPath;
    using Point = QueloHospitalMobile::Animation::AnimationPoint;
    using Room = QueloHospitalMobile::Hospital::HospitalRoom;
    using Process = Orvane::Modules::Processes::Process;

    static inline NPCEvent Created, HasChanged, PathStarted, PathEnded, ActivityCollected, Attached,
        Removed, AssignStart, AssignEnd, LeaveRoom, ArrivedRoom, LeftHospital;

    /// One call of a path on the driver: the points from `StartTransition` to `EndTransition`.
    struct AnimationCall {
        AnimationCall(Path& path, int start, int end);
        Path* path;
        int StartTransition;
        int EndTransition;
        /// The transition times of every transition the call walks.
        float Duration = 0.0f;
    };

    /// Plays one path call at a time, queues further calls, advances with the frame time and
    /// reports start, movement, interruption and end. Positions are path coordinates.
    class AnimationPathDriver {
    public:
        std::function<void(Path&)> Started, Ended, Interrupted;
        /// The previous position minus the new one.
        std::function<void(Engine::Vector3)> Moved;

        /// -1 stands for the first point (start) and the last point (end).
        void Play(Path& path, int startTransition = -1, int endTransition = -1);
        void Tick(float deltaTime);
        void Interrupt(Path& path);
        void InterruptAll();
        [[nodiscard]] bool IsRunning() const { return current.has_value(); }
        [[nodiscard]] float NormalizedTime() const { return duration / maxDuration; }
        [[nodiscard]] const Engine::Vector3& Position() const { return position; }
        [[nodiscard]] const Path* CurrentPath() const { return current ? current->path : nullptr; }
        [[nodiscard]] std::size_t QueuedCount() const { return queue.size(); }

    private:
        void Begin(const AnimationCall& call, bool fromQueue);
        void PlayNextFromQueue();

        std::deque<AnimationCall> queue;
        std::optional<AnimationCall> current;
        int currentTransitionIndex = 0;
        float timer = 0.0f;
        float transitionDuration = 0.0f;
        float duration = 0.0f;
        float maxDuration = 0.0f;
        Engine::Vector3 position;
    };

    /// The named standard paths of the lobby, the corridors and the waiting queues, resolved on
    /// first use (a missing one is looked up again next time).
    struct GeneralAnimations {
        struct Lobby {
            static Path* Enter();
            static Path* Leave();
        };
        struct Corridors {
            struct Left {
                static Path* Leave();
                static Path* Enter();
            };
            struct Right {
                static Path* Leave();
                static Path* Enter();
            };
            /// The corridor exit or entry of a room's side.
            static Path* LeaveOf(bool leftRoom) {
                return leftRoom ? Left::Leave() : Right::Leave();
            }
            static Path* EnterOf(bool leftRoom) {
                return leftRoom ? Left::Enter() : Right::Enter();
            }
        };
        struct WaitingQueue {
            static Path* Left();
            static Path* Right();
        };
        /// Forgets what was resolved (the walking paths were read again).
        static void Reset();
    };

    ~NPC() override;

    /// Binds the record; see the character base's rules. Called once by the factory.
    void Initialize(std::shared_ptr<NPCData> npcData);
    /// The record; NPCException "<name> has uninitialized Data propterty!" before `Initialize`.
    [[nodiscard]] const std::shared_ptr<NPCData>& Data() const;
    [[nodiscard]] bool HasData() const { return data != nullptr; }

    /// The room of the holder the character is attached to, resolved once.
    [[nodiscard]] Room* CurrentRoom();
    /// Sets the cached room and fires `HasChanged`.
    void SetCurrentRoom(Room* room);
    /// Sends the character out of the hospital (once, only with a holder).
    void Leave();
    /// Whether the character may be assigned to that room (or the roof).
    [[nodiscard]] bool FitsTo(Room* room);
    /// Starts the after-load routine once.
    void AfterLoad();

    [[nodiscard]] bool IsLeaving() const { return isLeaving; }
    [[nodiscard]] bool HasArrivedRoom() const { return hasArrivedRoom; }
    void SetHasArrivedRoom(bool value) { hasArrivedRoom = value; }
    [[nodiscard]] bool InvokedAfterLoad() const { return invokedAfterLoad; }

    [[nodiscard]] bool Interactable() const override { return interactable; }
    void SetInteractable(bool value) override { interactable = value; }
    void OnClick(Engine::Vector3 /*position*/) override { OnClick(); }

    // Processes followed (IProcessListener).
    [[nodiscard]] bool IsAttachedTo(const Process& process) const override;
    void AttachTo(Process& process) override;
    void DetachFrom(Process& process) override;
    [[nodiscard]] const std::vector<Process*>& Processes() const { return processes; }
    /// Seconds until the next activity of the first attached process, or 0.
    [[nodiscard]] float RemainingActivityCooldown() const;

    [[nodiscard]] virtual bool IsFlipped() const = 0;
    virtual void SetFlipped(bool value) = 0;
    [[nodiscard]] virtual std::string PrefabPath() const = 0;

    /// The scene object's world position; setting it also stores it in the record.
    [[nodiscard]] Engine::Vector3 Position() const;
    void SetPosition(const Engine::Vector3& value);
    [[nodiscard]] Engine::Vector3 FollowOffset() const;
    void SetFollowOffset(const Engine::Vector3& value);
    [[nodiscard]] AnimationPathDriver& Driver();
    /// Walk progress in [0, 1]; 1 before any walk.
    [[nodiscard]] float NormalizedAnimationTime() const;
    [[nodiscard]] NPCStates State() const { return StateMachine.CurrentState; }

    /// Placement without walking: at the end of a path (fires `PathEnded`), at a point of the
    /// current room, or at a world position.
    void SnapTo(Path* path);
    void SnapTo(const Point* point);
    void SnapTo(const Engine::Vector3& position);
    /// Faces the counterpart's place in a treatment room.
    void CheckFlip();
    /// Walks into the current room again after the room moved.
    void RestartDriver();

    /// The interface component of type T for this character; the room's for the types the
    /// room carries. The interface is made again when the character has none (logged once per
    /// type when it has one without T).
    template <class T>
    T* GetPinHandler() {
        if (Engine::SceneObject* root = InterfaceRoot(std::type_index(typeid(T)), true)) {
            if (T* found = Find<T>(*root)) {
                return found;
            }
            ReportMissing(std::type_index(typeid(T)), typeid(T).name());
        }
        return nullptr;
    }
    /// The process listener of type T (a timer panel): the room's for the panels rooms carry,
    /// else the character's, made from its template by the interface's listener holder when
    /// there is none yet. None without an interface (logged once per type).
    template <class T>
    T* GetProcessListener() {
        Engine::SceneObject* root = InterfaceRoot(std::type_index(typeid(T)), true);
        auto* holder =
            root != nullptr ? ListenersHolder(*root, std::type_index(typeid(T))) : nullptr;
        if (holder != nullptr) {
            try {
                return &holder->template Get<T>();
            } catch (const std::exception&) {
                ReportMissing(std::type_index(typeid(T)), typeid(T).name());
            }
        }
        return nullptr;
    }
    /// The interface object (first child of the interface template's copy).
    [[nodiscard]] Engine::SceneObject* UserInterface() const { return userInterface.Get(); }
    /// Shows a thought bubble over the character: `Room` 0, `Training` 1, `Idle` 2, `Angry` 3.
    void CreateThoughtbubble(int type);
    /// How the bubbles are made (set by the world view; no bubble while unset).
    struct Thoughtbubbles {
        static inline std::function<void(NPC&, int type)> Create;
    };

    /// The pin handler of the room the character is attached to, or none.
    [[nodiscard]] QueloHospitalMobile::Hospital::UI::PinHandler* RoomPins();
    /// The names of the interface types looked up on the room instead of the character.
    [[nodiscard]] static bool SearchesInRoom(std::type_index type);
    /// Forgets the cached interface templates (teardown).
    static void ResetClassState();

    // The character's own sound: the manager starts it, the character keeps it and repeats its
    // footsteps while it walks.
    [[nodiscard]] bool SoundReplay() const override { return soundReplay; }
    void SetSoundReplay(bool value) override { soundReplay = value; }
    [[nodiscard]] Engine::AudioSource* CurrentSound() const override { return currentSound.Get(); }
    [[nodiscard]] bool IsChild() const override;
    [[nodiscard]] bool IsFemale() const override;
    void OnSoundInvoked(Engine::AudioSource* source, SoundManager::Sounds sound) override;
    /// Ends the footsteps and stops the sound playing now.
    void StopCurrentSound();

protected:
    NPC();

    void OnCreate() override;
    void OnDestroy() override;

    virtual void OnClick() = 0;
    virtual void Customize(NPCData& data) = 0;
    virtual void InitializeStateMachine() = 0;
    /// Moves the character into the room's holder (none: out of its holder) and walks there.
    virtual void AttachToRoom(Room* room) = 0;
    /// Restores the character's processes after a load (a routine on the frame loop).
    virtual Engine::Routine InvokeAfterLoad() = 0;
    [[nodiscard]] virtual bool FitsToSpecificRoom(Room& room) = 0;
    virtual void OnSnappedTo();
    virtual void ListenTo(Process& process, bool listen) = 0;

    void SetInvokedAfterLoad(bool value) { invokedAfterLoad = value; }
    void SetLeaving() { isLeaving = true; }
    /// Fires the class-wide events with this character.
    void Fire(NPCEvent& event) { event.Raise(*this); }

    /// Makes the interface object from the template at `PrefabPath`.
    void AddUserInterface();

    ::StateMachine<NPCStates, std::string> StateMachine;
    Engine::Ref<Room> currentRoom;

private:
    friend class NPCController;
    template <class T>
    static T* Find(Engine::SceneObject& root);
    [[nodiscard]] Engine::SceneObject* InterfaceRoot(std::type_index type, bool remake);
    void ReportMissing(std::type_index type, const char* name);
    /// The listener holder of an interface root: the character's interface has one; a room's
    /// canvas is given one on first use.
    [[nodiscard]] QueloHospitalMobile::Processes::ProcessListenersHolder* ListenersHolder(
        Engine::SceneObject& root, std::type_index type);
    void OnDriverMoved(Engine::Vector3 delta);
    void RepeatFootsteps(float deltaTime);
    void SubscribeDriverTicks(bool subscribe);

    std::shared_ptr<NPCData> data;
    Engine::Ref<Engine::SceneObject> userInterface;
    std::unique_ptr<AnimationPathDriver> driver;
    std::vector<Process*> processes;
    std::vector<std::type_index> reportedMissing;
    std::vector<Engine::Connection> tickConnections;
    /// `Initialize` went through; a character whose binding failed leaves its record alone.
    bool bound = false;
    bool interactable = false;
    bool isLeaving = false;
    bool hasArrivedRoom = false;
    bool invokedAfterLoad = false;
    bool isInvokingAfterLoad = false;
    Engine::Ref<Engine::AudioSource> currentSound;
    std::string repeatedSound;
    bool soundReplay = false;
    /// Seconds until the footsteps start again; below zero while nothing repeats.
    float replayIn = -1.0f;
};

}  // namespace NonPlayerCharacter

#include "engine/core/SceneObject.h"

template <class T>
T* NonPlayerCharacter::NPC::Find(Engine::SceneObject& root) {
    return root.GetComponentInChildren<T>(true);
}
