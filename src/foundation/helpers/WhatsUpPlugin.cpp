/*
 * Forwards to the current platform launcher; LaunchApp discards the launcher's result, so callers
 * learn nothing of the outcome.
 */
#include "foundation/helpers/WhatsUpPlugin.h"

#include "platform/IAppLauncher.h"

bool WhatsUpPlugin::IsAppInstalled(std::string_view packageId) const {
    return Platform::IAppLauncher::Current().IsAppInstalled(packageId);
}

void WhatsUpPlugin::LaunchApp(std::string_view packageId) {
    (void)Platform::IAppLauncher::Current().LaunchApp(packageId);
}
