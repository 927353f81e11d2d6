#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "ui/Dialog.h"

#include <memory>

namespace Engine {
class Slider;
class Text;
}  // namespace Engine
namespace NonPlayerCharacter {
class DoctorData;
}
namespace Orvane::Modules::Processes {
class Process;
}

namespace QueloHospitalMobile::UI {

/// A doctor's break with its progress ("slider_Statusbar", "txt_DoctorTimer") and a free skip
/// ("btn_Skip"). The game opens it nowhere; without a doctor set up its skip does nothing.
class SkipBreakDialog : public Dialog {
public:
    /// Follows the doctor's current process (moving off the one followed before).
    void Setup(std::shared_ptr<NonPlayerCharacter::DoctorData> doctor);
    void OnProcessRefresh(Orvane::Modules::Processes::Process& process);
    /// Skips the current process by all its remaining time, free, and closes.
    void SkipBreakProcess();

protected:
    void InitializeCustom() override;

private:
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Text> timer;
    std::shared_ptr<NonPlayerCharacter::DoctorData> data;
    Engine::Connection refreshed;
};

}  // namespace QueloHospitalMobile::UI
