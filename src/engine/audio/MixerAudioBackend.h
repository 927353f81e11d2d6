#pragma once

#include "engine/audio/IAudioBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// Plays through the sound card with SDL2_mixer. Channels are added as more sounds play at once.
class MixerAudioBackend final : public IAudioBackend {
public:
    /// Opens the device; returns none (with the reason in `error`) when there is none.
    [[nodiscard]] static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    [[nodiscard]] const char* Name() const override { return "mixer"; }
    AudioVoice Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(AudioVoice voice) override;
    void SetVolume(AudioVoice voice, float volume) override;
    [[nodiscard]] bool IsPlaying(AudioVoice voice) const override;
    void Update(float unscaledDeltaTime) override;

private:
    MixerAudioBackend() = default;
    [[nodiscard]] int ChannelOf(AudioVoice voice) const;

    // The voice each mixer channel plays now, by channel number.
    std::vector<AudioVoice> channelVoice;
    AudioVoice nextId = 1;
};

}  // namespace Engine
