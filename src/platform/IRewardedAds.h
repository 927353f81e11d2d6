#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

/// How a rewarded advert ended: watched to its end, skipped, or not shown at all.
enum class AdResult { Finished, Skipped, Failed };
using AdCallback = std::function<void(AdResult)>;

/// The rewarded-video advertising service: initialised with the game's id at the service, asked
/// whether a placement has an advert ready, and asked to show it.
class IRewardedAds {
public:
    /// The only placement the game shows.
    static constexpr std::string_view kPlacement = "rewardedVideo";
    /// The setting that holds the game's id at the service; unset, the desktop shows no advert.
    static constexpr const char* kGameIdSetting = "rewardedAdsGameId";

    virtual ~IRewardedAds() = default;

    /// Whether adverts can be shown at all on this device (asked before anything offers one).
    [[nodiscard]] virtual bool IsOn() const = 0;
    /// Called before adverts are asked for; an empty id leaves the service with no advert ready.
    virtual void Initialize(std::string_view gameId) = 0;
    [[nodiscard]] virtual bool IsReady(std::string_view placement) const = 0;
    /// Shows the placement's advert. `done` is called exactly once, on the main thread: at once
    /// with `Failed` when no advert is ready, otherwise later (never from inside Show).
    virtual void Show(std::string_view placement, AdCallback done) = 0;

    /// The setting's text ("" when it is unset or not a text).
    [[nodiscard]] static std::string ConfiguredGameId();

    /// The service the game uses: the desktop form unless a test installed another.
    [[nodiscard]] static IRewardedAds& Current();
    /// Installs `service` (nullptr restores the desktop form). The caller keeps ownership.
    static void Use(IRewardedAds* service);
};

}  // namespace Platform
