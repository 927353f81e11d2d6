/*
 * Simulates playback with a list of voices whose positions advance only in Update. Play appends a
 * voice under a new id; Stop, or reaching the end of a one-shot, sets that id to 0 to mark the
 * entry as finished. Finished entries stay in the list, skipped by the other methods, until a
 * later Play removes them.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

AudioVoice SilentAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
    // A clip without length is refused, which also keeps a zero divisor out of the fmod in Update.
    if (clip.Length() <= 0.0f) {
        return 0;
    }
    // Finished voices are dropped here rather than in Update, so the list only grows with the
    // number of sounds playing at once.
    std::erase_if(voices, [](const Voice& v) { return v.id == 0; });
    Voice v;
    v.id = nextId++;
    v.length = clip.Length();
    v.volume = volume;
    v.loop = loop;
    voices.push_back(v);
    return v.id;
}

void SilentAudioBackend::Stop(AudioVoice voice) {
    if (Voice* v = Find(voice)) {
        v->id = 0;
    }
}

void SilentAudioBackend::SetVolume(AudioVoice voice, float volume) {
    if (Voice* v = Find(voice)) {
        v->volume = volume;
    }
}

bool SilentAudioBackend::IsPlaying(AudioVoice voice) const {
    return Find(voice) != nullptr;
}

void SilentAudioBackend::Update(float unscaledDeltaTime) {
    for (Voice& v : voices) {
        if (v.id == 0) {
            continue;
        }
        v.position += unscaledDeltaTime;
        if (v.position >= v.length) {
            if (v.loop) {
                // The overshoot carries over into the next round: with a length of 2.0 and a
                // position of 2.5, the loop goes on from 0.5.
                v.position = std::fmod(v.position, v.length);
            } else {
                v.id = 0;
            }
        }
    }
}

int SilentAudioBackend::PlayingCount() const {
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.id != 0; }));
}

std::vector<float> SilentAudioBackend::PlayingVolumes() const {
    std::vector<float> out;
    for (const Voice& v : voices) {
        if (v.id != 0) {
            out.push_back(v.volume);
        }
    }
    return out;
}

float SilentAudioBackend::VolumeOf(AudioVoice voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : -1.0f;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(AudioVoice voice) const {
    // Finished entries have id 0, so without this check a search for 0 would return one of them.
    if (voice == 0) {
        return nullptr;
    }
    for (const Voice& v : voices) {
        if (v.id == voice) {
            return &v;
        }
    }
    return nullptr;
}

SilentAudioBackend::Voice* SilentAudioBackend::Find(AudioVoice voice) {
    return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

}  // namespace Engine
