/*
 * Ties the tutorial runner to the game: saving stays off from the runner's Started event to its
 * Ended event, and the script texts are requested at start-up for the handler of the Loaded event
 * to use.
 */
#include "tutorial/TutorialWiring.h"

#include "core/game/GameWiring.h"
#include "engine/io/Prefs.h"
#include "tutorial/Controller.h"

namespace QueloHospitalMobile {

void RegisterTutorial(GameWiring& wiring) {
    wiring.SetTutorialCheck([] { return Tutorial::Controller::Instance().IsActive(); });

    wiring.AtStart([&wiring] {
        // An unset preference reads as 0, so without a stored nonzero value no listener is added
        // and no script requested.
        if (Engine::Prefs::GetInt("TutorialsEnabled", 0) == 0) {
            return;
        }
        auto& tutorial = Tutorial::Controller::Instance();
        // No saving while a tutorial runs; its end saves.
        wiring.Keep(tutorial.Started.Add([] {
            if (auto* game = Game::Current()) {
                game->IsSaveEnabled = false;
            }
            // The input gate starts listening with the runner.
            Tutorial::Controller::Instance().InitializeEventListening();
        }));
        wiring.Keep(tutorial.Ended.Add([] {
            if (auto* game = Game::Current()) {
                // Must come before the save fired below, which would otherwise meet the flag still
                // switched off.
                game->IsSaveEnabled = true;
            }
            Game::Fire(Game::Save);
        }));
        wiring.Subscribe(Game::Loaded, [] { Tutorial::TutorialRequests::Instance().OnLoaded(); });
        auto& scripts = Tutorial::TutorialRequests::Instance();
        if (scripts.LoadsScripts()) {
            for (const auto& request : scripts.Requests()) {
                wiring.Request(*request, request->ResourcePath());
            }
        }
    });
}

}  // namespace QueloHospitalMobile
