#pragma once

#include "engine/core/Component.h"
#include "ui/notifications/INotificationModule.h"
#include "ui/notifications/data/NotificationsData.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Modules::Notifications {

/// Turns notification records into calls of the device's local-notification service and keeps
/// the request codes it scheduled (in the preference "NotificationData", so that a later run can
/// cancel what an earlier one scheduled).
class NotificationModule : public Engine::Component, public INotificationModule {
public:
    static constexpr std::string_view kPreferenceKey = "NotificationData";

    [[nodiscard]] Engine::Connection AddErrorHandler(NotificationErrorHandler handler) override;
    void RemoveErrorHandler(Engine::Connection& connection) override;
    void ScheduleLocalNotification(const OrvaneNotification& notification) override;
    void CancelLocalNotification(const OrvaneNotification& notification) override;
    void CancelLocalNotification(std::uint32_t requestCode);
    void CancelAllLocalNotifications() override;
    void ClearAllNotifications() override;

    /// Reads the kept codes (an unreadable record is logged, deleted and read as empty), then
    /// clears the notifications shown.
    void OnRegister() override;
    void OnGameInitialized() override {}
    void Dispose() override {}

    [[nodiscard]] const NotificationsData& Data() const { return data; }

private:
    void Keep(std::uint32_t code);
    void Save() const;

    NotificationsData data;
    Engine::Event<const NotificationModuleEventArgs&> errorHandler;
};

}  // namespace Orvane::Modules::Notifications

/// Decides the reminders: when the game goes to the background (the window is minimised) or
/// quits, it schedules one per kind (the last build, the last running process, the last
/// training, the last production, and the game itself a day later), and cancels them all when
/// the player comes back and at the start.
class NotificationHandler : public Engine::Component {
public:
    enum class NotificationCodes {
        treatment = 0,
        medicine = 1,
        buildroom = 2,
        training = 3,
        idle = 4
    };
    static constexpr std::string_view languageKey = "pushntf_{0}_{1}";
    /// Hours until the idle reminder.
    static constexpr int PlayReminderTime = 24;

    /// The handler of the scene; made as the object "NotificationHandler" when there is none.
    static NotificationHandler& Instance();

    void PushNotification(NotificationCodes code, int seconds);
    void PushNotification(NotificationCodes code, Engine::UtcTime time);
    [[nodiscard]] static std::string GetTitle(NotificationCodes code);
    [[nodiscard]] static std::string GetText(NotificationCodes code);
    void CancelAllNotifications();
    /// Schedules the reminders, unless a tutorial runs, the game or the tower is not ready, or
    /// swap mode is on.
    void UpdateNotifications();
    void SendReminder();
    void SendBuildingRoom();
    void SendTreatment();
    void SendTraining();
    void SendMedicine();

    /// The application's pause (true) and return (false), focus and quit.
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool focused);
    void OnApplicationQuit();
    [[nodiscard]] bool Scheduling() const { return scheduling; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static inline NotificationHandler* instance = nullptr;
    Orvane::Modules::Notifications::NotificationModule* notificationModule = nullptr;
    bool scheduling = false;
};
