/*
 * Packs bytes into a raw deflate stream in one call and unpacks such a stream piece by piece,
 * since the unpacked size is not known beforehand. Both directions share one window setting, and
 * each zlib state is ended before the result is returned or a stream error is thrown.
 */
#include "foundation/modules/Encryption/Compressor.h"

#include "foundation/modules/Encryption/EncryptionException.h"

#include <zlib.h>

#include <array>

namespace Orvane::Modules::AdvancedEncryption::Utils {

namespace {

// A negative value tells zlib to use no header and no checksum; 15 is the window's size as a power
// of two, 32 KiB. Both directions must agree on it, or existing streams no longer unpack.
constexpr int kRawDeflateWindow = -15;
constexpr std::size_t kChunk = 4096;

}  // namespace

std::vector<std::uint8_t> Compressor::Compress(std::span<const std::uint8_t> data) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawDeflateWindow, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw EncryptionException("Compression could not start");
    }
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete;
    // any result but Z_STREAM_END is therefore a failure.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // Read the count before deflateEnd; it trims the buffer from the bound to the real size.
    const auto produced = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw EncryptionException("Compression failed");
    }
    out.resize(produced);
    return out;
}

std::vector<std::uint8_t> Compressor::Decompress(std::span<const std::uint8_t> data) {
    z_stream stream{};
    if (inflateInit2(&stream, kRawDeflateWindow) != Z_OK) {
        throw EncryptionException("Decompression could not start");
    }
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    std::vector<std::uint8_t> out;
    std::array<std::uint8_t, kChunk> chunk{};
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        result = inflate(&stream, Z_NO_FLUSH);
        // Empty input also ends here, as inflate reports Z_BUF_ERROR when it can make no progress.
        if (result != Z_OK && result != Z_STREAM_END) {
            inflateEnd(&stream);
            throw EncryptionException("Compressed data is damaged");
        }
        // avail_out is the unused room: with 96 left of 4096, the first 4000 bytes are appended.
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
        // Input used up with room left in the chunk means the stream was cut. A full chunk proves
        // nothing, as inflate may still hold output, so the loop goes round again.
        if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            inflateEnd(&stream);
            throw EncryptionException("Compressed data ends early");
        }
    }
    inflateEnd(&stream);
    return out;
}

}  // namespace Orvane::Modules::AdvancedEncryption::Utils
