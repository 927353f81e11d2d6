/*
 * Hands out the remote settings service, falling back to a desktop one while none is installed.
 */
#include "platform/IRemoteSettings.h"

#include "engine/reset/ResetList.h"
#include "platform/JsonFileRemoteSettings.h"

namespace Platform {

namespace {
IRemoteSettings* installed = nullptr;
const Engine::JoinReset uninstall([] { installed = nullptr; });
}  // namespace

IRemoteSettings& IRemoteSettings::Current() {
    static Engine::Single<JsonFileRemoteSettings> desktop;
    return installed != nullptr ? *installed : desktop.Get();
}

void IRemoteSettings::Use(IRemoteSettings* service) {
    // Takes effect at the next Current; references handed out earlier stay on the old service.
    installed = service;
}

}  // namespace Platform
