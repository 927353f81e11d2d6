#pragma once

#include "core/game/Game.h"
#include "core/game/GameWiring.h"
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

namespace QueloHospitalMobile {

/// The hub of the scene "Game". Its creation runs the start-up list, through which every subsystem
/// hands the game its handlers (core/controller/StartUpList.cpp); its frame step drives the
/// start-up (request, load, decrypt, check, initialise, build) one state per frame; once running
/// its static tick events are the game's heartbeat.
class GameController final : public Engine::Component, public Core::IInitializable, public Game {
public:
    // The states, modes, events and `Fire` come from `Game`, under the same names here.

    GameController();
    ~GameController() override;

    /// The single controller, or none.
    [[nodiscard]] static GameController* Instance() { return instance; }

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
    [[nodiscard]] Modes Mode() const override { return mode; }
    void SetMode(Modes value) override {
        mode = value;
        HasSelectedMode = true;
    }
    [[nodiscard]] Core::Player& Player() const override { return *player; }
    [[nodiscard]] Core::Wallet& Balances() const override;
    [[nodiscard]] Engine::Component& Runner() override { return *this; }
    [[nodiscard]] Events::RaycastHandler* RaycastHandler() const override;
    [[nodiscard]] Core::TimeRequest* TimeRequest() const;
    /// The skip button "btn_Skip" of the time-skip dialog, or none without that dialog.
    [[nodiscard]] Engine::Button* timeSkip() const override;
    [[nodiscard]] Events::InputControl& Control() const { return *control; }
    [[nodiscard]] FileRequestHandler& Requests() const { return *requests; }

    bool HasSelectedMode = false;

    // Services.
    /// Pauses unless the tutorial is active, a rewarded video plays or a purchase runs. With
    /// `fromSystem` and a started game it also fires `Pause`.
    void PerformPause(bool fromSystem) override;
    void PerformResume() override;
    void PerformSave() override;
    /// The next frames fire `Save` (when `shallSave`) and `End`, then quit.
    void PerformEnd(bool shallSave) override;
    // `AddGameProcess` and `GameProcessesEmpty` come from `Game`.
    /// Runs the due one-shot actions; each is removed before it runs, and one that fails is
    /// logged and not run again.
    void OnCheckGameProcesses(float deltaTime);
    /// Queues a pin for automatic collection, one per frame, unless it is queued already.
    void AddAutoCollectable(Hospital::UI::Pin& pin) override;
    [[nodiscard]] std::size_t AutoCollectableCount() const { return autoCollectables.size(); }
    /// One second after the last request, lets the advert handler run.
    void ShowAds() override;
    void AddBoost(Boosters::Boosts type) override;
    void SetIsVideoActive(bool value) override { isVideoActive = value; }

    /// The application was paused or resumed by the system, lost or regained focus, or quits.
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool focused);
    void OnApplicationQuit();

    // The controller's own entries of the start-up list (core/controller/StartUpList.cpp).
    /// The mouse or touch control checked before the other handlers of both pre-ticks.
    static void WireInputControl(GameWiring& wiring);
    /// The player profile and the save store: saved on `Save`, loaded on `LoadedFrom`/`Loaded`.
    static void WireSaving(GameWiring& wiring);
    /// The one-shot actions, the raycast handler and the camera, last in each tick.
    static void WireFrame(GameWiring& wiring);

    /// Forgets the one-shot actions and the started flag (a new run, or a test).
    static void ResetStaticState();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Wire();
    /// The wired initialisation list (empty before the wiring).
    [[nodiscard]] const std::vector<Core::IInitializable*>& InitialisationList() const;
    void Step();
    void Ticks();
    void LogFailureOnce(const std::exception& e);
    void InitializeFirstStart();
    Engine::Routine Building();
    Engine::Routine AutoCollectRoutine();
    Engine::Routine HandleAdHandler();

    static inline GameController* instance = nullptr;

    States nextState = States::Requesting;
    States currentState = States::Starting;
    Modes mode = Modes::Balancing;
    Core::LoadingController loader;
    bool canBeInitialized = false;
    bool isInitialized = false;
    std::vector<IDecryptable*> toDecrypt;
    Engine::Ref<Events::RaycastHandler> raycastHandler;
    Engine::Ref<Core::TimeRequest> timeRequest;
    std::unique_ptr<Events::InputControl> control;
    std::unique_ptr<FileRequestHandler> requests;
    std::unique_ptr<Core::Player> player;
    std::unique_ptr<GameWiring> wiring;  // what the subsystems handed the game at its creation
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
