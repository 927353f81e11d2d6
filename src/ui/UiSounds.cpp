/*
 * Each request is raised to the listeners first and then handed to the sound manager if there is
 * one, so listeners hear of it even when nothing can play.
 */
#include "ui/UiSounds.h"

namespace QueloHospitalMobile::UI {

void UiSounds::Play(Sounds sound, bool looped) {
    Requested.Raise(sound, looped ? Action::PlayLooped : Action::Play);
    if (auto* manager = SoundManager::TryInstance()) {
        manager->InvokeSound(sound, 0.0f, looped);
    }
}

void UiSounds::Stop(Sounds sound) {
    Requested.Raise(sound, Action::Stop);
    if (auto* manager = SoundManager::TryInstance()) {
        manager->StopSound(sound);
    }
}

void UiSounds::SetBackgroundVolume(float volume) {
    VolumeRequested.Raise(volume);
    if (auto* manager = SoundManager::TryInstance()) {
        manager->SetBackgroundVolume(volume);
    }
}

}  // namespace QueloHospitalMobile::UI
