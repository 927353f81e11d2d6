#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "ui/base/UIItem.h"
#include "world_view/overlays/AssignModeWidgets.h"

#include <vector>

namespace Engine {
class Image;
}  // namespace Engine
namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
namespace Data {
class HospitalDataRoom;
}
}  // namespace QueloHospitalMobile::Hospital

namespace QueloHospitalMobile::Hospital::UI {

class CabinetMedicines;

/// The add-patient button of a room that can take a patient: shown while the room has a free
/// place for one and no assignment runs; a tap opens the list of waiting patients that fit the
/// room. Its image "btn_AddPatient" takes no taps while a cabinet is open or swap mode is on.
class RoomPatient final : public QueloHospitalMobile::UI::UIItem, public AssignModeWidgets::Widget {
public:
    void Setup(HospitalRoom* room);
    void RefreshPanel();
    void RefreshPanel(Data::HospitalDataRoom& data);
    void OnClick();
    void Activate();
    void Deactivate();
    void Activate(CabinetMedicines& trigger);
    void Deactivate(CabinetMedicines& trigger);
    /// Assign mode hides the button (with the other widgets that give way, see
    /// AssignModeWidgets); its end shows it again as the room allows.
    void OnAssignStart(AssignModeWidgets::Start& start) override;
    void OnAssignDisabled();
    void OnSwapped(HospitalRoom& trigger);

    [[nodiscard]] bool IsFlipped() const { return isFlipped; }
    [[nodiscard]] bool IsInAssignMode() const { return isInAssignMode; }
    /// Whether "btn_AddPatient" catches taps.
    [[nodiscard]] bool CatchesTaps() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void RefreshCatching();

    Engine::Ref<HospitalRoom> room;
    Engine::Ref<Engine::Image> button;
    bool isInAssignMode = false;
    bool isFlipped = false;
    bool swapHolds = false;
    bool cabinetHolds = false;
    std::vector<Engine::Connection> connections;
};

}  // namespace QueloHospitalMobile::Hospital::UI
