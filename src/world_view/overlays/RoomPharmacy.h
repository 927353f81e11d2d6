#pragma once

#include "engine/core/Ref.h"
#include "ui/base/UIItem.h"

namespace NonPlayerCharacter {
class Pharmacist;
}
namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}

namespace QueloHospitalMobile::Hospital::UI {

/// The pharmacy's widget on its overlay ("panel_PharmaUI"): the room's pin handler tells it
/// whether the pharmacist is shown working, idle, or not at all while finished medicines wait,
/// and it passes that on to the pharmacist's own small canvas.
class RoomPharmacy final : public QueloHospitalMobile::UI::UIItem {
public:
    enum class States { Idle, Working, Hidden };

    void Setup(HospitalRoom* room, NonPlayerCharacter::Pharmacist* npc);
    void SetIdle();
    void SetWork();
    void Hide();
    /// Turns the widget of a left room; it keeps no flag and does not follow swaps.
    void SetFlipped();

    /// What it was last told.
    [[nodiscard]] States State() const { return state; }
    [[nodiscard]] HospitalRoom* BoundRoom() const;
    [[nodiscard]] NonPlayerCharacter::Pharmacist* BoundPharmacist() const;

private:
    Engine::Ref<HospitalRoom> room;
    Engine::Ref<NonPlayerCharacter::Pharmacist> pharmacist;
    States state = States::Idle;
};

}  // namespace QueloHospitalMobile::Hospital::UI
