#pragma once

#include "ui/base/ProcessListenerUserInterface.h"

namespace NonPlayerCharacter {
class PatientData;
}
namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}

namespace QueloHospitalMobile::Hospital::UI {

/// What the characters, rooms and settings know of the timer panels over a running treatment,
/// observation or rest: the characters ask their listener holder for one of the three kinds
/// below, set it up and attach it to the process; the settings refresh every panel when their
/// switch changes. The panels themselves live with the world view's widgets.
class TimerPanel : public QueloHospitalMobile::UI::ProcessListenerUserInterface {
public:
    /// The saved switch of the settings: when on, the panels show only while their room has the
    /// camera's focus.
    static constexpr const char* kDisablingKey = "EnabledPanelDisabling";

    /// A patient's treatment or observation panel: the patient and the room it is in.
    virtual void Setup(const NonPlayerCharacter::PatientData& patient, HospitalRoom& room) {
        (void)patient;
        (void)room;
    }
    /// A resting doctor's panel: the room the doctor rests in.
    virtual void Setup(HospitalRoom& room) { (void)room; }
    /// Shown while the switch is off, hidden while it is on (the room's focus shows it again).
    virtual void RefreshPanel() = 0;
};

/// The treatment timer over a treatment room.
class TreatmentTimer : public TimerPanel {};
/// The timer of one observed patient's place in an observation room.
class ObservationTimer : public TimerPanel {};
/// The rest timer over a doctor resting in the break room.
class RecoveryTimer : public TimerPanel {};

/// Tells the listener holders which template makes each kind of timer panel.
void RegisterTimerPanelTemplates();

}  // namespace QueloHospitalMobile::Hospital::UI
