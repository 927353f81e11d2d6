/*
 * Fills the listener holders' table with three entries, each tying a prefab path to a timer type
 * and a panel component name, so a request by type finds its template.
 */
#include "world_view/TimerPanel.h"

#include "hospital/processes/ProcessListenersHolder.h"

namespace QueloHospitalMobile::Hospital::UI {

void RegisterTimerPanelTemplates() {
    using Holder = QueloHospitalMobile::Processes::ProcessListenersHolder;
    // Entries that give no fourth value leave it to the entry's own default.
    Holder::SetEntry({"Prefabs/IngameUI/Room/panel_treatment", typeid(TreatmentTimer),
                      "QueloHospitalMobile.Hospital.UI.TreatmentPanel"});
    Holder::SetEntry({"Prefabs/IngameUI/Staff/panel_Recovery", typeid(RecoveryTimer),
                      "QueloHospitalMobile.Hospital.UI.RecoveryPanel"});
    // One panel for each of an observation room's three places.
    Holder::SetEntry({"Prefabs/IngameUI/Room/panel_ObservationSlot", typeid(ObservationTimer),
                      "QueloHospitalMobile.Hospital.UI.ObservationPanel", 3});
}

}  // namespace QueloHospitalMobile::Hospital::UI
