/*
 * Sets a room placeholder's new-content hint at creation from the player's unlocked content, or
 * off when no game is current; the flag is recorded even without a hint child.
 */
#include "world_view/RoomOverlays.h"

#include "core/game/Game.h"
#include "core/player/Player.h"
#include "engine/core/SceneObject.h"

namespace QueloHospitalMobile::Hospital::UI {

void RoomPlaceholder::OnCreate() {
    auto* game = Game::Current();
    SetHint(game != nullptr && game->Player().UnlockedNewContent());
}

void RoomPlaceholder::SetHint(bool active) {
    hintShown = active;
    if (auto* hint = GetSceneObject().FindChild("panel_NewContent")) {
        hint->SetActive(active);
    }
}

}  // namespace QueloHospitalMobile::Hospital::UI
