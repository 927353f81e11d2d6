#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "ui/base/UIItem.h"
#include "world_view/RoomOverlays.h"

#include <vector>

namespace QueloHospitalMobile::Hospital::UI {
class CabinetMedicines;
}

namespace QueloHospitalMobile::UI {

/// The badge of the special treatment room's head of department: a tap opens the
/// head-of-department dialog while no other dialog is open. Hidden during assign mode; taps pass
/// through it while any room's medicine cabinet is open. Mirrored on the left of its floor and
/// turned with the room's swaps.
class RoomHeadOfDepartment final : public UIItem, public Hospital::UI::IRoomBound {
public:
    void Setup(Hospital::HospitalRoom* room) override;
    void Activate(Hospital::UI::CabinetMedicines& cabinet);
    void Deactivate(Hospital::UI::CabinetMedicines& cabinet);
    void OnClicked();
    void OnSwapped(Hospital::HospitalRoom& trigger);

    [[nodiscard]] Hospital::HospitalRoom* Room() const;
    [[nodiscard]] bool IsFlipped() const { return isFlipped; }
    /// Whether taps reach the badge.
    [[nodiscard]] bool CatchesTaps() const;

protected:
    void OnCreate() override;

private:
    void OnAssignEnabled();
    void OnAssignDisabled();
    void Refresh();

    Engine::Ref<Hospital::HospitalRoom> room;
    std::vector<Engine::Connection> connections;
    bool isInAssignMode = false;
    bool isFlipped = false;
};

}  // namespace QueloHospitalMobile::UI
