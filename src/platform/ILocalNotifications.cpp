/*
 * Hands out the notification service: the one last passed to Use, or a desktop one while none is
 * installed.
 */
#include "platform/ILocalNotifications.h"

#include "engine/reset/ResetList.h"
#include "platform/DesktopLocalNotifications.h"

namespace Platform {

namespace {
ILocalNotifications* installed = nullptr;
const Engine::JoinReset uninstall([] { installed = nullptr; });
}  // namespace

ILocalNotifications& ILocalNotifications::Current() {
    static Engine::Single<DesktopLocalNotifications> desktop;
    return installed != nullptr ? *installed : desktop.Get();
}

void ILocalNotifications::Use(ILocalNotifications* service) {
    // Only the pointer is kept; the object must outlive its use.
    installed = service;
}

}  // namespace Platform
