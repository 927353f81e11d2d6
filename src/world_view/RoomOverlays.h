#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"

namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
class Hospital;
}  // namespace QueloHospitalMobile::Hospital

// The overlays a room and the roof carry. For now each only remembers what it was bound to; what
// they show (pins, standby and swap panels, the walking-time indicator, the training button) comes
// with the world view.
namespace QueloHospitalMobile::Hospital::UI {

/// A component bound to one room of the tower.
class RoomBound : public Engine::Component {
public:
    void Setup(HospitalRoom* value) { room = value; }
    [[nodiscard]] HospitalRoom* BoundRoom() const { return room; }

private:
    HospitalRoom* room = nullptr;
};

/// The room overlay on a room's canvas.
class Room final : public RoomBound {};
/// The standby panel of a treatment room or a pharmacy.
class RoomStandby final : public RoomBound {};
/// The swap overlay.
class RoomSwapUI final : public RoomBound {};
/// The overlay of an empty floor side. Its new-content hint (the child "panel_NewContent") shows
/// from its creation while the player has newly unlocked rooms to build, and whenever a level-up
/// unlocks some.
class RoomPlaceholder final : public RoomBound {
public:
    void SetHint(bool active);
    [[nodiscard]] bool HintShown() const { return hintShown; }

protected:
    void OnCreate() override;

private:
    bool hintShown = false;
};
/// The chief doctor's rest panel.
class RoomDoctorBreak final : public RoomBound {
public:
    void SetRoom(HospitalRoom* value) { Setup(value); }
};
/// The roof's walking-time indicator.
class RoofTimeIndicator final : public RoomBound {
public:
    void AttachToRoom(HospitalRoom* value) { Setup(value); }
};
/// The roof's training button: the tower and the number of doctors on the roof.
class TrainingMenuButton final : public Engine::Component {
public:
    void Setup(Hospital* value, int doctors) {
        tower = value;
        doctorsOnRoof = doctors;
    }
    [[nodiscard]] Hospital* Tower() const { return tower; }
    [[nodiscard]] int DoctorsOnRoof() const { return doctorsOnRoof; }

private:
    Hospital* tower = nullptr;
    int doctorsOnRoof = 0;
};
/// The cabinet's medicine panel on a room's canvas, shown while it is open. So far it opens and
/// closes; the medicines it offers come with the management dialogs.
class CabinetMedicines final : public RoomBound {
public:
    /// A cabinet was opened, closed.
    static inline Engine::Event<CabinetMedicines&> Opened, Closed;

    [[nodiscard]] bool IsOpen() const { return open; }
    void Open() {
        open = true;
        GetSceneObject().SetActive(true);
        Opened.Raise(*this);
    }
    void Close() {
        open = false;
        GetSceneObject().SetActive(false);
        Closed.Raise(*this);
    }

private:
    bool open = false;
};
/// The pharmacy's widget on its overlay: whether the pharmacist is shown working, idle or not
/// at all while the finished medicines wait. So far it remembers what it was told.
class RoomPharmacy final : public RoomBound {
public:
    enum class States { Idle, Working, Hidden };
    void Hide() { state = States::Hidden; }
    void SetWork() { state = States::Working; }
    void SetIdle() { state = States::Idle; }
    [[nodiscard]] States State() const { return state; }

private:
    States state = States::Idle;
};
/// The head-of-department panel of the chief doctor's room.
class RoomHeadOfDepartment final : public RoomBound {};

}  // namespace QueloHospitalMobile::Hospital::UI
