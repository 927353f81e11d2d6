#pragma once

#include "platform/ILocalNotifications.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// The desktop's local notifications. The pending ones are kept in "notifications.json" in the
/// data folder (written atomically at each change) and shown when due while the game runs,
/// through `notify-send` (started directly, no shell, the title and the text as two arguments);
/// without it, the notification is written to the log. Reminders due after the program ends are
/// not shown: the game cancels them at its next start.
class DesktopLocalNotifications final : public ILocalNotifications {
public:
    static constexpr std::string_view kFileName = "notifications.json";
    /// The data folder's "notifications.json"; `notify-send` from the PATH.
    DesktopLocalNotifications();
    DesktopLocalNotifications(std::filesystem::path file,
                              std::optional<std::filesystem::path> notifier);

    void SendOnce(const LocalNotification& notification) override;
    void SendRepeating(const LocalNotification& notification, std::chrono::milliseconds interval,
                       std::chrono::milliseconds timeout) override;
    void Cancel(std::uint32_t id) override;
    void ClearShown() override {}
    void Poll() override;

    struct Pending {
        std::uint32_t id = 0;
        std::chrono::sys_time<std::chrono::milliseconds> due;
        std::string title;
        std::string message;
        std::chrono::milliseconds interval{0};
        std::chrono::sys_time<std::chrono::milliseconds> until;
    };
    [[nodiscard]] const std::vector<Pending>& PendingNotifications() const { return pending; }

    /// The pending list's text, and its reader; a text that does not read throws
    /// std::invalid_argument naming what is wrong.
    [[nodiscard]] static std::string Write(const std::vector<Pending>& list);
    [[nodiscard]] static std::vector<Pending> Read(std::string_view text);

private:
    void Add(Pending entry);
    void Save() const;
    void Load();
    void Show(const Pending& entry) const;

    std::filesystem::path file;
    std::optional<std::filesystem::path> notifier;
    std::vector<Pending> pending;
    bool loaded = false;
};

}  // namespace Platform
