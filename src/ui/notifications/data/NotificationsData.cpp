/*
 * Converts the scheduled request codes to JSON text and back, refusing text of the wrong shape but
 * quietly dropping codes that are out of range or repeated.
 */
#include "ui/notifications/data/NotificationsData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace Orvane::Modules::Notifications {

std::string WriteNotificationsData(const NotificationsData& data) {
    nlohmann::json codes = nlohmann::json::array();
    for (const auto code : data.ScheduledNotifications) {
        codes.push_back(code);
    }
    return nlohmann::json{{"ScheduledNotifications", codes}}.dump();
}

NotificationsData ReadNotificationsData(std::string_view text) {
    // With exceptions switched off, malformed text gives a discarded value, so callers meet
    // std::invalid_argument here and not the library's parse error.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        throw std::invalid_argument("not a JSON object");
    }
    const auto list = document.find("ScheduledNotifications");
    if (list == document.end() || !list->is_array()) {
        throw std::invalid_argument("no array \"ScheduledNotifications\"");
    }
    NotificationsData data;
    for (const auto& code : *list) {
        if (!code.is_number_integer()) {
            throw std::invalid_argument("a request code is no whole number");
        }
        const auto value = code.get<std::int64_t>();
        // Checked while still signed and 64 bits wide; narrowed first, -1 would turn into a large
        // unsigned number.
        if (value < 0 || value > kHighestCode) {
            continue;
        }
        const auto number = static_cast<std::uint32_t>(value);
        // The first occurrence keeps its place: [2,2,7,0] is read as [2,0].
        if (std::find(data.ScheduledNotifications.begin(), data.ScheduledNotifications.end(),
                      number) == data.ScheduledNotifications.end()) {
            data.ScheduledNotifications.push_back(number);
        }
    }
    return data;
}

}  // namespace Orvane::Modules::Notifications
