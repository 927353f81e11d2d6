#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Event.h"

namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
class Hospital;
}  // namespace QueloHospitalMobile::Hospital

// What the tower knows of the overlays a room and the roof carry, and the stand-ins still left.
namespace QueloHospitalMobile::Hospital::UI {

/// A widget of a room's overlay that the room binds when it is set up (the room's own set-up and
/// the overlay look their widgets up by this and bind them without knowing their kinds).
class IRoomBound {
public:
    virtual ~IRoomBound() = default;
    virtual void Setup(HospitalRoom* room) = 0;
};

/// A widget the tower binds at the end of its loading (the roof's training button).
class ITowerBound {
public:
    virtual ~ITowerBound() = default;
    virtual void Setup(Hospital* tower, int doctorsOnRoof) = 0;
};

/// A place's new-content hint: shown while the player has newly unlocked rooms to build.
class INewContentHint {
public:
    virtual ~INewContentHint() = default;
    virtual void SetHint(bool active) = 0;
    [[nodiscard]] virtual bool HintShown() const = 0;
};

/// A component bound to one room of the tower.
class RoomBound : public Engine::Component, public IRoomBound {
public:
    void Setup(HospitalRoom* value) override { room = value; }
    [[nodiscard]] HospitalRoom* BoundRoom() const { return room; }

private:
    HospitalRoom* room = nullptr;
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
/// The head-of-department panel of the chief doctor's room.
class RoomHeadOfDepartment final : public RoomBound {};

}  // namespace QueloHospitalMobile::Hospital::UI
