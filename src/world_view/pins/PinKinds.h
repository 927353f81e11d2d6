#pragma once

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "world_view/Pin.h"

#include <array>
#include <string>
#include <string_view>

namespace Platform {
enum class AdResult;
}

// The kinds of pin. Each gives itself its look and sound; the activity, video, power and bonus
// pins add their own rewards. The handlers decide when a pin shows and what a tap does.
namespace QueloHospitalMobile::Hospital::UI {

/// A wish of the patient or doctor; collected, it takes time off the running process.
class ActivityPin : public Pin {
public:
    /// Raised for every collected activity or video pin.
    static inline Engine::Event<> Collected;

    static constexpr std::array<std::string_view, 4> patientWishes{
        "Art/Pins/Icon_Activity_Bonbon", "Art/Pins/Icon_Activity_Drink",
        "Art/Pins/Icon_Activity_Patch", "Art/Pins/Icon_Activity_Thermometer"};
    static constexpr std::array<std::string_view, 3> doctorWishes{"Art/Pins/Icon_Activity_Eat",
                                                                  "Art/Pins/Icon_Activity_Game",
                                                                  "Art/Pins/Icon_Activity_Music"};

    /// Counts "ActivityPinsCollected", then raises `Collected`. The handlers call it when an
    /// activity or video pin was collected.
    static void FireCollected();

    using Pin::Customize;
    /// Over a patient or doctor: keeps the handler, shows one of its wishes at random (the icon
    /// sized to the picture) and plays "ActivityIn". Nothing for a room's handler.
    void Customize(PinHandler& handler) override;
    [[nodiscard]] bool IsActivityPin() const final { return true; }
};

/// An activity pin that offers a larger time reduction for watching a rewarded advert. It holds
/// world input off (its own reason) from the advert's start until it is gone, and goes once the
/// advert's result is in; a player who declines gets an ordinary pin instead.
class VideoPin final : public ActivityPin {
public:
    /// The reason under which the pin holds world input off.
    static constexpr std::string_view kInputReason = "VideoPin";
    static constexpr std::string_view kDontShowAgain = "VideoPinDialogDontShowAgain";

    /// The game's id at the advertising service (the setting "rewardedAdsGameId").
    static inline std::string gameId;

    /// The video pins that exist now.
    [[nodiscard]] static int Count();

    using Pin::Customize;
    /// Over a patient or doctor: keeps the handler, plays "ActivityIn", readies the advertising
    /// service and starts the cooldown of the next video pin ("VideoPinCooldown" seconds from
    /// now, saved). Its template's icon stays.
    void Customize(PinHandler& handler) override;
    /// The tap: asks for consent first (once ever), then the video-pin dialog unless the player
    /// chose not to see it again, then the advert.
    void OnClick() override;
    /// The advert: with none ready, the pin gives way as on a denial; otherwise the video is
    /// counted ("CollectedVideoPins"), input held off and the advert shown.
    void Show();
    /// `Finished` collects the pin's activity; any result then refreshes every process and
    /// removes the pin.
    void HandleShowResult(Platform::AdResult result);
    /// The player declined: the handler shows a new activity pin in its place, this one goes.
    void DestroyByDenial();

    [[nodiscard]] bool IsListeningToNotification() const { return isListeningToNotification; }
    [[nodiscard]] bool IsListeningToVideoDialog() const { return isListeningToVideoDialog; }
    [[nodiscard]] bool HoldsInput() const { return holdsInput; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void ReleaseInput();

    bool isListeningToNotification = false;
    bool isListeningToVideoDialog = false;
    bool holdsInput = false;
    bool answered = false;
    std::vector<Engine::Connection> prompt;
};

/// Takes a share of the process's duration off; every so often it also gives a medicine.
class PowerPin final : public Pin {
public:
    using Pin::Customize;
    /// Over a patient or doctor: keeps the handler and plays "ActivityIn".
    void Customize(PinHandler& handler) override;
    /// Counts "CollectedPowerPins" and "DailyPowerPins"; every "PowerPinSpecialReward"-th of the
    /// day gives one medicine of quality 2 for the disease's treatment room (none for 0).
    void OnClicked();
};

/// The special-treatment room's pin: pays "ChiefDoctorPinReward" soft currency.
class BonusPin final : public Pin {
public:
    using Pin::Customize;
    /// Over a patient or doctor: keeps the handler and plays "ActivityIn".
    void Customize(PinHandler& handler) override;
    /// Counts "CollectedBonusPins" and credits the reward, truncated to a whole amount.
    void OnClicked();
};

/// A waiting patient's disease: a tap starts assign mode.
class DiseasePin final : public Pin {
public:
    using Pin::Customize;
    /// For a patient's record: the underlay shows the disease's quality, the icon the disease.
    void Customize(NonPlayerCharacter::NPCData& record) override;
    /// The underlay of a disease quality: "Art/Pins/icon_quality_<quality>".
    [[nodiscard]] static std::string QualityPicture(int quality);
};

/// A finished treatment or observation, collected with a tap (once).
class EnclosedPin final : public Pin {
protected:
    [[nodiscard]] bool CollectsOnce() const override { return true; }
};

/// An angry patient: shown, never tapped.
class AngryPin final : public Pin {
public:
    void Customize() override;
    void Customize(PinHandler& handler) override;
    void Customize(NonPlayerCharacter::NPCData& record) override;
    void Customize(HospitalRoom& room) override;
};

/// An exhausted doctor's pin: a tap sends him to rest (once).
class BreakPin final : public Pin {
public:
    void Customize() override;
    void Customize(PinHandler& handler) override;
    void Customize(NonPlayerCharacter::NPCData& record) override;
    void Customize(HospitalRoom& room) override;

protected:
    [[nodiscard]] bool CollectsOnce() const override { return true; }
};

/// A treatment room's medicine cabinet can be used: shows the room's medicine.
class CabinetPin final : public Pin {
public:
    static constexpr float kSpecialTreatmentX = 18.0f;
    static constexpr float kOtherX = 26.8f;

    using Pin::Customize;
    /// The icon becomes "img_MedIcon" showing the first medicine of the room's treatment room
    /// (for an intensive-care unit or the special-treatment room: of its first patient's disease;
    /// without a patient nothing more), placed beside the room (mirrored on a floor's left side),
    /// and "MedicinePinAppears" plays.
    void Customize(HospitalRoom& room) override;
};

/// A pharmacy's production is done, or its queue is empty.
class PharmaPin final : public Pin {};
/// A room's construction is done.
class RoomFinPin final : public Pin {};
/// Pin classes the templates may carry without a kind or behaviour.
class ObservationPin final : public Pin {};
class RecoverdPin final : public Pin {};
class RecoveredPin final : public Pin {};

}  // namespace QueloHospitalMobile::Hospital::UI
