#pragma once

#include "core/init/ProtectedDataContainer.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "tutorial/Configuration.h"
#include "tutorial/Tutorials.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class JoinReset;
}

namespace Tutorial {

/// One interaction report of the input gate: what happened and to which object (its scene
/// path; empty for a plain tap; a character's name and a process kind for a process).
struct ListenerEventArgs {
    Interactions Interaction = Interactions::None;
    std::string Path;
    /// "(<interaction>, <path>)".
    [[nodiscard]] std::string ToString() const;
};

/// When a scripted action runs: as its step becomes active, as it ends, or never.
enum class CallType { Activation = 0, Deactivation = 1, Fallback = 2 };

/// The tutorial runner: runs one script at a time, activates its steps one after another, feeds
/// them the input gate's reports, and keeps the list of played tutorials. While a script is
/// loaded the runner is active: the game then ticks the tutorial's ticks and refuses to save.
class Controller {
public:
    class ControllerException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    using TutorialEvent = Engine::Event<>;
    using TutorialStepEvent = Engine::Event<Step&>;

    /// What the runner asks of the scene: the gate, the guide, the scripted actions and the
    /// camera. The tutorial's scene part installs them; without them the runner runs on its own
    /// (a step is then performed at once, as without a guide).
    struct Scene {
        /// The scripted action of (configuration name, call type, step name).
        std::function<void(const std::string&, CallType, const std::string&)> invokeAction;
        /// The input gate unlocks the step's triggers.
        std::function<void(const Step&)> enableRequiredTriggers;
        /// Shows the overlay's guide (the tutorial starts).
        std::function<void()> showGuide;
        /// The guide's arrival event; raises TutorialException when there is no guide.
        std::function<Engine::Event<>&()> findGuide;
        /// The guide has arrived for the step: focuses what the step is about.
        std::function<void(Tutorials, const Step&)> guideArrived;
        /// The gate's reports.
        std::function<Engine::Connection(std::function<void(const ListenerEventArgs&)>)>
            listenToGate;
        /// Switches the gate's listening off when a tutorial ends.
        std::function<void()> stopGate;
    };

    static Controller& Instance();
    Controller();

    TutorialEvent Started, Ended;
    TutorialStepEvent StepActivated, StepRefreshed, StepDeactivated, GuideMoveIn, GuideMoveOut;

    static constexpr float delayTimeWWithGuide = 0.5f;
    static constexpr float delayTimeWWithoutGuide = 0.25f;

    /// A configuration is loaded (started or not).
    [[nodiscard]] bool IsActive() const { return config.has_value(); }
    /// The loaded tutorial has been started and not finished.
    [[nodiscard]] bool IsRunning() const { return config.has_value() && running; }
    /// The loaded tutorial; `Main` when none is loaded.
    [[nodiscard]] Tutorials Current() const;
    [[nodiscard]] bool IsInMainTutorial() const { return Current() == Tutorials::Main; }
    [[nodiscard]] const Configuration* Config() const { return config ? &*config : nullptr; }
    [[nodiscard]] Configuration* Config() { return config ? &*config : nullptr; }
    /// The active step, or none.
    [[nodiscard]] Step* CurrentStep() const { return current; }
    [[nodiscard]] bool IsLoaded() const { return isLoaded; }
    [[nodiscard]] bool IsSaved() const { return isSaved; }
    /// Reports are accepted for the active step.
    [[nodiscard]] bool MayPerformCheck() const { return mayPerformCheck; }
    [[nodiscard]] const std::vector<std::string>& PlayedTutorials() const { return played; }

    /// Loads a script without starting it (nothing for a played one or the one loaded).
    void LoadTutorial(std::string_view json);
    [[nodiscard]] bool HasPlayed(std::string_view name) const;
    [[nodiscard]] bool HasPlayed(Tutorials tutorial) const;
    /// Starts the loaded tutorial at its first step.
    void SetToStart();
    /// Jumps to the named step and activates it at once.
    void SetToStep(std::string_view identifier);
    /// Ends the active step; the next one becomes pending with the given delay.
    void SetToNextStep(bool respectDelayTimer, float delayTimer);
    /// Activates the last step at once.
    void SetToEnd();
    /// Hooks the runner to the gate and the step events for one tutorial.
    void InitializeEventListening();
    /// Reads the played list (once per run).
    void Load();
    /// Writes the played list when it changed.
    void Save();
    [[nodiscard]] static bool IsCriticalUserInteraction(Interactions interaction);
    /// The break-room tutorial's last step waits only for the side of the tired doctor's room:
    /// `doctorRoomIsLeft` none when no doctor needs a rest.
    void CleanUpRequierements(std::optional<bool> doctorRoomIsLeft);

    /// The handler of the game's tutorial tick.
    void Tick(float deltaTime);
    /// A report of the input gate.
    void OnInteraction(const ListenerEventArgs& args);
    /// The guide has arrived.
    void EnableStepPerform();

    void SetScene(Scene value) { scene = std::move(value); }
    [[nodiscard]] Scene& SceneHooks() { return scene; }

    /// Test hook: as if a tutorial were loaded and started (or ended), without a script.
    void SetActiveForTests(bool value, Tutorials tutorial = Tutorials::Main);
    void ResetForTests();

private:
    void OnStarted();
    void SetStep(Step* step);
    void OnStepDeactivated(Step& step);
    void OnStepRefreshed(Step& step);
    void OnStepEnabled(Step& step);
    void FinishTutorial(const Configuration& finished);
    void LookUpGuide();
    void SubscribeTick();
    void RunAction(CallType type, const Step& step);
    void CheckStartable();

    Scene scene;
    bool isLoaded = false;
    bool isSaved = false;
    float delayTimer = 0;
    bool respectDelayTimer = false;
    std::optional<Configuration> config;
    bool guideKnown = false;
    Step* current = nullptr;
    bool isStepActivitionEnabled = false;
    Step* waitingToBeActivated = nullptr;
    std::vector<std::string> played;
    bool mayPerformCheck = false;
    bool running = false;
    Engine::Connection startedConnection;
    Engine::Connection guideConnection;
    Engine::Connection tickConnection;
    std::vector<Engine::Connection> listening;
};

/// The text of one tutorial script, loaded at start-up from "Config/Tutorial/" followed by its
/// configuration name.
class TutorialRequest final : public QueloHospitalMobile::Container::ProtectedDataContainer {
public:
    explicit TutorialRequest(Tutorials tutorial);

    [[nodiscard]] const std::string& ResourcePath() const { return resourcePath; }
    /// Where the script lives while the game is made (not read by the game).
    [[nodiscard]] std::string OpenPath() const { return "design/Tutorial/" + Name() + ".json"; }

protected:
    void TryToInitialize() override {}
    void InitializeAfterDecrypt() override {}

private:
    std::string resourcePath;
};

/// The nine tutorial scripts, one request per tutorial in enum order.
class TutorialRequests {
public:
    static TutorialRequests& Instance();
    TutorialRequests();

    [[nodiscard]] const std::vector<std::unique_ptr<TutorialRequest>>& Requests() const {
        return requests;
    }
    /// The loaded text of the tutorial's script.
    [[nodiscard]] const std::string& GetTutorialConfig(Tutorials tutorial) const;
    /// The game has loaded: reads the played list and, while `Main` has not been played, loads
    /// its script without starting it.
    void OnLoaded();

    /// Whether the scripts are loaded at start-up. Off, no script is read and no tutorial ever
    /// starts: the game is played freely from its first frame (the test harness's free play).
    [[nodiscard]] bool LoadsScripts() const { return loadsScripts; }
    void SetLoadsScripts(bool value) { loadsScripts = value; }

private:
    std::vector<std::unique_ptr<TutorialRequest>> requests;
    bool loadsScripts = true;
};

/// Decides which tutorial starts and when, and keeps the break room out of the build lists until
/// its tutorial has run.
class TutorialChecker {
public:
    /// What the start rules read of the game; the tutorial's scene part fills it.
    struct World {
        std::function<int()> playerLevel;
        /// The ids of the room records whose unlock level is at most the player's level (one
        /// entry per record).
        std::function<std::vector<std::string>()> unlockedRooms;
        std::function<bool()> anyDialogOpen;
        std::function<bool()> anyDoctorNeedsRecovery;
        std::function<int()> books;
        /// A doctor stands idle in a treatment room that holds no patient.
        std::function<bool()> idleDoctorInTreatmentRoom;
        std::function<bool()> powerPinPatientAvailable;
    };

    TutorialChecker() = delete;
    /// Subscribes the doctor and dialog handlers once (the scene part does the subscribing).
    static void InitializeEventListening();
    [[nodiscard]] static bool IsListening() { return listening; }
    static void SetWorld(World value) { world = std::move(value); }
    /// Runs when the checker starts listening.
    static inline std::function<void()> Subscribe;
    /// Raised each time the start check runs with tutorials enabled.
    static inline Engine::Event<> Invoked;

    /// The start rule of one tutorial.
    [[nodiscard]] static bool CanPlayTutorial(Tutorials tutorial);
    /// Starts the first tutorial in enum order whose rule holds, unless the preference
    /// "TutorialsEnabled" is 0. A tutorial already running is not started again.
    static void InvokeTutorial();
    /// Whether the tutorials let the player build the room of that id: always with tutorials
    /// switched off (preference "TutorialsEnabled" 0); otherwise every room but "break" while the
    /// break-room tutorial has not been played and does not run.
    [[nodiscard]] static bool UnlockedByTutorial(std::string_view roomId);

private:
    static inline bool listening = false;
    static inline World world;
    /// Puts the class-wide state back when the game is torn down.
    static const Engine::JoinReset joinedResetList;
};

}  // namespace Tutorial
