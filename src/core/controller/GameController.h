#pragma once

#include "core/init/FileRequestHandler.h"
#include "core/init/IDecryptable.h"
#include "core/init/LoadingController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/time/Clock.h"
#include "foundation/IInitializable.h"

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QueloHospitalMobile::Core {
class Player;
class TimeRequest;
}  // namespace QueloHospitalMobile::Core
namespace QueloHospitalMobile::Events {
class InputControl;
class RaycastHandler;
}  // namespace QueloHospitalMobile::Events
namespace QueloHospitalMobile::Hospital::UI {
class Pin;
}
namespace QueloHospitalMobile::Boosters {
enum class Boosts;
}
namespace Engine {
class Button;
}

namespace QueloHospitalMobile {

/// The hub of the scene "Game". Its creation wires the game together; its frame step drives the
/// start-up (request, load, decrypt, check, initialise, build) one state per frame; once running
/// its static tick events are the game's heartbeat.
class GameController final : public Engine::Component, public Core::IInitializable {
public:
    /// The numbers are the stored values.
    enum class States {
        Requesting = 0,
        Saving = 1,
        Loading = 2,
        Decrypting = 3,
        Checking = 4,
        Intializing = 5,
        Running = 6,
        Paused = 7,
        Starting = 8,
        Ending = 9,
        Building = 10,
    };
    enum class Modes { Balancing = 0, Develop = 1 };

    using GameDelegate = Engine::Event<>;
    using GameTickDelegate = Engine::Event<float>;
    using LoadDelegate = Engine::Event<const std::string&>;

    // The static events, in declaration order.
    static inline LoadDelegate LoadedFrom;
    static inline GameDelegate Started, Pause, Initialized, Built, Checked, Decrypted, Requested,
        Loaded, Save, Resume, End;
    static inline GameTickDelegate PreTick, Tick, AfterTick, TutorialPreTick, TutorialTick,
        TutorialAfterTick;

    GameController();
    ~GameController() override;

    /// The single controller, or none.
    [[nodiscard]] static GameController* Instance() { return instance; }

    /// Delivers a state or command event when it has handlers; a `Save` only while saving is
    /// enabled (otherwise the request is dropped, not queued).
    static void Fire(GameDelegate& ge);
    static void FireFrom(LoadDelegate& ge);
    static void FireTick(GameTickDelegate& gte, float time);

    // The initialisation contract of the controller itself.
    [[nodiscard]] bool IsInitialized() const override { return isInitialized; }
    [[nodiscard]] bool CanBeInitialized() const override { return canBeInitialized; }
    void EnableInitialisation() override { canBeInitialized = true; }
    void Initialize() override;

    // State.
    [[nodiscard]] States CurrentState() const { return currentState; }
    [[nodiscard]] States NextState() const { return nextState; }
    [[nodiscard]] bool IsBuilding() const { return currentState == States::Building; }
    [[nodiscard]] bool IsRunning() const { return currentState == States::Running; }
    [[nodiscard]] bool IsPaused() const { return currentState == States::Paused && GameStarted; }
    [[nodiscard]] Modes Mode() const { return mode; }
    void SetMode(Modes value) {
        mode = value;
        HasSelectedMode = true;
    }
    [[nodiscard]] Core::Player& Player() const { return *player; }
    [[nodiscard]] Events::RaycastHandler* RaycastHandler() const;
    [[nodiscard]] Core::TimeRequest* TimeRequest() const;
    /// The skip button "btn_Skip" of the time-skip dialog, or none without that dialog.
    [[nodiscard]] Engine::Button* timeSkip() const;
    [[nodiscard]] Events::InputControl& Control() const { return *control; }
    [[nodiscard]] FileRequestHandler& Requests() const { return *requests; }

    /// The player has pressed Play at least once in this run.
    static inline bool GameStarted = false;
    bool IsSaveEnabled = true;
    bool HasSelectedMode = false;

    // Services.
    /// The device's current time in UTC: the clock of every game timer.
    [[nodiscard]] static Engine::UtcTime GlobalTime() { return Engine::Clock::UtcNow(); }
    /// Pauses unless the tutorial is active, a rewarded video plays or a purchase runs. With
    /// `fromSystem` and a started game it also fires `Pause`.
    void PerformPause(bool fromSystem);
    void PerformResume();
    void PerformSave();
    /// The next frames fire `Save` (when `shallSave`) and `End`, then quit.
    void PerformEnd(bool shallSave);
    /// Runs `action` at the first tick at or after `time` (outside the tutorial). Several actions
    /// may share a moment; they run in the order added.
    static void AddGameProcess(Engine::UtcTime time, std::function<void()> action);
    static void AddGameProcess(int durationSeconds, std::function<void()> action);
    [[nodiscard]] static bool GameProcessesEmpty() { return GameProcesses().empty(); }
    /// Runs the due one-shot actions; each is removed before it runs, and one that fails is
    /// logged and not run again.
    void OnCheckGameProcesses(float deltaTime);
    /// Queues a pin for automatic collection, one per frame, unless it is queued already.
    void AddAutoCollectable(Hospital::UI::Pin& pin);
    [[nodiscard]] std::size_t AutoCollectableCount() const { return autoCollectables.size(); }
    /// One second after the last request, lets the advert handler run.
    void ShowAds();
    void AddBoost(Boosters::Boosts type);
    void SetIsVideoActive(bool value) { isVideoActive = value; }

    /// The application was paused or resumed by the system, lost or regained focus, or quits.
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool focused);
    void OnApplicationQuit();

    /// Forgets the one-shot actions and the started flag (a new run, or a test).
    static void ResetStaticState();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    using GameProcessTable = std::multimap<Engine::UtcTime, std::function<void()>>;
    static GameProcessTable& GameProcesses();

    void Wire();
    void WireTutorial();
    void RegisterModules();
    void Step();
    void Ticks();
    void LogFailureOnce(const std::exception& e);
    void InitializeFirstStart();
    Engine::Routine Building();
    Engine::Routine AutoCollectRoutine();
    Engine::Routine HandleAdHandler();
    void Subscribe(GameDelegate& event, std::function<void()> handler);
    void SubscribeTick(GameTickDelegate& event, std::function<void(float)> handler);

    static inline GameController* instance = nullptr;

    States nextState = States::Requesting;
    States currentState = States::Starting;
    Modes mode = Modes::Balancing;
    Core::LoadingController loader;
    bool canBeInitialized = false;
    bool isInitialized = false;
    std::vector<Core::IInitializable*> toInitialize;
    std::vector<IDecryptable*> toDecrypt;
    std::vector<Core::IInitializable*> toBuild;
    Engine::Ref<Events::RaycastHandler> raycastHandler;
    Engine::Ref<Core::TimeRequest> timeRequest;
    std::unique_ptr<Events::InputControl> control;
    std::unique_ptr<FileRequestHandler> requests;
    std::unique_ptr<Core::Player> player;
    bool isVideoActive = false;
    bool startedBuilding = false;
    bool isAutoCollecting = false;
    bool wired = false;
    bool endFired = false;  // `End` has been fired for the end asked for last
    std::vector<Engine::Ref<Hospital::UI::Pin>> autoCollectables;
    Engine::RoutineHandle adRoutine{};
    std::vector<Engine::Connection> connections;
    std::string lastStepFailure;  // the start-up failure logged last, so repeats stay quiet
};

}  // namespace QueloHospitalMobile
