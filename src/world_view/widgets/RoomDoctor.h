#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "ui/base/UIItem.h"
#include "world_view/RoomOverlays.h"
#include "world_view/overlays/AssignModeWidgets.h"
#include "world_view/widgets/WidgetParts.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Image;
class SceneObject;
class Text;
}  // namespace Engine
namespace NonPlayerCharacter {
class DoctorData;
class NPCData;
}  // namespace NonPlayerCharacter
namespace QueloHospitalMobile::Core {
class Player;
}

namespace QueloHospitalMobile::Hospital::UI {
class CabinetMedicines;
}
namespace QueloHospitalMobile::Hospital {

/// What unlocks with the doctors' features (the first books the player receives): the saved
/// flag "UnlockedDoctorFeatures", read at creation and then followed through the player.
class IDoctorFeature {
public:
    virtual ~IDoctorFeature() = default;
    [[nodiscard]] virtual bool IsUnlocked() const = 0;
    [[nodiscard]] virtual bool IsListeningToPlayer() const = 0;
    virtual void CheckUnlockedDoctorFeatures() = 0;
    virtual void ListenToPlayer() = 0;
    virtual void OnPlayerUnlockedDoctorFeatures(Core::Player& player) = 0;
};

}  // namespace QueloHospitalMobile::Hospital

namespace QueloHospitalMobile::Hospital::UI {

/// The doctor of a treatment room on its overlay: his level and a round stamina gauge with one
/// mark per stamina point, or the add-doctor face while the room has none. A tap opens the
/// doctor's information, or the doctors dialog on its Assign tab for this room.
class RoomDoctor final : public QueloHospitalMobile::UI::UIItem,
                         public IDoctorFeature,
                         public IRoomBound,
                         public AssignModeWidgets::Widget {
public:
    static constexpr const char* kMarkTemplate = "Prefabs/IngameUI/Room/img_StaminaSeperator";

    void Setup(HospitalRoom* room) override;
    void RefreshPanel();
    /// Takes assign mode; the widget is hidden with the others that give way (its faces are
    /// brought up to date when the mode ends).
    void OnAssignStart(AssignModeWidgets::Start& start) override;
    void SetupDoctor(const std::shared_ptr<NonPlayerCharacter::DoctorData>& doctor);
    void RefreshStamina(const NonPlayerCharacter::NPCData& npc);
    void OnClick();
    /// Taps reach the widget again / pass through it (swap mode).
    void Activate();
    void Deactivate();
    /// The same for an opened and a closed medicine cabinet.
    void Activate(CabinetMedicines& trigger);
    void Deactivate(CabinetMedicines& trigger);

    [[nodiscard]] bool IsUnlocked() const override { return isUnlocked; }
    [[nodiscard]] bool IsListeningToPlayer() const override { return isListeningToPlayer; }
    void CheckUnlockedDoctorFeatures() override;
    void ListenToPlayer() override;
    void OnPlayerUnlockedDoctorFeatures(Core::Player& player) override;

    [[nodiscard]] bool IsFlipped() const { return isFlipped; }
    [[nodiscard]] bool IsInAssignMode() const { return isInAssignMode; }
    /// The stamina marks made for the doctor shown, in the order made.
    [[nodiscard]] std::vector<Engine::SceneObject*> Marks() const;
    /// The stamina points the gauge is divided into for a doctor: the larger of his stamina
    /// attribute's upgrades and his maximum stamina.
    [[nodiscard]] static int GaugePoints(const NonPlayerCharacter::DoctorData& doctor);
    /// The angle between two marks for `points` points, in whole degrees (0 for none).
    [[nodiscard]] static int MarkStep(int points);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Prepare();
    /// Brings the faces and the stamina marks up to date with the room; whether the widget
    /// shows, or nothing without a room to show.
    [[nodiscard]] std::optional<bool> RefreshFaces();
    void RefreshCatching();
    void ClearMarks();
    void OnSwapped(HospitalRoom& trigger);

    bool prepared = false;
    HospitalRoom* room = nullptr;
    std::shared_ptr<NonPlayerCharacter::DoctorData> data;
    Engine::Image* stamina = nullptr;
    Engine::Text* level = nullptr;
    Engine::SceneObject* panelLevel = nullptr;
    Engine::SceneObject* panelAdd = nullptr;
    bool isInAssignMode = false;
    bool isFlipped = false;
    bool isUnlocked = false;
    bool isListeningToPlayer = false;
    // Why taps pass through: swap mode, any open cabinet (its own room's too).
    WidgetParts::TapHolds holds;
    KeptComponent<Engine::CanvasGroup> group;
    std::vector<Engine::Ref<Engine::SceneObject>> marks;
    /// The step the marks were made for (0: none made).
    int marksStep = 0;
    Engine::Connection playerConnection;
    std::vector<Engine::Connection> connections;
    std::vector<Engine::Connection> roomConnections;
};

}  // namespace QueloHospitalMobile::Hospital::UI
