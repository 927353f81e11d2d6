/*
 * Builds small WAVE and Ogg byte streams in memory for the audio tests. Two helpers append tags
 * and little-endian numbers to a growing vector, and OggPage wraps a body in a page on top of
 * them. The results are the same for the same arguments.
 */
#include "engine/audio/AudioTestFiles.h"

namespace QueloTest {

namespace {

// Appends exactly four characters and no terminator, so the tag must have at least four.
void Put(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

void PutLE(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        // Low byte first: 44100 is 0xAC44 and becomes 44 AC 00 00. Bytes past the eighth are
        // written as 0, because shifting a 64-bit value by 64 or more is undefined; the 12-byte
        // bitrate field relies on this.
        out.push_back(i < 8 ? static_cast<std::uint8_t>(value >> (8 * i)) : 0);
    }
}

void OggPage(std::vector<std::uint8_t>& out, std::uint64_t granule, std::uint32_t serial,
             std::uint32_t sequence, const std::vector<std::uint8_t>& body) {
    Put(out, "OggS");
    out.push_back(0);  // version
    // Flag 2 marks the first page of a stream.
    out.push_back(sequence == 0 ? 2 : 0);
    PutLE(out, granule, 8);
    PutLE(out, serial, 4);
    PutLE(out, sequence, 4);
    PutLE(out, 0, 4);  // checksum, not checked by the reader
    std::size_t left = body.size();
    std::vector<std::uint8_t> lacing;
    // A lacing value below 255 ends the packet, so 300 bytes give 255, 45 and exactly 255 bytes
    // give 255, 0. The loop runs at least once, which gives an empty body a single 0.
    do {
        const std::size_t n = left >= 255 ? 255 : left;
        lacing.push_back(static_cast<std::uint8_t>(n));
        left -= n;
    } while (lacing.back() == 255);
    // The count is one byte, so a body may hold at most 65024 bytes: 254 segments of 255 and one
    // of 254.
    out.push_back(static_cast<std::uint8_t>(lacing.size()));
    out.insert(out.end(), lacing.begin(), lacing.end());
    out.insert(out.end(), body.begin(), body.end());
}

}  // namespace

std::vector<std::uint8_t> MakeWave(int frequency, int channels, int frames) {
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels) * 2;
    const std::uint32_t dataBytes = blockAlign * static_cast<std::uint32_t>(frames);
    std::vector<std::uint8_t> out;
    Put(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    PutLE(out, 36 + dataBytes, 4);
    Put(out, "WAVE");
    Put(out, "fmt ");
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);  // PCM
    PutLE(out, static_cast<std::uint64_t>(channels), 2);
    PutLE(out, static_cast<std::uint64_t>(frequency), 4);
    PutLE(out, static_cast<std::uint64_t>(frequency) * blockAlign, 4);
    PutLE(out, blockAlign, 2);
    PutLE(out, 16, 2);
    Put(out, "data");
    PutLE(out, dataBytes, 4);
    out.resize(out.size() + dataBytes, 0);
    return out;
}

std::vector<std::uint8_t> MakeOggVorbisHeaders(int frequency, int channels,
                                               const std::vector<std::uint64_t>& granules) {
    std::vector<std::uint8_t> ident = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    PutLE(ident, 0, 4);  // vorbis version
    ident.push_back(static_cast<std::uint8_t>(channels));
    PutLE(ident, static_cast<std::uint64_t>(frequency), 4);
    PutLE(ident, 0, 12);  // bitrates
    ident.push_back(0xb8);
    ident.push_back(1);
    std::vector<std::uint8_t> out;
    OggPage(out, 0, 77, 0, ident);
    std::uint32_t sequence = 1;
    for (std::uint64_t g : granules) {
        // 300 bytes need two lacing values, so a reader has to sum them to find the next page.
        OggPage(out, g, 77, sequence++, std::vector<std::uint8_t>(300, 0x55));
    }
    return out;
}

}  // namespace QueloTest
