#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace Engine {

/// Failure to read or play a sound.
class AudioException : public std::runtime_error {
public:
    explicit AudioException(const std::string& message) : std::runtime_error(message) {}
};

/// What the game needs to know about a sound file before any device plays it: its format and its
/// length. Reads the headers of RIFF/WAVE and Ogg Vorbis files; nothing is decoded.
struct AudioClipInfo {
    enum class Container { Wave, OggVorbis };

    Container container = Container::Wave;
    int frequency = 0;
    int channels = 0;
    double lengthSeconds = 0.0;

    /// Throws AudioException with a clear message for anything that is neither format or is cut
    /// short.
    [[nodiscard]] static AudioClipInfo Read(std::span<const std::uint8_t> bytes);
};

}  // namespace Engine
