#include "world_view/WorldViewWiring.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/reset/ResetList.h"
#include "world_view/RoomOverlays.h"
#include "world_view/TimerPanel.h"

namespace QueloHospitalMobile {

namespace {
const Engine::JoinReset joined([] {
    Hospital::UI::CabinetMedicines::Opened.Clear();
    Hospital::UI::CabinetMedicines::Closed.Clear();
});
}  // namespace

void RegisterWorldViewComponents() {
    using namespace Hospital::UI;
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<RoomHeadOfDepartment>("RoomHeadOfDepartment");
    registry.Register<CabinetMedicines>("CabinetMedicines");
    RegisterTimerPanelTemplates();
}

}  // namespace QueloHospitalMobile
