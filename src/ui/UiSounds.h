#pragma once

#include "core/sound/SoundManager.h"
#include "engine/events/Event.h"

namespace QueloHospitalMobile::UI {

/// The interface's way to the sound manager: effects, the menu music and the background volume.
/// Nothing plays while the game has no sound manager. `Requested` tells who listens what the
/// interface asked for, played or not.
class UiSounds {
public:
    using Sounds = SoundManager::Sounds;
    enum class Action { Play, PlayLooped, Stop };

    UiSounds() = delete;

    static void Play(Sounds sound, bool looped = false);
    static void Stop(Sounds sound);
    static void SetBackgroundVolume(float volume);

    static inline Engine::Event<Sounds, Action> Requested;
    static inline Engine::Event<float> VolumeRequested;
};

}  // namespace QueloHospitalMobile::UI
