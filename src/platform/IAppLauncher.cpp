/*
 * Checks the form of package ids and picks the launcher in use, an installed one or else the
 * desktop form.
 */
#include "platform/IAppLauncher.h"

#include "engine/reset/ResetList.h"
#include "platform/DesktopAppLauncher.h"

namespace Platform {

namespace {
IAppLauncher* installed = nullptr;
const Engine::JoinReset uninstall([] { installed = nullptr; });
}  // namespace

bool IAppLauncher::IsValidPackageId(std::string_view packageId) {
    // Single dots pass, but "com..chat" is refused.
    if (packageId.empty() || packageId.size() > 255 || packageId.find("..") != packageId.npos) {
        return false;
    }
    // Plain ASCII ranges, because std::isalnum depends on the locale.
    const auto alphanumeric = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    // A leading dash or dot is refused, so an id cannot read as an option or a relative path.
    if (!alphanumeric(packageId.front())) {
        return false;
    }
    for (const char c : packageId) {
        if (!alphanumeric(c) && c != '.' && c != '_' && c != '-') {
            return false;
        }
    }
    return true;
}

IAppLauncher& IAppLauncher::Current() {
    static Engine::Single<DesktopAppLauncher> desktop;
    return installed != nullptr ? *installed : desktop.Get();
}

void IAppLauncher::Use(IAppLauncher* launcher) {
    installed = launcher;
}

}  // namespace Platform
