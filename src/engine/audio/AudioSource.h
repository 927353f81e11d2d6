#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Component.h"

#include <memory>

namespace Engine {

/// Plays a clip from a scene object. Any number can play at once; disabling or destroying the
/// source stops its sound.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    [[nodiscard]] const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    /// A new clip takes effect at the next Play.
    void SetClip(std::shared_ptr<AudioClip> value) { clip = std::move(value); }
    [[nodiscard]] bool Loop() const { return loop; }
    /// Takes effect at the next Play.
    void SetLoop(bool value) { loop = value; }
    [[nodiscard]] float Volume() const { return volume; }
    /// 0..1; a playing sound changes at once.
    void SetVolume(float value);

    /// Starts the clip from its beginning (again, if it was playing). Does nothing without a clip
    /// or while the source is disabled or its object inactive.
    void Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const;

protected:
    void OnDisable() override;

private:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    AudioVoice voice = 0;
};

}  // namespace Engine
