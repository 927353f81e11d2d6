#pragma once

#include "engine/core/Ref.h"
#include "ui/Dialog.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class Image;
class SceneObject;
class Toggle;
}  // namespace Engine

namespace QueloHospitalMobile::UI {

/// The settings dialog ("dialog_Settings"), opened from the main menu, the start screen and the
/// pause screen: music, sound effects and skipping the video pins' confirmation as on/off
/// buttons; hiding the timer panels outside the focused room and keeping the camera still as
/// toggles; the legal links (hidden when the build names no "legalPagesAddress") and the
/// analytics' privacy page (hidden without "analyticsPrivacyAddress"), the rate-us button, the
/// coupon button (shown while the preference "CouponsActive" reads true), the hidden
/// restore-purchases button, the player's id and the version. Music and sounds are kept by the
/// sound manager; the dialog stores the other three in the save store.
class SettingsDialog : public Dialog {
public:
    static constexpr std::string_view terms = "/terms";
    static constexpr std::string_view privacy = "/mprivacy";
    static constexpr std::string_view imprint = "/imprint";
    static constexpr std::string_view kVideoKey = "VideoPinDialogDontShowAgain";
    static constexpr std::string_view kPanelsKey = "EnabledPanelDisabling";
    static constexpr std::string_view kCameraKey = "DisabledCamera";
    static constexpr std::string_view kCouponsKey = "CouponsActive";
    /// The legal pages' base address, from the setting "legalPagesAddress" at the first
    /// initialisation; empty when the build names none.
    static inline std::string url;
    /// The analytics service's privacy page, from the setting "analyticsPrivacyAddress" at the
    /// first initialisation; empty when the build names none.
    static inline std::string analyticsPrivacyUrl;
    /// Opens the coupon input window; set by commerce (the coupon module lives there). Unset, the
    /// coupon button does nothing.
    static inline std::function<void()> RedeemCoupon;
    /// Restores the player's purchases through the payment manager; set by commerce.
    static inline std::function<void()> RestorePurchases;

    void OnChangedMusic();
    void OnChangedSounds();
    void OnChangedVideoDialog();
    void OnDisablePanelsChanged(bool value);
    void OnDisableCameraChanged(bool value);
    void OnClickedPrivacy();
    void OnClickedTerms();
    void OnClickedImprint();
    void OnClickedAnalyticsPrivacy();
    void OnClickedRateUs();
    void OnClickedCoupon();
    void OnRestorePurchases();
    /// Refreshes every timer panel of the tower and its characters (they read the switch).
    static void RefreshButton();
    /// Shows the button's "img_IconOff" exactly when off and gives it the on or off picture.
    static void SetButtonActive(Engine::SceneObject* button, bool active);
    void SetCouponsActive();
    void OnOpened(Dialog& trigger);
    /// Shows the stored settings and the player's id without saving or refreshing anything:
    /// at creation, and again once the save has loaded.
    void ReadSettings();

    /// Whether the preference "CouponsActive" lets the coupon button show: a boolean text in any
    /// letter case; "true" when missing; a text that is no boolean counts as true, warned once.
    [[nodiscard]] static bool CouponsActive();

protected:
    void InitializeCustom() override;

private:
    void OpenLegal(std::string_view path) const;

    Engine::Ref<Engine::SceneObject> btnMusic;
    Engine::Ref<Engine::SceneObject> btnSounds;
    Engine::Ref<Engine::SceneObject> btnVideoDialog;
    Engine::Ref<Engine::Toggle> panelsToggle;
    Engine::Ref<Engine::Toggle> cameraToggle;
};

/// An on/off button with an "off" icon: a tap switches it, the icon "img_IconOff" below it shows
/// while it is off.
class SoundButton : public UIItem {
public:
    [[nodiscard]] bool TurnedOn() const { return turnedOn; }
    void SetTurnedOn(bool value);
    void TurnOnOrOff() { SetTurnedOn(!turnedOn); }
    void TurnOn() { SetTurnedOn(true); }
    void TurnOff() { SetTurnedOn(false); }

protected:
    void OnCreate() override;

private:
    bool turnedOn = false;
    Engine::Ref<Engine::Image> icon;
};

}  // namespace QueloHospitalMobile::UI
