/*
 * Runs the queued resource reads a few per tick. Parts of the interface call Declare first; the
 * first Step turns all declarations into one list of reads, and later steps work through it until
 * it is empty.
 */
#include "core/resources/ResourcePreload.h"

#include "core/game/Game.h"
#include "core/game/GameWiring.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"

#include <exception>
#include <string>
#include <utility>

ResourcePreload& ResourcePreload::Instance() {
    static Engine::Single<ResourcePreload> unique;
    return unique.Get();
}

void ResourcePreload::Declare(Declaration declaration) {
    declarations.push_back(std::move(declaration));
}

void ResourcePreload::Step(std::size_t count) {
    // Happens once, so a declaration added after the first step is never asked.
    if (!asked) {
        asked = true;
        for (const Declaration& declare : declarations) {
            declare(reads);
        }
    }
    // With the default count of 8, a list of 20 reads takes three steps: 8, 8 and 4.
    for (std::size_t ran = 0; ran < count && next < reads.size(); ++ran) {
        // Taken first: a read that fails is not tried again.
        Read read = std::move(reads[next++]);
        try {
            read();
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("A resource to show later cannot be read: ") +
                                 e.what());
        }
    }
    // The list and the cursor are reset together: Pending() subtracts them as unsigned numbers,
    // and an empty list with a cursor of 20 would wrap to a huge count.
    if (next == reads.size() && next > 0) {
        // Nothing to keep once all ran.
        reads = {};
        next = 0;
    }
}

namespace QueloHospitalMobile {

void RegisterResourcePreload(GameWiring& wiring) {
    // The list holds pointers so that the game's own delegates are subscribed to, not copies of
    // them.
    for (Game::GameTickDelegate* tick : {&Game::Tick, &Game::TutorialTick}) {
        wiring.SubscribeTick(*tick, [](float) { ResourcePreload::Instance().Step(); });
    }
}

}  // namespace QueloHospitalMobile
