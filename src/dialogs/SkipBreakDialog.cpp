/*
 * Shows the progress of a doctor's current process and ends it on request. `InitializeCustom`
 * finds the widgets, `Setup` subscribes to the process, and each refresh event then redraws the
 * bar and the timer. The skip acts on the doctor's stored data, so it needs a `Setup` first.
 */
#include "dialogs/SkipBreakDialog.h"

#include "characters/doctors/DoctorData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "hospital/processes/Process.h"
#include "hospital/processes/Processor.h"

#include <utility>

namespace QueloHospitalMobile::UI {

void SkipBreakDialog::InitializeCustom() {
    slider = Engine::Ref<Engine::Slider>(
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Slider>(this,
                                                                            "slider_Statusbar"));
    timer = Engine::Ref<Engine::Text>(
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(this, "txt_DoctorTimer"));
    if (auto* skip =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(this, "btn_Skip")) {
        skip->onClick.AddListener(*this, [this] { SkipBreakProcess(); });
    }
}

void SkipBreakDialog::Setup(std::shared_ptr<NonPlayerCharacter::DoctorData> doctor) {
    // Only the last doctor's process refreshes the dialog.
    refreshed.Disconnect();
    data = std::move(doctor);
    if (!data) {
        return;
    }
    // Only the process running at this moment is followed; one that starts later needs another
    // `Setup`.
    if (auto* process = data->Processor().Current()) {
        refreshed = process->Refreshed.Add(
            [this](Orvane::Modules::Processes::Process& p) { OnProcessRefresh(p); });
    }
}

void SkipBreakDialog::OnProcessRefresh(Orvane::Modules::Processes::Process& process) {
    if (!data) {
        return;
    }
    const float remaining = process.Remaining();
    const int duration = process.Duration();
    if (auto* bar = slider.Get()) {
        // The bar shows the finished share: with a duration of 60 and 15 remaining it stands at
        // 0.75. A duration of 0 gives a full bar instead of a division by zero.
        bar->SetValue(duration > 0 ? 1.0f - remaining / static_cast<float>(duration) : 1.0f);
    }
    if (auto* text = timer.Get()) {
        text->SetText(NumberExtension::ToGameTime(remaining));
    }
}

void SkipBreakDialog::SkipBreakProcess() {
    if (!data) {
        return;
    }
    // The process is looked up again at the press, so it may differ from the one followed. With
    // none running, nothing is skipped and the dialog stays open.
    if (auto* process = data->Processor().Current()) {
        process->Skip(process->Remaining());
        Close();
    }
}

}  // namespace QueloHospitalMobile::UI
