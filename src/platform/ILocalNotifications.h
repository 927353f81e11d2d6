#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

/// One notification for the device to show later.
struct LocalNotification {
    std::uint32_t id = 0;
    /// From now until it is shown.
    std::chrono::milliseconds delay{0};
    std::string title;
    std::string message;
    /// Background colour, 0 to 1 each.
    float color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int badgeNumber = 0;
    bool sound = false;
    bool vibrate = false;
    bool lights = false;
    std::string bigIcon;
    std::string soundName;
    std::string channel;
    std::vector<std::string> actions;
};

/// The device's local notifications: shown at their time while the game is away. A second
/// notification with an id that is pending replaces the first.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    virtual void SendOnce(const LocalNotification& notification) = 0;
    /// Shown every `interval` after its delay, until `timeout` has passed (0: no end).
    virtual void SendRepeating(const LocalNotification& notification,
                               std::chrono::milliseconds interval,
                               std::chrono::milliseconds timeout) = 0;
    virtual void Cancel(std::uint32_t id) = 0;
    /// Takes away the notifications being shown.
    virtual void ClearShown() = 0;
    /// Once a frame while the game runs: shows what is due (forms that show them themselves).
    virtual void Poll() {}

    /// The service the game uses: the desktop form unless a test installed another.
    [[nodiscard]] static ILocalNotifications& Current();
    /// Installs `service` (nullptr restores the desktop form). The caller keeps ownership.
    static void Use(ILocalNotifications* service);
};

}  // namespace Platform
