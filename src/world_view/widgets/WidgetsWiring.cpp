/*
 * Makes the room widgets and timer panels known to the component registry by name, and hands over
 * a callback that resets the state RoomSwapUI shares.
 */
#include "world_view/widgets/WidgetsWiring.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/reset/ResetList.h"
#include "world_view/widgets/RoomBreak.h"
#include "world_view/widgets/RoomDoctor.h"
#include "world_view/widgets/RoomDoctorBreak.h"
#include "world_view/widgets/RoomSwapUI.h"
#include "world_view/widgets/RoomTimeIndicator.h"
#include "world_view/widgets/TimerPanels.h"

namespace QueloHospitalMobile {

namespace {
// Built during static initialisation. Nothing refers to it by name, yet removing it would drop the
// callback.
const Engine::JoinReset joined([] { Hospital::UI::RoomSwapUI::ResetShared(); });
}  // namespace

void RegisterWidgetComponents() {
    using namespace Hospital::UI;
    auto& registry = Engine::ComponentRegistry::Instance();
    // Each name is a string of its own, so renaming a class leaves its registered name unchanged.
    registry.Register<RoomDoctor>("RoomDoctor");
    registry.Register<RoomBreak>("RoomBreak");
    registry.Register<RoomDoctorBreak>("RoomDoctorBreak");
    registry.Register<RoomSwapUI>("RoomSwapUI");
    registry.Register<RoomTimeIndicator>("RoomTimeIndicator");
    registry.Register<RoofTimeIndicator>("RoofTimeIndicator");
    registry.Register<TrainingMenuButton>("TrainingMenuButton");
    registry.Register<TreatmentPanel>("TreatmentPanel");
    registry.Register<ObservationPanel>("ObservationPanel");
    registry.Register<RecoveryPanel>("RecoveryPanel");
}

}  // namespace QueloHospitalMobile
