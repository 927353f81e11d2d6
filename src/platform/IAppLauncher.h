#pragma once

#include <string_view>

namespace Platform {

/// Other applications installed on the device, found and started by their package id
/// ("com.example.chat").
class IAppLauncher {
public:
    virtual ~IAppLauncher() = default;

    /// Whether an application with that id is installed; an id that cannot name one is not.
    [[nodiscard]] virtual bool IsAppInstalled(std::string_view packageId) const = 0;
    /// Starts the application; false when it is not installed or could not be started.
    virtual bool LaunchApp(std::string_view packageId) = 0;

    /// Package ids are letters, digits, '.', '_' and '-', beginning with a letter or digit, at
    /// most 255 characters, without "..": they never reach a file name or a command line any
    /// other way.
    [[nodiscard]] static bool IsValidPackageId(std::string_view packageId);

    /// The launcher the game uses: the desktop form unless a test installed another.
    [[nodiscard]] static IAppLauncher& Current();
    /// Installs `launcher` (nullptr restores the desktop form). The caller keeps ownership.
    static void Use(IAppLauncher* launcher);
};

}  // namespace Platform
