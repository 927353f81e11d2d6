/*
 * Finds an application's desktop entry by package id and hands it to an external launcher. The
 * folder list and the launcher are fixed at construction, while the entry is looked up anew for
 * every query and launch, so applications installed meanwhile are noticed if their folder is
 * listed.
 */
#include "platform/DesktopAppLauncher.h"

#include "engine/io/Programs.h"
#include "engine/log/Log.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace Platform {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> DesktopFolders() {
    std::vector<fs::path> folders;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Only absolute paths count; a relative XDG_DATA_HOME is passed over in favour of HOME.
    if (dataHome != nullptr && dataHome[0] == '/') {
        folders.push_back(fs::path(dataHome) / "applications");
    } else if (home != nullptr && home[0] == '/') {
        folders.push_back(fs::path(home) / ".local" / "share" / "applications");
    }
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    const std::string dirs =
        dataDirs != nullptr && dataDirs[0] != '\0' ? dataDirs : "/usr/local/share:/usr/share";
    std::size_t start = 0;
    // Empty and relative pieces are dropped: "/a::/b" gives /a/applications and /b/applications.
    // The <= lets a trailing colon end in one empty piece, which is skipped too.
    while (start <= dirs.size()) {
        const std::size_t colon = dirs.find(':', start);
        const std::string dir = dirs.substr(start, colon - start);
        if (!dir.empty() && dir.front() == '/') {
            folders.push_back(fs::path(dir) / "applications");
        }
        if (colon == std::string::npos) {
            break;
        }
        start = colon + 1;
    }
    return folders;
}

}  // namespace

DesktopAppLauncher::DesktopAppLauncher()
    : DesktopAppLauncher(DesktopFolders(), Engine::Programs::FindInPath("gio")) {}

DesktopAppLauncher::DesktopAppLauncher(std::vector<fs::path> applicationFolders,
                                       std::optional<fs::path> launcherProgram)
    : folders(std::move(applicationFolders)), launcher(std::move(launcherProgram)) {}

std::optional<fs::path> DesktopAppLauncher::FindEntry(std::string_view packageId) const {
    // The id becomes part of a file name, so it is checked first; a rejected one counts as not
    // installed.
    if (!IsValidPackageId(packageId)) {
        return std::nullopt;
    }
    const std::string name = std::string(packageId) + ".desktop";
    // The first match wins, so an entry in the user's folder hides one of the same name in the
    // system folders.
    for (const fs::path& folder : folders) {
        std::error_code ignored;
        fs::path entry = folder / name;
        // With the error code, a folder that cannot be read counts as having no entry instead of
        // throwing.
        if (fs::is_regular_file(entry, ignored)) {
            return entry;
        }
    }
    return std::nullopt;
}

bool DesktopAppLauncher::IsAppInstalled(std::string_view packageId) const {
    return FindEntry(packageId).has_value();
}

bool DesktopAppLauncher::LaunchApp(std::string_view packageId) {
    const std::optional<fs::path> entry = FindEntry(packageId);
    if (!entry) {
        Engine::Log::Warning("No installed application to launch: " +
                             std::string(IsValidPackageId(packageId) ? packageId : "(bad id)"));
        return false;
    }
    if (!launcher) {
        Engine::Log::Info("Launch the application " + entry->string());
        return false;
    }
    // A true result says that the launcher was started, not that the application opened.
    if (!Engine::Programs::StartDetached(*launcher, {"launch", entry->string()})) {
        Engine::Log::Error("Cannot start " + launcher->string());
        return false;
    }
    return true;
}

}  // namespace Platform
