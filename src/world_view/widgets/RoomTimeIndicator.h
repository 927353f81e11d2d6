#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "ui/base/UIItem.h"
#include "world_view/RoomOverlays.h"
#include "world_view/widgets/RoomDoctor.h"

#include <vector>

namespace Engine {
class Image;
class Text;
}  // namespace Engine
namespace NonPlayerCharacter {
class Doctor;
class NPC;
}  // namespace NonPlayerCharacter

namespace QueloHospitalMobile::Hospital::UI {

/// A small round progress over a room while its doctor walks to it: it fades in when the walk
/// starts, fills as the doctor goes and fades out when he arrives.
class RoomTimeIndicator : public QueloHospitalMobile::UI::UIItem, public IRoomBound {
public:
    using RoomTimeIndicatorCallback = Engine::Event<>;
    RoomTimeIndicatorCallback FadedIn, FadedOut;

    RoomTimeIndicator();
    ~RoomTimeIndicator() override;

    /// Calls `AttachToRoom`.
    void Setup(HospitalRoom* room) final;
    virtual void AttachToRoom(HospitalRoom& room);
    /// The room's occupancy changed: follow its doctor.
    virtual void OnHolderHasChanged();
    void Fade(bool fade);
    [[nodiscard]] float Value() const { return value; }
    /// Clamped to 0..1; the frame step runs at once.
    void SetValue(float progress);
    void OnAnimationPathStarted(NonPlayerCharacter::NPC& npc);

    [[nodiscard]] bool IsFadingIn() const { return fadeIn; }
    [[nodiscard]] float FadeTimer() const { return fadeTimer; }
    [[nodiscard]] NonPlayerCharacter::Doctor* Followed() const;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    /// One frame of `deltaTime` seconds.
    void FrameStep(float deltaTime);
    void Follow(NonPlayerCharacter::NPC* character);

    HospitalRoom* room = nullptr;
    std::vector<Engine::Connection> roomConnections;

private:
    float fadeTimer = 0.0f;
    bool fadeIn = false;
    float value = 0.0f;
    Engine::Image* fillControler = nullptr;
    bool fillSearched = false;
    KeptComponent<Engine::CanvasGroup> group;
    Engine::Ref<NonPlayerCharacter::Doctor> myDoctor;
    Engine::Connection pathStarted;
};

/// The walk indicator of the roof, where the doctors go to train: it follows the last doctor of
/// the roof's occupancy and is not hidden when bound.
class RoofTimeIndicator final : public RoomTimeIndicator {
public:
    void AttachToRoom(HospitalRoom& room) override;
    void OnHolderHasChanged() override;
};

/// The roof's training button: opens the doctors dialog on its Training tab, shows how many
/// doctors are on the roof and gives way to the roof's walk indicator while a doctor walks up.
/// Hidden until the doctor features unlock, and while the tower's facade is shown.
class TrainingMenuButton final : public QueloHospitalMobile::UI::UIItem,
                                 public IDoctorFeature,
                                 public ITowerBound {
public:
    void Setup(Hospital* tower, int doctorCount) override;
    void Refresh();
    void OnClick();
    void HideRegularPanel();
    void ShowRegularPanel();

    [[nodiscard]] bool IsUnlocked() const override { return isUnlocked; }
    [[nodiscard]] bool IsListeningToPlayer() const override { return isListeningToPlayer; }
    void CheckUnlockedDoctorFeatures() override;
    void ListenToPlayer() override;
    void OnPlayerUnlockedDoctorFeatures(Core::Player& player) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Prepare();

    bool prepared = false;
    Engine::Text* doctorCount = nullptr;
    Engine::SceneObject* normal = nullptr;
    Hospital* hospital = nullptr;
    bool isUnlocked = false;
    bool isListeningToPlayer = false;
    Engine::Connection playerConnection;
    std::vector<Engine::Connection> connections;
};

}  // namespace QueloHospitalMobile::Hospital::UI
