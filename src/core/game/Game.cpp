/*
 * Implements the shared game state: the reset of the static events, the table of timed actions and
 * the functions that raise events. Events without handlers are skipped, and Save must also pass a
 * check on the running game.
 */
#include "core/game/Game.h"

#include "engine/reset/ResetList.h"

#include <chrono>
#include <initializer_list>
#include <utility>

namespace QueloHospitalMobile {

namespace {

// A game torn down leaves no handler on the game's events, no report hook and no start behind.
const Engine::JoinReset joined([] {
    Game::LoadedFrom.Clear();
    // Each event is listed by hand, so a new static event must be added here or its handlers
    // survive the reset.
    for (Game::GameDelegate* event :
         {&Game::Started, &Game::Pause, &Game::Initialized, &Game::Built, &Game::Checked,
          &Game::Decrypted, &Game::Requested, &Game::Loaded, &Game::Save, &Game::Resume,
          &Game::End}) {
        event->Clear();
    }
    for (Game::GameTickDelegate* event :
         {&Game::PreTick, &Game::Tick, &Game::AfterTick, &Game::TutorialPreTick,
          &Game::TutorialTick, &Game::TutorialAfterTick}) {
        event->Clear();
    }
    Game::ReportHardCurrencySpent = nullptr;
    Game::GameStarted = false;
});

}  // namespace

Game::~Game() {
    // Destroying a game that is no longer the current one leaves its successor in place.
    if (current == this) {
        current = nullptr;
    }
}

Game::GameProcessTable& Game::GameProcesses() {
    static GameProcessTable table;
    return table;
}

void Game::AddGameProcess(Engine::UtcTime time, std::function<void()> action) {
    // A multimap puts an equal key after those already present, which keeps actions of the same
    // moment in the order added.
    GameProcesses().emplace(time, std::move(action));
}

void Game::AddGameProcess(int durationSeconds, std::function<void()> action) {
    // At 12:00:00 a duration of 90 gives the key 12:01:30; zero or a negative number gives a
    // moment already reached.
    AddGameProcess(GlobalTime() + std::chrono::seconds(durationSeconds), std::move(action));
}

void Game::Fire(GameDelegate& ge) {
    if (ge.Empty()) {
        return;
    }
    // Compared by address, since Save has the same type as the other events.
    if (&ge == &Save && (current == nullptr || !current->IsSaveEnabled)) {
        return;
    }
    ge.Raise();
}

void Game::FireFrom(LoadDelegate& ge) {
    if (!ge.Empty()) {
        ge.Raise(std::string("States.Loading"));
    }
}

void Game::FireTick(GameTickDelegate& gte, float time) {
    if (!gte.Empty()) {
        gte.Raise(time);
    }
}

}  // namespace QueloHospitalMobile
