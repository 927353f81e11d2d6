/*
 * Drives at most one voice per source: Play keeps the handle that Stop, SetVolume and IsPlaying
 * hand back to the backend, and 0 means there is no voice to address.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace Engine {

AudioSource::~AudioSource() {
    if (voice != 0) {
        if (IAudioBackend* backend = Audio::TryBackend()) {
            backend->Stop(voice);
        }
    }
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    if (voice != 0) {
        Audio::Backend().SetVolume(voice, volume);
    }
}

void AudioSource::Play() {
    if (!IsAlive() || !IsActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source on '" + Name() + "'");
        return;
    }
    if (!clip) {
        return;
    }
    // Ends the earlier voice first; its handle is overwritten next, and a looped sound could then
    // no longer be stopped from here.
    Stop();
    voice = Audio::Backend().Play(*clip, loop, volume);
}

void AudioSource::Stop() {
    if (voice != 0) {
        Audio::Backend().Stop(voice);
        voice = 0;
    }
}

bool AudioSource::IsPlaying() const {
    return voice != 0 && Audio::Backend().IsPlaying(voice);
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace Engine
