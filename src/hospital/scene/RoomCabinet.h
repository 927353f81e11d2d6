#pragma once

#include "core/input/InputInterfaces.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}
namespace QueloHospitalMobile::Hospital::UI {
class ICabinetPopup;
}  // namespace QueloHospitalMobile::Hospital::UI
namespace Engine {
class SceneObject;
}

/// The medicine cabinet standing in a treatment room (tapped on its own layer, 10). While the
/// room's treatment can take a medicine, a tap opens the room's cabinet panel, from which the
/// patient is given one, and focuses the camera on the room; a second tap closes it again.
class RoomCabinet final : public Engine::Component,
                          public virtual QueloHospitalMobile::Events::IClick {
public:
    static constexpr int kLayer = 10;
    /// Whether the main tutorial runs (the game sets it); an open panel then stays open.
    static inline std::function<bool()> TutorialRuns;

    /// The overlay of the room the cabinet stands in (its grandparent), found once.
    [[nodiscard]] Engine::SceneObject* Overlay();
    /// The room's cabinet panel exists and is open.
    [[nodiscard]] bool IsOpen();

    [[nodiscard]] bool Interactable() const override { return true; }
    void SetInteractable(bool /*value*/) override {}
    /// A tap on the cabinet: what the room's cabinet pin does.
    void OnClick(Engine::Vector3 position) override;
    /// Opens the panel for the room's patient, or closes it.
    void Click();

protected:
    void OnCreate() override;

private:
    [[nodiscard]] QueloHospitalMobile::Hospital::HospitalRoom* OwnRoom();
    [[nodiscard]] QueloHospitalMobile::Hospital::UI::ICabinetPopup* Panel();

    Engine::Ref<Engine::SceneObject> ui;
};
