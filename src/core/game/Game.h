#pragma once

#include "engine/events/Event.h"
#include "engine/time/Clock.h"

#include <functional>
#include <string>

namespace QueloHospitalMobile::Core {
class Player;
class Wallet;
}  // namespace QueloHospitalMobile::Core
namespace Engine {
class Component;
}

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

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

protected:
    Game() = default;
    ~Game();

    /// Makes `game` the running game (none with null).
    static void SetCurrent(Game* game) { current = game; }

private:
    static inline Game* current = nullptr;
};

}  // namespace QueloHospitalMobile
