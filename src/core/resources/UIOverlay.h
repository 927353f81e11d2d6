#pragma once

#include "engine/core/Component.h"

namespace QueloHospitalMobile {

/// Puts the interface below its object on top of everything: each time it is enabled, every
/// descendant's interface graphic gets the overlay material. Its own object's graphic is left
/// as it is.
class UIOverlay final : public Engine::Component {
public:
    /// Breadth first over all descendants, shown or hidden.
    void SetMaterialsForGraphics();

protected:
    void OnEnable() override { SetMaterialsForGraphics(); }
};

}  // namespace QueloHospitalMobile
