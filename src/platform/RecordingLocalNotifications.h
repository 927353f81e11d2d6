/*
 * Turns each notification call into an entry of `calls`, so a test can read back the order across
 * kinds, while Sent narrows that log to the one-off notifications.
 */
#pragma once

#include "platform/ILocalNotifications.h"

#include <vector>

namespace Platform {

/// Local notifications for tests: every call is recorded in order.
class RecordingLocalNotifications final : public ILocalNotifications {
public:
    enum class Kind { Once, Repeating, Cancel, ClearShown };
    struct Call {
        Kind kind;
        LocalNotification notification;  // the id alone for a cancel
    };

    void SendOnce(const LocalNotification& notification) override {
        calls.push_back({Kind::Once, notification});
    }
    // The two durations are dropped: a test sees that a repeating notification was sent, not its
    // timing.
    void SendRepeating(const LocalNotification& notification, std::chrono::milliseconds,
                       std::chrono::milliseconds) override {
        calls.push_back({Kind::Repeating, notification});
    }
    void Cancel(std::uint32_t id) override {
        LocalNotification cancelled;
        cancelled.id = id;
        calls.push_back({Kind::Cancel, cancelled});
    }
    // The notification of this entry is a default one and carries no information.
    void ClearShown() override { calls.push_back({Kind::ClearShown, {}}); }

    /// The one-off notifications sent, in order.
    [[nodiscard]] std::vector<LocalNotification> Sent() const {
        std::vector<LocalNotification> sent;
        for (const auto& call : calls) {
            if (call.kind == Kind::Once) {
                sent.push_back(call.notification);
            }
        }
        return sent;
    }

    std::vector<Call> calls;
};

}  // namespace Platform
