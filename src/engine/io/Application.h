#pragma once

#include "engine/events/Event.h"
#include "engine/io/SystemLanguage.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The kinds of device the game can run on; this build reports the one it was built for.
enum class RuntimePlatform { LinuxPlayer = 0, WindowsPlayer = 1, Android = 2, IPhonePlayer = 3 };

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

/// What the game knows about the running program and device, and its lifecycle notifications.
/// Main thread only.
class Application {
public:
    /// The folder for player data: the --data-dir folder when set, otherwise
    /// $XDG_DATA_HOME/quelo-hospital (by default ~/.local/share/quelo-hospital). Created on first
    /// use.
    [[nodiscard]] static const std::filesystem::path& PersistentDataPath();
    /// Points the data folder elsewhere (the --data-dir flag; tests use a temporary folder).
    static void SetPersistentDataPath(std::filesystem::path folder);

    /// The three-part version of this build ("0.1.0").
    [[nodiscard]] static std::string Version();
    [[nodiscard]] static RuntimePlatform Platform();
    /// From the locale: LC_ALL, then LC_MESSAGES, then LANG.
    [[nodiscard]] static SystemLanguage GetSystemLanguage();
    /// From the boolean setting "networkReachable" (default true), unless a test overrode it.
    [[nodiscard]] static NetworkReachability InternetReachability();
    static void OverrideInternetReachability(std::optional<NetworkReachability> value);

    /// Opens a web address in the desktop's browser through xdg-open, which is started directly
    /// (no shell) with the address as its one argument. Only http, https and mailto addresses are
    /// opened. Without xdg-open the address is logged. False when nothing was started.
    static bool OpenURL(std::string_view url);

    /// Asks the frame loop to stop after the current frame.
    static void Quit();
    [[nodiscard]] static bool QuitRequested();

    /// Raised by the frame loop (and by tests): true when the program is paused by the system,
    /// false when it comes back.
    [[nodiscard]] static Event<bool>& PauseChanged();
    /// True when the window gains focus, false when it loses it.
    [[nodiscard]] static Event<bool>& FocusChanged();
    /// Just before the program ends.
    [[nodiscard]] static Event<>& Quitting();

    /// Back to the start state: default data folder, no quit request, no overrides (tests).
    static void Reset();
};

}  // namespace Engine
