#pragma once

#include "engine/core/Component.h"
#include "hospital/processes/IProcessListener.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace NonPlayerCharacter {
class PatientData;
}
namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}

namespace QueloHospitalMobile::Hospital::UI {

/// What the timer panels share: the processes they follow. For now a panel only keeps track
/// of them; showing the time is the world view's.
class ProcessPanel : public Engine::Component, public Processes::IProcessListener {
public:
    [[nodiscard]] bool IsAttachedTo(
        const Orvane::Modules::Processes::Process& process) const override {
        return std::find(attached.begin(), attached.end(), &process) != attached.end();
    }
    void AttachTo(Orvane::Modules::Processes::Process& process) override {
        if (!IsAttachedTo(process)) {
            attached.push_back(&process);
        }
    }
    void DetachFrom(Orvane::Modules::Processes::Process& process) override {
        std::erase(attached, &process);
    }
    /// How many processes the panel follows.
    [[nodiscard]] std::size_t AttachedCount() const { return attached.size(); }

    /// The saved switch of the settings: when on, the panels show only while their room has the
    /// camera's focus.
    static constexpr std::string_view kDisablingKey = "EnabledPanelDisabling";
    /// Shows the panel while the switch is off and hides it while it is on (its room's focus
    /// shows it again).
    void RefreshPanel();

private:
    // Identities only, compared and never followed: the processes' owners detach them.
    std::vector<const Orvane::Modules::Processes::Process*> attached;
};

/// The treatment timer on a treatment room's interface.
class TreatmentPanel final : public ProcessPanel {
public:
    static constexpr std::string_view FullTypeName =
        "QueloHospitalMobile.Hospital.UI.TreatmentPanel";
    void Setup(const NonPlayerCharacter::PatientData& patient, HospitalRoom& room) {
        (void)patient;
        (void)room;
    }
};

/// One patient place's timer on an observation room's interface.
class ObservationPanel final : public ProcessPanel {
public:
    static constexpr std::string_view FullTypeName =
        "QueloHospitalMobile.Hospital.UI.ObservationPanel";
    void Setup(const NonPlayerCharacter::PatientData& patient, HospitalRoom& room) {
        (void)patient;
        (void)room;
    }
};

/// A resting doctor's timer on a break room's interface.
class RecoveryPanel final : public ProcessPanel {
public:
    static constexpr std::string_view FullTypeName =
        "QueloHospitalMobile.Hospital.UI.RecoveryPanel";
    void Setup(HospitalRoom& room) { (void)room; }
};

}  // namespace QueloHospitalMobile::Hospital::UI
