#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "ui/base/UIItem.h"
#include "world_view/KeptComponent.h"
#include "world_view/RoomOverlays.h"

#include <vector>

namespace Engine {
class CanvasGroup;
class Image;
class SceneObject;
}  // namespace Engine
namespace QueloHospitalMobile::Hospital::Data {
class HospitalDataRoom;
}

namespace QueloHospitalMobile::Hospital::UI {
class CabinetMedicines;
}

namespace QueloHospitalMobile::Hospital::UI {

class RoomBuildOverview;
class RoomDetails;

/// The in-world interface of a lobby or floor room: its icon, the build timer until the room is
/// collected, the details of what it cures or produces, and the widgets its kind needs (doctor,
/// break-room, patient and pharmacy widgets, walking-time indicator, assign information, the
/// lobby's help and transfer buttons). Transparent while swap mode is on; mirrored on a floor's
/// left side and turned back when a swap moves the room to the other side.
class Room final : public QueloHospitalMobile::UI::UIItem, public IRoomBound {
public:
    /// Binds the overlay to its room; the room calls it once, right after making the overlay.
    void Setup(HospitalRoom* room) override;

    [[nodiscard]] bool IsOpen() const { return isOpen; }
    void Open() { isOpen = true; }
    void Close() { isOpen = false; }
    void ShowRoomIcon();
    void HideRoomIcon();
    /// Opens the pharmacy dialog for this room (offered to the template's controls).
    void OpenPharmacy();

    [[nodiscard]] HospitalRoom* Parent() const;
    [[nodiscard]] RoomBuildOverview* Overview() const;
    [[nodiscard]] RoomDetails* Details() const;
    [[nodiscard]] Engine::Image* RoomIcon() const;
    [[nodiscard]] bool IsFlipped() const { return isFlipped; }

    /// Build events of the room's record.
    void OnBuildChanged(Data::HospitalDataRoom& data);
    void OnBuildReady(Data::HospitalDataRoom& data);
    void OnBuildFinished(Data::HospitalDataRoom& data);
    /// The build is collected: the timer goes, the doctor, break and patient-count widgets show.
    void DestroyOverview(Data::HospitalDataRoom& data);
    void OnSwapped(HospitalRoom& trigger);
    /// Swap mode: the whole overlay is transparent (its controls stay where they are).
    void Enable();
    void Disable();

protected:
    void OnCreate() override;

private:
    void Focused(HospitalRoom& room);
    void AddAssignPanel();

    bool hasBeenSetup = false;
    bool isFlipped = false;
    bool isOpen = false;
    Engine::Ref<Engine::Image> roomIcon;
    Engine::Ref<RoomDetails> details;
    Engine::Ref<CabinetMedicines> cabinet;
    Engine::Ref<HospitalRoom> parent;
    Engine::Ref<RoomBuildOverview> overview;
    /// The overlay's canvas group, which swap mode makes transparent.
    KeptComponent<Engine::CanvasGroup> group;
    /// The doctor and break-room widgets this overlay made (shown once the room is collected).
    std::vector<Engine::Ref<Engine::SceneObject>> afterBuild;
    std::vector<Engine::Connection> buildConnections;
};

}  // namespace QueloHospitalMobile::Hospital::UI
