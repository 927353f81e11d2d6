#pragma once

#include "engine/audio/AudioClipInfo.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// What a backend keeps for a clip it has prepared (decoded samples, a device buffer).
class AudioClipData {
public:
    virtual ~AudioClipData() = default;
};

/// A sound, loaded once and shared by every source that plays it. Its name is the last segment of
/// the path it was loaded from.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<std::uint8_t> fileBytes);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The clip at a resource path ("Sounds/fx/build"): the .wav or else the .ogg file there.
    /// None when there is neither (or the path is refused); AudioException when the file is
    /// unreadable.
    [[nodiscard]] static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    /// Reads a sound file; the clip is named after the file without its extension. Throws
    /// AudioException when the file cannot be read or is neither WAVE nor Ogg Vorbis.
    [[nodiscard]] static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);

    [[nodiscard]] const std::string& Name() const { return name; }
    /// Length in seconds.
    [[nodiscard]] float Length() const { return static_cast<float>(info.lengthSeconds); }
    [[nodiscard]] int Frequency() const { return info.frequency; }
    [[nodiscard]] int Channels() const { return info.channels; }
    [[nodiscard]] const std::vector<std::uint8_t>& FileBytes() const { return bytes; }

    /// The active backend's form of this clip; made on first play.
    [[nodiscard]] AudioClipData* BackendData() const { return backendData.get(); }
    void SetBackendData(std::unique_ptr<AudioClipData> data) const {
        backendData = std::move(data);
    }

private:
    std::string name;
    std::vector<std::uint8_t> bytes;
    AudioClipInfo info;
    // Filled lazily by whichever backend plays the clip first.
    mutable std::unique_ptr<AudioClipData> backendData;
};

}  // namespace Engine
