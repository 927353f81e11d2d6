#include "world_view/WorldViewWiring.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/reset/ResetList.h"
#include "world_view/RoomOverlays.h"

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
    registry.Register<RoomSwapUI>("RoomSwapUI");
    registry.Register<RoomDoctorBreak>("RoomDoctorBreak");
    registry.Register<RoofTimeIndicator>("RoofTimeIndicator");
    registry.Register<TrainingMenuButton>("TrainingMenuButton");
    registry.Register<RoomHeadOfDepartment>("RoomHeadOfDepartment");
    registry.Register<CabinetMedicines>("CabinetMedicines");
}

}  // namespace QueloHospitalMobile
