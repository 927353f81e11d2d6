#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}

namespace QueloHospitalMobile::Hospital::UI {

/// The assign information panel of a room ("panel_AssignInformation", "…Flipped" on a floor's
/// left side). So far it remembers the room it is attached to; what it shows comes with assign
/// mode's panels.
class AssignPanel final : public Engine::Component {
public:
    void AttachToRoom(HospitalRoom* value);
    [[nodiscard]] HospitalRoom* Room() const;

private:
    Engine::Ref<HospitalRoom> room;
};

}  // namespace QueloHospitalMobile::Hospital::UI
