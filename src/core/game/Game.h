#pragma once

#include "engine/events/Event.h"
#include "engine/time/Clock.h"

#include <functional>
#include <map>
#include <string>

namespace QueloHospitalMobile::Core {
class Player;
class Wallet;
}  // namespace QueloHospitalMobile::Core
namespace QueloHospitalMobile::Events {
class RaycastHandler;
}
namespace QueloHospitalMobile::Hospital::UI {
class Pin;
}
namespace QueloHospitalMobile::Boosters {
enum class Boosts;
}
namespace Engine {
class Button;
class Component;
}  // namespace Engine

namespace QueloHospitalMobile {

/// What the whole game shares, below every subsystem: the start-up states and modes, the static
/// events (the state changes and the frame's ticks) and the running game with its player. The
/// game controller is the one running game; it fires the events.
class Game {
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

    /// Delivers a state or command event when it has handlers; a `Save` only while a game runs
    /// with saving enabled (otherwise the request is dropped, not queued).
    static void Fire(GameDelegate& ge);
    static void FireFrom(LoadDelegate& ge);
    static void FireTick(GameTickDelegate& gte, float time);

    /// The device's current time in UTC: the clock of every game timer.
    [[nodiscard]] static Engine::UtcTime GlobalTime() { return Engine::Clock::UtcNow(); }

    /// The running game, or none.
    [[nodiscard]] static Game* Current() { return current; }

    /// Told of hard currency a price charged, with the action it paid for (the analytics, which
    /// set it); nothing is told while it is empty.
    static inline std::function<void(const std::string& action, float value)>
        ReportHardCurrencySpent;

    /// The player has pressed Play at least once in this run.
    static inline bool GameStarted = false;
    bool IsSaveEnabled = true;

    /// The player profile of the game.
    [[nodiscard]] virtual Core::Player& Player() const = 0;
    /// The balances prices charge and pay: the player profile's.
    [[nodiscard]] virtual Core::Wallet& Balances() const = 0;
    /// The component that runs the game's routines.
    [[nodiscard]] virtual Engine::Component& Runner() = 0;
    /// Chooses the mode and marks it as selected.
    virtual void SetMode(Modes value) = 0;

    // What the subsystems ask of the running game; the game controller says how it does each.
    [[nodiscard]] virtual Modes Mode() const = 0;
    [[nodiscard]] virtual Events::RaycastHandler* RaycastHandler() const = 0;
    [[nodiscard]] virtual Engine::Button* timeSkip() const = 0;
    virtual void PerformPause(bool fromSystem) = 0;
    virtual void PerformResume() = 0;
    virtual void PerformSave() = 0;
    virtual void PerformEnd(bool shallSave) = 0;
    virtual void AddAutoCollectable(Hospital::UI::Pin& pin) = 0;
    virtual void ShowAds() = 0;
    virtual void AddBoost(Boosters::Boosts type) = 0;
    virtual void SetIsVideoActive(bool value) = 0;

    /// Runs `action` at the first tick at or after `time` (outside the tutorial). Several actions
    /// may share a moment; they run in the order added. The actions are not saved.
    static void AddGameProcess(Engine::UtcTime time, std::function<void()> action);
    static void AddGameProcess(int durationSeconds, std::function<void()> action);
    [[nodiscard]] static bool GameProcessesEmpty() { return GameProcesses().empty(); }

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

protected:
    Game() = default;
    ~Game();

    /// Makes `game` the running game (none with null).
    static void SetCurrent(Game* game) { current = game; }

    /// The one-shot actions by their moment.
    using GameProcessTable = std::multimap<Engine::UtcTime, std::function<void()>>;
    static GameProcessTable& GameProcesses();

private:
    static inline Game* current = nullptr;
};

}  // namespace QueloHospitalMobile
