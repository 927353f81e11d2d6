#pragma once

#include <string_view>

namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
class Hospital;
}  // namespace QueloHospitalMobile::Hospital

// What the tower knows of the overlays a room and the roof carry.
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

/// A room's medicine-cabinet popup as the tower knows it: the cabinet's tap opens and closes it.
/// The popup itself, with the events the room's widgets follow, is `CabinetMedicines` of the
/// room overlays.
class ICabinetPopup {
public:
    virtual ~ICabinetPopup() = default;
    [[nodiscard]] virtual bool IsOpen() const = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

/// A row of the cabinet popup: one medicine at one quality (0 to 3, 3 the premium one).
class ICabinetRow {
public:
    virtual ~ICabinetRow() = default;
    /// Shows the medicine of the treatment room `room` at `quality` with the stored amount.
    virtual void SetupForCabinetMedicines(int roomDataIdentifier, std::string_view room,
                                          int quality) = 0;
    [[nodiscard]] virtual int Quality() const = 0;
};

}  // namespace QueloHospitalMobile::Hospital::UI
