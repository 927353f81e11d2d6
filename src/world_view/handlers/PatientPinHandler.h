#pragma once

#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "world_view/PinHandler.h"
#include "world_view/handlers/CharacterProcessEvents.h"

#include <vector>

namespace NonPlayerCharacter {
class PatientData;
class Patient;
}  // namespace NonPlayerCharacter

namespace QueloHospitalMobile::Processes {
class ICollectable;
}
namespace QueloHospitalMobile::Hospital::Data {
class HospitalDataRoom;
}

namespace QueloHospitalMobile::Hospital::UI {

/// The pins over a patient: the disease pin starts assign mode, activity, power, bonus and video
/// pins shorten the running observation or treatment, and the enclosed pin collects it (paying
/// a treatment and sending the patient home). The pin follows the camera so that it stays near
/// the visible part of the screen.
class PatientPinHandler final : public PinHandler {
public:
    /// Where the pin sits for the camera's height and zoom.
    struct CameraOffset {
        static constexpr float patientOffset = 2.0f;
        static constexpr float possibleDifferenceZoomedIn = 11.0f;
        static constexpr float possibleDifferenceZoomedOut = 28.0f;
        static constexpr float maximumYOffset = 0.0f;
        static constexpr float defaultYOffset = 3.5f;
        /// The offset subtracted from the pin's place for a patient at world height `y`, with
        /// the camera at `cameraY` and zoomed by `zoom` (1 fully in).
        [[nodiscard]] static Engine::Vector3 GetOffset(float y, float cameraY, float zoom);
    };

    /// How much higher a patient's pin stands on every other seat of the lobby, in the units of
    /// its canvas (hundredths of a world unit): the seats are closer together than the pins are
    /// wide, so a row of pins at one height would run into one another.
    static constexpr float lobbySeatRaise = 100.0f;

    /// The pin an activity cooldown brings a patient in `room`: a bonus pin in the special
    /// treatment room, a power pin with chance `p` (r below p) in a treatment room outside the
    /// tutorial, otherwise an activity pin.
    [[nodiscard]] static PinTypes ChooseActivityPin(const Data::HospitalDataRoom& room, float r,
                                                    float p, bool tutorial);

    /// Binds the handler to its patient; a patient without a process shows its disease.
    void Setup(NonPlayerCharacter::PatientData* patientData);
    void Bind(Engine::Component& owner) override;
    [[nodiscard]] Owners Owner() const override { return Owners::Patient; }
    [[nodiscard]] NonPlayerCharacter::NPCData* Record() const override;
    /// Keeps the pin placed for the camera (every after-tick).
    void RefreshPosition(float deltaTime);
    /// Starts assign mode for this patient unless it is in a treatment room already.
    void OnPatientAssign();

    [[nodiscard]] NonPlayerCharacter::PatientData* PatientData() const { return patientData; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Click() override;
    void CustomizeSpawnedPin(PinTypes kind) override;
    void ListenTo(Orvane::Modules::Processes::Process& process, bool listen) override;
    void ListenToNPCs() override;
    /// Patient pins stay tappable in assign mode: the click itself filters.
    void SetClicking(bool enabled) override;
    /// So a patient's handler does not listen to assign mode.
    [[nodiscard]] bool HearsAssignMode() const override { return false; }

private:
    void OnProcessStart(Orvane::Modules::Processes::Process& process);
    void OnProcessEnd(Orvane::Modules::Processes::Process& process);
    void OnActivityEnded(Orvane::Modules::Processes::Process& process);
    void OnActivityCollected(Orvane::Modules::Processes::Process& process);
    void OnCollectableProcessCollected(Processes::ICollectable& collectable);
    void CollectActivity();
    void CollectProcess();
    void Drop(const char* effect);
    /// `lobbySeatRaise` for a patient on an odd seat of the lobby, otherwise none.
    [[nodiscard]] float SeatRaise() const;
    [[nodiscard]] NonPlayerCharacter::Patient* Patient() const;

    NonPlayerCharacter::PatientData* patientData = nullptr;
    Engine::Vector3 startPosition;
    Engine::Vector2 startAnchored;
    CharacterProcessEvents events;
    std::vector<Engine::Connection> ticks;
};

}  // namespace QueloHospitalMobile::Hospital::UI
