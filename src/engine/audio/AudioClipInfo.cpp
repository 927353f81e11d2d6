/*
 * Works out format and length of a sound from its raw bytes. Read picks the parser by the first
 * four bytes; ReadWave walks chunks and ReadOgg walks pages, both stepping from header to header
 * without touching the samples. The small readers at the top assemble little-endian numbers, and
 * the parsers check sizes before calling them.
 */
#include "engine/audio/AudioClipInfo.h"

#include <cstring>
#include <optional>

namespace Engine {

namespace {

// Does no bounds check: the caller must know that four bytes exist at `at`. The bytes 44 AC 00 00
// give 0xAC44, which is 44100.
std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint64_t ReadU64(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint64_t>(ReadU32(b, at)) |
           (static_cast<std::uint64_t>(ReadU32(b, at + 4)) << 32);
}

// Returns false when fewer than four bytes remain, so it can be used on input of any length, empty
// included.
bool HasTag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

AudioClipInfo ReadWave(std::span<const std::uint8_t> b) {
    if (b.size() < 12 || !HasTag(b, 8, "WAVE")) {
        throw AudioException("Not a WAVE file");
    }
    AudioClipInfo info;
    info.container = AudioClipInfo::Container::Wave;
    std::uint32_t byteRate = 0;
    bool haveFormat = false;
    std::optional<std::uint64_t> dataBytes;
    // Chunks start after the 12-byte RIFF header. The loop condition guarantees a full chunk
    // header, so the subtraction for `available` cannot wrap.
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint64_t chunkSize = ReadU32(b, at + 4);
        const std::size_t body = at + 8;
        const std::uint64_t available = b.size() - body;
        if (HasTag(b, at, "fmt ")) {
            if (chunkSize < 16 || available < 16) {
                throw AudioException("WAVE format chunk is too short");
            }
            info.channels = ReadU16(b, body + 2);
            info.frequency = static_cast<int>(ReadU32(b, body + 4));
            byteRate = ReadU32(b, body + 8);
            haveFormat = true;
        } else if (HasTag(b, at, "data")) {
            // Writers that stream leave the size unset; count what is really there.
            dataBytes = chunkSize < available ? chunkSize : available;
        }
        // The chunk reaches the end of the file or claims to go beyond it, so nothing can follow.
        if (chunkSize >= available) {
            break;
        }
        // Chunks are padded to even length and the size field leaves the pad byte out: a chunk at
        // 12 with size 5 has its body at 20 and the next chunk at 26.
        at = body + static_cast<std::size_t>(chunkSize) + (chunkSize & 1u);
    }
    if (!haveFormat) {
        throw AudioException("WAVE file has no format chunk");
    }
    if (!dataBytes) {
        throw AudioException("WAVE file has no data chunk");
    }
    // A rate too large for int has turned negative in the cast and is refused here as well. The
    // byte rate is the divisor below, so it can't be zero.
    if (info.channels <= 0 || info.frequency <= 0 || byteRate == 0) {
        throw AudioException("WAVE file has an invalid format");
    }
    // For 16-bit stereo at 44100 Hz the byte rate is 176400, so 352800 data bytes last 2 seconds.
    info.lengthSeconds = static_cast<double>(*dataBytes) / byteRate;
    return info;
}

AudioClipInfo ReadOgg(std::span<const std::uint8_t> b) {
    AudioClipInfo info;
    info.container = AudioClipInfo::Container::OggVorbis;
    std::optional<std::uint32_t> serial;
    std::uint64_t lastGranule = 0;
    std::size_t at = 0;
    // A page header has 27 fixed bytes, followed by the segment table. Bytes after the last page
    // that don't start another one end the walk without an error.
    while (at + 27 <= b.size() && HasTag(b, at, "OggS")) {
        const std::uint64_t granule = ReadU64(b, at + 6);
        const std::uint32_t pageSerial = ReadU32(b, at + 14);
        const std::size_t segments = b[at + 26];
        if (at + 27 + segments > b.size()) {
            throw AudioException("Ogg page is cut short");
        }
        std::size_t bodySize = 0;
        // The body length is the sum of the table's entries: 255, 255 and 10 make 520 bytes. With
        // three segments, a page at 0 has its body at 30 and the next page at 550.
        for (std::size_t i = 0; i < segments; ++i) {
            bodySize += b[at + 27 + i];
        }
        const std::size_t body = at + 27 + segments;
        if (body + bodySize > b.size()) {
            throw AudioException("Ogg page is cut short");
        }
        if (!serial) {
            // The first page of the stream carries the identification header.
            if (bodySize < 16 || b[body] != 1 ||
                std::memcmp(b.data() + body + 1, "vorbis", 6) != 0) {
                throw AudioException("Ogg stream is not Vorbis");
            }
            info.channels = b[body + 11];
            info.frequency = static_cast<int>(ReadU32(b, body + 12));
            serial = pageSerial;
        } else if (pageSerial == *serial && granule != ~std::uint64_t{0}) {
            lastGranule = granule;
        }
        at = body + bodySize;
    }
    if (!serial) {
        throw AudioException("Ogg file has no pages");
    }
    if (info.channels <= 0 || info.frequency <= 0) {
        throw AudioException("Ogg Vorbis header has an invalid format");
    }
    // The granule position counts samples per channel, so 96000 at 48000 Hz is 2 seconds whatever
    // the channel count.
    info.lengthSeconds = static_cast<double>(lastGranule) / info.frequency;
    return info;
}

}  // namespace

AudioClipInfo AudioClipInfo::Read(std::span<const std::uint8_t> bytes) {
    if (HasTag(bytes, 0, "RIFF")) {
        return ReadWave(bytes);
    }
    if (HasTag(bytes, 0, "OggS")) {
        return ReadOgg(bytes);
    }
    throw AudioException("Unknown audio format (expected WAVE or Ogg Vorbis)");
}

}  // namespace Engine
