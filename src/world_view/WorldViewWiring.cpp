/*
 * Passes the world view's registration on to the timer panel templates.
 */
#include "world_view/WorldViewWiring.h"

#include "world_view/TimerPanel.h"

namespace QueloHospitalMobile {

void RegisterWorldViewComponents() {
    Hospital::UI::RegisterTimerPanelTemplates();
}

}  // namespace QueloHospitalMobile
