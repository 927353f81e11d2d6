/*
 * Moves the roof's flag between a low and a high position to show whether finished training is
 * waiting. Doctor changes and the player's unlock both lead to CheckState, which sets the
 * visibility and calls Switch when the wanted end differs; OnUpdate then plays the move. isActive
 * holds the end the flag rests at or heads for, and run tells whether a move is under way.
 */
#include "hospital/scene/HospitalFlag.h"

#include "core/game/Game.h"
#include "core/player/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reset/ResetList.h"
#include "engine/time/Time.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/Easings.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"

#include <algorithm>
#include <stdexcept>

namespace QueloHospitalMobile::Hospital {

namespace {

const Engine::JoinReset joined([] {
    HospitalFlag::Characters::FinishedTrainingWaits = nullptr;
    HospitalFlag::Characters::DoctorChanged.Clear();
});

}  // namespace

void HospitalFlag::OnCreate() {
    doctorsConnection = Characters::DoctorChanged.Add([this] { CheckState(); });
    flag = Engine::Ref<Engine::Transform>(
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(this, "flag"));
    if (!flag) {
        throw std::runtime_error("Unable to find flag!");
    }
    // The flag is put low and at rest before the first CheckState, so a training that already
    // waits shows up as a difference and raises it.
    isActive = false;
    run = false;
    flag->SetLocalPosition(inactivePosition);
    isListeningToPlayer = false;
    CheckUnlockedDoctorFeatures();
}

void HospitalFlag::CheckUnlockedDoctorFeatures() {
    auto* store = SaveHandler::Module();
    isUnlocked = store != nullptr && store->Get<bool>("UnlockedDoctorFeatures");
    if (isUnlocked) {
        CheckState();
    } else if (!isListeningToPlayer) {
        ListenToPlayer();
    }
}

void HospitalFlag::ListenToPlayer() {
    if (Game* game = Game::Current()) {
        playerConnection = game->Player().UnlockedDoctorFeatures.Add(
            [this](Core::Player&) { OnPlayerUnlockedDoctorFeatures(); });
    }
    isListeningToPlayer = true;
    CheckState();
}

void HospitalFlag::OnPlayerUnlockedDoctorFeatures() {
    playerConnection.Disconnect();
    isUnlocked = true;
    isListeningToPlayer = false;
    CheckState();
}

void HospitalFlag::CheckState() {
    if (!flag) {
        return;
    }
    flag->GetSceneObject().SetActive(isUnlocked);
    const bool finished = Characters::FinishedTrainingWaits && Characters::FinishedTrainingWaits();
    // Switch only toggles, so it is called on a difference alone; a repeated DoctorChanged leaves
    // a running move undisturbed.
    if (isActive != finished) {
        Switch();
    }
}

void HospitalFlag::Switch() {
    if (!run) {
        timer = 0.0f;
    }
    run = true;
    isActive = !isActive;
}

void HospitalFlag::OnUpdate() {
    if (!run || !flag) {
        return;
    }
    timer += Engine::Time::DeltaTime();
    // The factor 2 is 1 / duration and has to change with it: 0.25 s gives t = 0.5, and 0.5 s
    // gives 1. The position is written before run is cleared, so a late last frame, say 0.53 s, is
    // clamped to 1 and still reaches the end.
    const float t = std::clamp(timer * 2.0f, 0.0f, 1.0f);
    const float e = isActive ? Easings::EaseOut(t, EasingTypes::Cubic)
                             : Easings::EaseIn(1.0f - t, EasingTypes::Cubic);
    flag->SetLocalPosition(inactivePosition + (activePosition - inactivePosition) * e);
    run = timer < duration;
}

}  // namespace QueloHospitalMobile::Hospital
