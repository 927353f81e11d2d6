#include "platform/IGamesService.h"

#include "platform/DesktopGamesService.h"

namespace Platform {

namespace {
IGamesService* installed = nullptr;
}

IGamesService& IGamesService::Current() {
    static DesktopGamesService desktop;
    return installed != nullptr ? *installed : desktop;
}

void IGamesService::Use(IGamesService* service) {
    installed = service;
}

}  // namespace Platform
