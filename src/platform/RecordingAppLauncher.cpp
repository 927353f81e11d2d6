/*
 * Looks packages up in the public `installed` set; LaunchApp returns the same answer as
 * IsAppInstalled.
 */
#include "platform/RecordingAppLauncher.h"

namespace Platform {

bool RecordingAppLauncher::IsAppInstalled(std::string_view packageId) const {
    return installed.contains(packageId);
}

bool RecordingAppLauncher::LaunchApp(std::string_view packageId) {
    launched.emplace_back(packageId);
    return IsAppInstalled(packageId);
}

}  // namespace Platform
