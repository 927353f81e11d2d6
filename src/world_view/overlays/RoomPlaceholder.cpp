/*
 * Shows and hides the add icon, the hint and the pulsing overlay of an empty place as the assign
 * and build modes start and end. OnCreate looks the three children up once and subscribes to the
 * mode events; the handlers then switch objects on or off and set isEnabled. OnUpdate reads that
 * flag and, while it is set, moves the overlay's colour towards desiredColor, swapping the target
 * whenever it is reached.
 */
#include "world_view/overlays/RoomPlaceholder.h"

#include "core/game/Game.h"
#include "core/player/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/scene/HospitalRoom.h"
#include "world_view/overlays/OverlayParts.h"

namespace QueloHospitalMobile::Hospital::UI {

namespace {

// Share of the remaining gap closed by each update, so the fade slows as it nears its target. Red
// going from 1.0 to about 0.463 passes 0.893 and then 0.807. The step ignores elapsed time, so the
// pulse's speed follows the update rate.
constexpr float kStep = 0.2f;
// Compared with a squared distance, so it stands for a distance of 1e-5. A threshold is needed
// because the shrinking steps only approach the target; a fade between the two colours takes about
// fifty updates to get this close.
constexpr float kReached = 1e-10f;

float SquaredDistance(const Engine::Color& a, const Engine::Color& b) {
    const float r = a.r - b.r;
    const float g = a.g - b.g;
    const float bl = a.b - b.b;
    const float al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

}  // namespace

const Engine::Color RoomPlaceholder::lightblueColor(118.0f / 255.0f, 227.0f / 255.0f,
                                                    233.0f / 255.0f, 1.0f);
const Engine::Color RoomPlaceholder::enabledColor(1.0f, 1.0f, 1.0f, 0.75f);

void RoomPlaceholder::OnCreate() {
    UIItem::OnCreate();
    overlay = Engine::Ref<Engine::Image>(
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(this,
                                                                           "panel_PatientFit"));
    icon = Engine::Ref<Engine::Image>(
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(this, "img_Add"));
    if (Engine::SceneObject* found = GetSceneObject().FindChild("panel_NewContent")) {
        hint = Engine::Ref<Engine::SceneObject>(found);
    }
    for (const auto& [present, child] : {std::pair{static_cast<bool>(overlay), "panel_PatientFit"},
                                         std::pair{static_cast<bool>(icon), "img_Add"},
                                         std::pair{static_cast<bool>(hint), "panel_NewContent"}}) {
        // A missing child is reported but does not stop the setup; the other methods check each
        // reference before using it.
        if (!present) {
            Overlays::Missing(*this, "RoomPlaceholder", child);
        }
    }
    if (auto* image = overlay.Get()) {
        image->GetSceneObject().SetActive(false);
    }
    auto* game = Game::Current();
    // The hint takes its first state from the player, since the unlock may have happened before
    // this overlay existed.
    SetHint(game != nullptr && game->Player().UnlockedNewContent());
    Listen(HospitalRoom::Assign::Enabled, [this] { HideIcon(); });
    Listen(HospitalRoom::Assign::Disabled, [this] { ShowIcon(); });
    Listen(HospitalRoom::Assign::Aborted, [this] { ShowIcon(); });
    Listen(HospitalRoom::Build::Enabled, [this] { OnEnabled(); });
    Listen(HospitalRoom::Build::Disabled, [this] { OnDisabled(); });
    Listen(HospitalRoom::Build::Aborted, [this] { OnDisabled(); });
}

Engine::Image* RoomPlaceholder::Overlay() const {
    return overlay.Get();
}

Engine::Image* RoomPlaceholder::Icon() const {
    return icon.Get();
}

void RoomPlaceholder::SetHint(bool active) {
    hintShown = active;
    if (auto* shown = hint.Get()) {
        shown->SetActive(active);
    }
}

void RoomPlaceholder::HideIcon() {
    if (auto* image = icon.Get()) {
        image->GetSceneObject().SetActive(false);
    }
    isEnabled = false;
    if (auto* image = overlay.Get()) {
        image->SetColor(enabledColor);
        image->GetSceneObject().SetActive(false);
    }
}

void RoomPlaceholder::ShowIcon() {
    if (auto* image = icon.Get()) {
        image->GetSceneObject().SetActive(true);
    }
    // Assign mode has cleared its choice before it ends, so no place is marked for a patient's
    // missing room: the overlay stays hidden.
    isEnabled = false;
    if (auto* image = overlay.Get()) {
        image->SetColor(enabledColor);
        image->GetSceneObject().SetActive(false);
    }
}

void RoomPlaceholder::OnEnabled() {
    // Leaves this place unmarked once an empty room has been selected.
    if (HospitalRoom::Build::AlreadySelectedAnEmptyRoom()) {
        return;
    }
    auto* image = overlay.Get();
    if (image == nullptr) {
        return;
    }
    // Set only after the overlay is known to exist, so IsPulsing stays false without one.
    isEnabled = true;
    image->GetSceneObject().SetActive(true);
    // The pulse starts at white and heads for light blue, whatever colour an earlier build mode
    // left behind.
    desiredColor = lightblueColor;
    image->SetColor(enabledColor);
}

void RoomPlaceholder::OnDisabled() {
    isEnabled = false;
    if (auto* image = overlay.Get()) {
        image->GetSceneObject().SetActive(false);
    }
}

void RoomPlaceholder::OnUpdate() {
    auto* image = overlay.Get();
    if (!isEnabled || image == nullptr) {
        return;
    }
    Engine::Color colour = image->GetColor();
    // The target is swapped before the step, so the same update already moves away from the colour
    // just reached and the pulse does not pause.
    if (SquaredDistance(colour, desiredColor) < kReached) {
        desiredColor = desiredColor == enabledColor ? lightblueColor : enabledColor;
    }
    colour.r += (desiredColor.r - colour.r) * kStep;
    colour.g += (desiredColor.g - colour.g) * kStep;
    colour.b += (desiredColor.b - colour.b) * kStep;
    colour.a += (desiredColor.a - colour.a) * kStep;
    image->SetColor(colour);
}

}  // namespace QueloHospitalMobile::Hospital::UI
