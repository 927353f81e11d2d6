#pragma once

#include <cstdint>

namespace Orvane::Modules::Notifications {

/// A local notification for the device to show while the game is away.
struct OrvaneNotification {
    /// The device's id of the notification.
    std::uint32_t RequestCode = 0;
};

}  // namespace Orvane::Modules::Notifications
