/*
 * Decides which games service callers reach: Current gives the one last passed to Use, or a
 * desktop one while that pointer is null.
 */
#include "platform/IGamesService.h"

#include "engine/reset/ResetList.h"
#include "platform/DesktopGamesService.h"

namespace Platform {

namespace {
IGamesService* installed = nullptr;
const Engine::JoinReset uninstall([] { installed = nullptr; });
}  // namespace

IGamesService& IGamesService::Current() {
    static Engine::Single<DesktopGamesService> desktop;
    return installed != nullptr ? *installed : desktop.Get();
}

void IGamesService::Use(IGamesService* service) {
    installed = service;
}

}  // namespace Platform
