#pragma once

#include "engine/core/Ref.h"
#include "ui/base/UIItem.h"

#include <cstdint>

namespace Engine {
class Text;
}

namespace QueloHospitalMobile::UI {

/// The HUD's sale button: shown while a sale runs, with its time left on "panel_Timer"; a tap
/// opens the shop on the sale's tab (nothing while a dialog is open).
class SaleButton : public UIItem {
public:
    /// Shows the button exactly while a sale runs.
    void Check();
    void OnClick();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::Ref<Engine::Text> timer;
    std::int64_t shown = -2;
};

}  // namespace QueloHospitalMobile::UI
