#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/math/Vector2.h"
#include "ui/base/UIItem.h"
#include "world_view/RoomOverlays.h"
#include "world_view/overlays/AssignModeWidgets.h"

#include <optional>
#include <vector>

namespace QueloHospitalMobile::Hospital::Data {
class HospitalDataRoom;
}

namespace QueloHospitalMobile::Hospital::UI {
class CabinetMedicines;
}

namespace QueloHospitalMobile::Hospital::UI {

/// The marker over an idle treatment room (lacking a patient or a doctor) or a pharmacy that
/// produces nothing. Closed during assign mode and while a tutorial runs; it lets taps pass
/// while another room's medicine cabinet is open. In a pharmacy it stands at its own place in
/// the room's row (`pharmacyPosition`, from its template), clear of the pharmacist's status
/// icon over the room's middle, where she works.
class RoomStandby final : public QueloHospitalMobile::UI::UIItem,
                          public IRoomBound,
                          public AssignModeWidgets::Widget {
public:
    void Setup(HospitalRoom* room) override;
    [[nodiscard]] bool IsOpen() const { return isOpen; }
    void Open();
    void Close();
    void Check();
    void CheckTreatmentRoom();
    void CheckPharmacy();
    void OnHolderHasChanged();
    void OnRoomFinished(Data::HospitalDataRoom& trigger);
    void Activate(CabinetMedicines& trigger);
    void Deactivate(CabinetMedicines& trigger);
    void ListenToCabinet();
    /// Closes the marker for assign mode (hidden with the other widgets that give way).
    void OnAssignStart(AssignModeWidgets::Start& start) override;

    /// Where the marker stands on a pharmacy's overlay (its anchored position); unset, where
    /// its template puts it, as in a treatment room.
    std::optional<Engine::Vector2> pharmacyPosition;

    [[nodiscard]] HospitalRoom* Parent() const;
    /// Whether the marker's canvas group catches taps.
    [[nodiscard]] bool CatchesTaps() const;

protected:
    void OnDestroy() override;

private:
    Engine::Ref<HospitalRoom> parent;
    bool isOpen = false;
    std::vector<Engine::Connection> connections;
};

}  // namespace QueloHospitalMobile::Hospital::UI
