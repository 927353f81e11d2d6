#pragma once

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "ui/base/UIItem.h"
#include "world_view/RoomOverlays.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace QueloHospitalMobile::Hospital::Data {
class HospitalDataRoom;
}

namespace QueloHospitalMobile::Hospital::UI {

/// The small popup over a treatment room's medicine cabinet: the premium medicine in a row of its
/// own ("panel_MedPrem") and the three normal qualities beside each other ("panel_MedNormal").
/// A tap on the cabinet opens it; any drag, zoom or loss of the camera's focus closes it. While
/// it is open the world's cabinets take no taps and the room's other widgets hide (they follow
/// `Opened` and `Closed`, which carry the popup). A room on the left of its floor shows it
/// mirrored, and it turns with the room's swaps. In the intensive care unit and the special
/// treatment room the medicines are those of the patient's disease.
class CabinetMedicines final : public QueloHospitalMobile::UI::UIItem,
                               public IRoomBound,
                               public ICabinetPopup,
                               public Engine::IAnimationEventReceiver {
public:
    using CabinetCallback = Engine::Event<CabinetMedicines&>;
    /// Raised after any popup opened, closed.
    static inline CabinetCallback Opened, Closed;

    static constexpr const char* kRowTemplate =
        "Prefabs/IngameUI/Room/MedicineCabinet/item_CabinetMedicine";
    static constexpr const char* kOpenClip = "CabinetUIOpen";
    static constexpr const char* kCloseClip = "CabinetUIClose";

    /// Binds the popup to its room (nothing more for none); it starts closed.
    void Setup(HospitalRoom* room) override;
    [[nodiscard]] bool IsOpen() const override { return isOpen; }
    /// Shows the popup with its rows (made on the first opening, set up again later).
    void Open() override;
    /// Plays the closing clip; the popup hides when the clip ends, at once without an animator.
    void Close() override;

    void OnSwapped(HospitalRoom& trigger);
    void Refresh(Data::HospitalDataRoom& data);
    /// The clip's events: "OutEnd" hides a closed popup; any other text does nothing.
    void OnTransitionEvent(std::string_view transitionType);
    void OnAnimationEvent(std::string_view function, std::string_view argument) override;

    [[nodiscard]] HospitalRoom* Room() const;
    [[nodiscard]] bool IsFlipped() const { return isFlipped; }
    [[nodiscard]] bool IsInitialized() const { return initialized; }
    /// The rows, premium first, in the order they were made.
    [[nodiscard]] std::vector<ICabinetRow*> Rows() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void CreateRow(int quality, Engine::SceneObject& parent);
    void RefreshRows();
    void SetupRows(const std::string& medicineRoom);
    /// The treatment room whose medicine a row shows: the room's own, or in the intensive care
    /// unit and the special treatment room the disease's of its first patient (empty without one).
    [[nodiscard]] std::string MedicineRoom() const;
    [[nodiscard]] bool FollowsPatient() const;
    void Turn(float degrees);
    static void SetCabinetTaps(bool enabled);
    /// Hides a closed popup.
    void Hide();
    /// While open, the popup is drawn (and tapped) before everything else in the world.
    void DrawOnTop(bool onTop);

    Engine::Ref<Engine::SceneObject> premiumMedicines;
    Engine::Ref<Engine::SceneObject> normalMedicines;
    Engine::Ref<HospitalRoom> room;
    /// Each row with the quality it stands for (a row the room could not set up yet has none of
    /// its own).
    std::vector<std::pair<Engine::Ref<Engine::SceneObject>, int>> rows;
    std::vector<Engine::Connection> connections;
    bool isOpen = false;
    bool initialized = false;
    bool isFlipped = false;
    /// The overlay's canvas is raised over the others.
    bool raised = false;
};

}  // namespace QueloHospitalMobile::Hospital::UI
