// The kept request codes ("NotificationData"): any bytes end in codes 0 to 4, each once, or in a
// refusal, never in a crash; what is read writes back to the same codes.
#include "ui/notifications/data/NotificationsData.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Orvane::Modules::Notifications;
    try {
        const auto read =
            ReadNotificationsData(std::string_view(reinterpret_cast<const char*>(data), size));
        auto codes = read.ScheduledNotifications;
        for (const auto code : codes) {
            if (code > kHighestCode) {
                std::abort();
            }
        }
        std::sort(codes.begin(), codes.end());
        if (std::adjacent_find(codes.begin(), codes.end()) != codes.end()) {
            std::abort();
        }
        if (ReadNotificationsData(WriteNotificationsData(read)).ScheduledNotifications !=
            read.ScheduledNotifications) {
            std::abort();
        }
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
