#pragma once

#include <cstdint>

namespace Engine {

class AudioClip;

/// A playing instance of a clip; 0 is "none". Handles are never reused within a run.
using AudioVoice = std::uint64_t;

/// Where sound goes: a device, or nowhere at all (silent).
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    [[nodiscard]] virtual const char* Name() const = 0;
    /// Starts the clip; returns 0 when it cannot be played.
    virtual AudioVoice Play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(AudioVoice voice) = 0;
    virtual void SetVolume(AudioVoice voice, float volume) = 0;
    [[nodiscard]] virtual bool IsPlaying(AudioVoice voice) const = 0;
    /// Called once a frame with the unscaled frame time.
    virtual void Update(float unscaledDeltaTime) = 0;
};

}  // namespace Engine
