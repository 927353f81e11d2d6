#pragma once

#include "engine/events/Connection.h"
#include "foundation/modules/Core/IModule.h"
#include "ui/notifications/OrvaneNotification.h"

#include <functional>

namespace Orvane::Modules::Notifications {

/// What the notification module tells its error handlers.
struct NotificationModuleEventArgs {};

using NotificationErrorHandler = std::function<void(const NotificationModuleEventArgs& args)>;

/// Schedules and cancels the device's local notifications.
class INotificationModule : public virtual Core::IModule {
public:
    /// Subscribes to `ErrorHandler`; keep the connection as long as it should be called.
    [[nodiscard]] virtual Engine::Connection AddErrorHandler(NotificationErrorHandler handler) = 0;
    virtual void RemoveErrorHandler(Engine::Connection& connection) = 0;
    virtual void ScheduleLocalNotification(const OrvaneNotification& notification) = 0;
    virtual void CancelLocalNotification(const OrvaneNotification& notification) = 0;
    virtual void CancelAllLocalNotifications() = 0;
    /// Takes away the notifications the device is showing.
    virtual void ClearAllNotifications() = 0;
};

}  // namespace Orvane::Modules::Notifications
