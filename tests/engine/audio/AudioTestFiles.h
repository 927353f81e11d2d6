#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QueloTest {

/// A PCM WAVE file of silence: `frames` sample frames at `frequency` Hz, 16-bit, `channels`
/// channels.
std::vector<std::uint8_t> MakeWave(int frequency, int channels, int frames);

/// An Ogg stream whose first page holds a Vorbis identification header and whose later pages carry
/// the given granule positions; enough for reading the format and length (not for decoding).
std::vector<std::uint8_t> MakeOggVorbisHeaders(int frequency, int channels,
                                               const std::vector<std::uint64_t>& granules);

}  // namespace QueloTest
