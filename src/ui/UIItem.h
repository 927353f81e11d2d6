#pragma once

#include "engine/core/Component.h"

namespace QueloHospitalMobile::UI {

/// The base of every interface widget, a scene component of its own kind: it is never made by
/// itself, only as one of the widgets derived from it. A widget that overrides the creation step
/// calls UIItem::OnCreate() first, so what every widget does on creation runs for all of them.
class UIItem : public Engine::Component {
public:
    ~UIItem() override = 0;

protected:
    UIItem() = default;
    /// Does nothing in the base.
    void OnCreate() override;
};

}  // namespace QueloHospitalMobile::UI
