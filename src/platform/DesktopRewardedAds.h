#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/IRewardedAds.h"

#include <string>

namespace Engine {
class Text;
}

namespace Platform {

/// The stand-in advert the desktop shows: a screen-wide panel over everything with a countdown
/// ("txt_Countdown") and a skip button ("btn_Skip"). It answers `Finished` when the countdown has
/// run out (real time, so a paused game does not hold it) and `Skipped` when the button is
/// pressed, once, and then removes itself. Removed any other way it answers nothing.
class DesktopAdvertOverlay final : public Engine::Component {
public:
    static constexpr float kSeconds = 5.0f;

    void Begin(AdCallback done, Engine::Text* countdown);
    void Skip();
    [[nodiscard]] float Remaining() const { return remaining; }

protected:
    void OnUpdate() override;

private:
    void End(AdResult result);
    void ShowRemaining();

    AdCallback done;
    Engine::Text* countdown = nullptr;
    float remaining = kSeconds;
    int shownSeconds = -1;
};

/// The desktop's advertising service: off while the setting "rewardedAdsGameId" is unset (no
/// advert is ever ready); set, it is ready once initialised with a non-empty id and no advert is
/// showing, and each advert is a `DesktopAdvertOverlay`.
class DesktopRewardedAds final : public IRewardedAds {
public:
    [[nodiscard]] bool IsOn() const override;
    void Initialize(std::string_view gameId) override;
    [[nodiscard]] bool IsReady(std::string_view placement) const override;
    void Show(std::string_view placement, AdCallback done) override;

    /// The advert showing now, or nullptr.
    [[nodiscard]] DesktopAdvertOverlay* Showing() const { return showing.Get(); }

private:
    std::string gameId;
    Engine::Ref<DesktopAdvertOverlay> showing;
};

}  // namespace Platform
