#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace QueloHospitalMobile::Hospital {

class HospitalRoof;

/// The tower in the scene: the root of the "Prefabs/Hospital" copy.
///
/// For now it only finds its roof; floors, rooms and the facade come with the tower.
class Hospital final : public Engine::Component {
public:
    /// The first descendant named "HospitalRoof" that has a roof, found once and kept; none
    /// when the tower has none.
    [[nodiscard]] HospitalRoof* Roof();

private:
    Engine::Ref<HospitalRoof> roof;
};

}  // namespace QueloHospitalMobile::Hospital
