/*
 * Holds process-wide facts and requests: the data folder, platform, language, reachability,
 * opening addresses and quitting. Most of the changeable part sits in one ApplicationState, which
 * Reset replaces with a default one. The events are separate statics that Reset leaves alone, so
 * their subscribers stay. The data path is worked out and its folder created on first read, so an
 * override should be set before that.
 */
#include "engine/io/Application.h"

#include "Version.h"

#include "engine/io/Files.h"
#include "engine/io/Programs.h"
#include "engine/io/Settings.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"

#include <unistd.h>

#include <cstdlib>

namespace Engine {

namespace fs = std::filesystem;

namespace {

struct ApplicationState {
    std::optional<fs::path> dataPath;
    bool dataPathReady = false;
    std::optional<NetworkReachability> reachability;
    bool quitRequested = false;
};

ApplicationState& State() {
    // Being local to the function, it is built on first call, so it also works during static
    // initialization.
    static ApplicationState state;
    return state;
}

const JoinReset joined([] { Application::Reset(); });

fs::path DefaultDataPath() {
    // A relative value is ignored, as the XDG base directory rules ask. With HOME at /home/user
    // and no XDG value, the result is /home/user/.local/share/quelo-hospital.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return fs::path(xdg) / "quelo-hospital";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return fs::path(home) / ".local" / "share" / "quelo-hospital";
    }
    return fs::current_path() / "quelo-hospital-data";
}

bool SafeUrl(std::string_view url) {
    for (const std::string_view scheme : {"https://", "http://", "mailto:"}) {
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) {
            for (const char c : url) {
                // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be
                // negative and count as control characters.
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    return false;
                }
            }
            return true;
        }
    }
    return false;
}

}  // namespace

const fs::path& Application::PersistentDataPath() {
    ApplicationState& s = State();
    if (!s.dataPath) {
        s.dataPath = DefaultDataPath();
    }
    if (!s.dataPathReady) {
        try {
            Files::CreateFolder(*s.dataPath);
        } catch (const std::exception& e) {
            Log::Error(std::string("The data folder cannot be created: ") + e.what());
        }
        // Set even after a failure, so the error is logged once and the path is still returned.
        // Callers can't take it as proof that the folder exists.
        s.dataPathReady = true;
    }
    return *s.dataPath;
}

void Application::SetPersistentDataPath(fs::path folder) {
    ApplicationState& s = State();
    // A relative folder is fixed against the current directory now, so a later change of directory
    // does not move it.
    s.dataPath = folder.is_absolute() ? std::move(folder) : fs::absolute(folder);
    // Makes the next read create the new folder.
    s.dataPathReady = false;
}

std::string Application::Version() {
    return Quelo::BuildInfo::kVersion;
}

RuntimePlatform Application::Platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

SystemLanguage Application::GetSystemLanguage() {
    // The order follows POSIX, where LC_ALL overrides the others. An empty value counts as unset,
    // and the first non-empty one decides.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value != nullptr && value[0] != '\0') {
            return SystemLanguageFromLocale(value);
        }
    }
    return SystemLanguage::Unknown;
}

NetworkReachability Application::InternetReachability() {
    const ApplicationState& s = State();
    // An override wins over the setting. The network itself is not probed.
    if (s.reachability) {
        return *s.reachability;
    }
    return Settings::GetBool("networkReachable", true)
               ? NetworkReachability::ReachableViaLocalAreaNetwork
               : NetworkReachability::NotReachable;
}

void Application::OverrideInternetReachability(std::optional<NetworkReachability> value) {
    State().reachability = value;
}

bool Application::OpenURL(std::string_view url) {
    if (!SafeUrl(url)) {
        Log::Warning("Not opening an address that is not http, https or mailto");
        return false;
    }
    const std::optional<fs::path> opener = Programs::FindInPath("xdg-open");
    if (!opener) {
        Log::Info("Open in a browser: " + std::string(url));
        // False also covers a missing opener, where the address is only logged.
        return false;
    }
    if (!Programs::StartDetached(*opener, {std::string(url)})) {
        Log::Error("Cannot start xdg-open");
        return false;
    }
    // True means the opener was started, not that a page was shown.
    return true;
}

void Application::Quit() {
    // Only raises a flag; the main loop has to poll QuitRequested.
    State().quitRequested = true;
}

bool Application::QuitRequested() {
    return State().quitRequested;
}

Event<bool>& Application::PauseChanged() {
    static Event<bool> event;
    return event;
}

Event<bool>& Application::FocusChanged() {
    static Event<bool> event;
    return event;
}

Event<>& Application::Quitting() {
    static Event<> event;
    return event;
}

void Application::Reset() {
    // Drops the path override and a pending quit as well, so the next read derives the folder from
    // the environment again.
    State() = ApplicationState{};
}

}  // namespace Engine
