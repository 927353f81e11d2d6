#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

/// The values the game's maker publishes for every installed copy (flags and the minimum
/// version). A refresh is asked for with ForceUpdate; the answer, when one comes, is delivered by
/// a later Poll, never inside ForceUpdate. A Poll in the frame of the request may already
/// deliver it; what the caller does after ForceUpdate in the same call still comes first.
class IRemoteSettings {
public:
    using UpdatedHandler = std::function<void()>;

    virtual ~IRemoteSettings() = default;

    /// Asks for fresh values; the handler set at the time of the answer is called from Poll.
    virtual void ForceUpdate() = 0;
    /// Called once per frame by the one who waits for the answer.
    virtual void Poll() = 0;
    /// An empty handler unsubscribes.
    void SetUpdatedHandler(UpdatedHandler handler) { updated = std::move(handler); }

    [[nodiscard]] virtual bool GetBool(std::string_view key, bool fallback = false) const = 0;
    [[nodiscard]] virtual std::string GetString(std::string_view key,
                                                std::string_view fallback = {}) const = 0;

    /// The service the game uses: the desktop form unless a test installed another.
    [[nodiscard]] static IRemoteSettings& Current();
    /// Installs `service` (nullptr restores the desktop form). The caller keeps ownership.
    static void Use(IRemoteSettings* service);

protected:
    void RaiseUpdated() {
        if (updated) {
            auto handler = updated;
            handler();
        }
    }

private:
    UpdatedHandler updated;
};

}  // namespace Platform
