#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "world_view/RoomOverlays.h"

#include <string>
#include <utility>
#include <vector>

namespace QueloHospitalMobile::Hospital::UI {

/// The observation room's own row. Its places panel stands at the room's outer end and its three
/// patients side by side beside it, so their pins take the top of the room up to the door's end;
/// the widgets the overlay shows in every room's row (the patient count, the add-patient button,
/// the room's icon and the room's pin) stand two by two beyond them. The panel carries the
/// widgets' places (from its template); bound when the room adds it under its overlay, it moves
/// each of those children of the overlay to its place. Nothing else moves them later, so the
/// places hold on either side of a floor and after swaps (a left room's overlay is turned, not
/// laid out again).
class ObservationRow final : public Engine::Component, public IRoomBound {
public:
    void Setup(HospitalRoom* room) override;

    /// A child of the overlay by its name path and where it stands (its anchored position).
    std::vector<std::pair<std::string, Engine::Vector2>> places;
};

}  // namespace QueloHospitalMobile::Hospital::UI
