#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Modules::Notifications {

/// The request codes the game uses: 0 to 4.
inline constexpr std::uint32_t kHighestCode = 4;

/// The request codes scheduled and not cancelled yet, each once.
struct NotificationsData {
    std::vector<std::uint32_t> ScheduledNotifications;
};

/// The record's text: {"ScheduledNotifications":[codes]}.
[[nodiscard]] std::string WriteNotificationsData(const NotificationsData& data);
/// Reads a record's text; codes outside 0..4 and repeats are dropped. Throws
/// std::invalid_argument naming what is wrong with a text that is no such record.
[[nodiscard]] NotificationsData ReadNotificationsData(std::string_view text);

}  // namespace Orvane::Modules::Notifications
