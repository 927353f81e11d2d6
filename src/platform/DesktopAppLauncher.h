#pragma once

#include "platform/IAppLauncher.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace Platform {

/// The desktop's applications: a package id is installed when a desktop entry "<id>.desktop"
/// lies in one of the application folders, and launching starts that entry through the
/// desktop's launcher `gio launch` (started directly, no shell, the entry's path as its one
/// argument). Without the launcher the request is written to the log.
class DesktopAppLauncher final : public IAppLauncher {
public:
    /// The folders of the desktop: $XDG_DATA_HOME/applications (by default
    /// ~/.local/share/applications), then "applications" in each of $XDG_DATA_DIRS (by default
    /// /usr/local/share and /usr/share); `gio` from the PATH.
    DesktopAppLauncher();
    /// Looks in `folders`, in order, and starts entries with `launcher` (none: only logged).
    DesktopAppLauncher(std::vector<std::filesystem::path> folders,
                       std::optional<std::filesystem::path> launcher);

    [[nodiscard]] bool IsAppInstalled(std::string_view packageId) const override;
    bool LaunchApp(std::string_view packageId) override;

private:
    [[nodiscard]] std::optional<std::filesystem::path> FindEntry(std::string_view packageId) const;

    std::vector<std::filesystem::path> folders;
    std::optional<std::filesystem::path> launcher;
};

}  // namespace Platform
