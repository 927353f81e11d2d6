#pragma once

#include "engine/math/Color.h"
#include "engine/time/Clock.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace Orvane::Modules::Notifications {

/// A local notification for the device to show while the game is away.
struct OrvaneNotification {
    virtual ~OrvaneNotification() = default;

    /// The title shown.
    std::string ActionButtonText;
    /// The message.
    std::string NotificationText;
    /// Not passed on.
    std::string ImagePath;
    /// A sound is requested exactly when it is set.
    std::string SoundName;
    int badgeNumber = 0;
    bool Vibrate = false;
    bool ShowLight = false;
    std::string IconBig = "app_icon";
    Engine::Color BackgroundColor{0.0f, 0.0f, 0.0f, 0.0f};
    /// The device's id of the notification.
    std::uint32_t RequestCode = 0;
};

/// Shown once, at its time.
struct UniqueNotification : OrvaneNotification {
    Engine::UtcTime FireDateTime{};
};

/// Shown again and again.
struct RepeatingNotification : OrvaneNotification {
    std::chrono::milliseconds RepeatingInterval{0};
    std::chrono::milliseconds TimeOut{0};
};

}  // namespace Orvane::Modules::Notifications
