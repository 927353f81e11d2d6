#pragma once

#include "engine/audio/IAudioBackend.h"

#include <vector>

namespace Engine {

/// Plays nothing but keeps time like a device would: a one-shot voice stops once its clip's length
/// has passed in frame time, a looped one plays until stopped. Used when no audio device opens.
class SilentAudioBackend final : public IAudioBackend {
public:
    [[nodiscard]] const char* Name() const override { return "silent"; }
    AudioVoice Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(AudioVoice voice) override;
    void SetVolume(AudioVoice voice, float volume) override;
    [[nodiscard]] bool IsPlaying(AudioVoice voice) const override;
    void Update(float unscaledDeltaTime) override;

    /// How many voices are playing now.
    [[nodiscard]] int PlayingCount() const;
    /// The volumes of the voices playing now, oldest first.
    [[nodiscard]] std::vector<float> PlayingVolumes() const;
    /// The volume a voice was given; -1 when it is not playing.
    [[nodiscard]] float VolumeOf(AudioVoice voice) const;

private:
    struct Voice {
        AudioVoice id = 0;
        double length = 0.0;
        double position = 0.0;
        float volume = 1.0f;
        bool loop = false;
    };

    [[nodiscard]] const Voice* Find(AudioVoice voice) const;
    Voice* Find(AudioVoice voice);

    std::vector<Voice> voices;
    AudioVoice nextId = 1;
};

}  // namespace Engine
