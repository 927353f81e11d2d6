/*
 * Converts between PNG or JPEG bytes and tightly packed RGBA pixels, entirely in memory. The four
 * public functions are thin fronts for one Decode and one Encode, which choose the format by a
 * flag or by the quality value. Decoding goes through an SDL surface converted to RGBA; encoding
 * wraps the caller's pixels in a surface and writes through a stream that appends to a vector.
 * Failures at either end become a RenderException carrying the picture's name.
 */
#include "engine/render/SdlImage.h"

#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace Engine::SdlImage {

namespace {

Pixels Decode(const std::string& name, const std::vector<std::uint8_t>& bytes, bool jpeg) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? (jpeg ? IMG_LoadJPG_RW(rw) : IMG_LoadPNG_RW(rw)) : nullptr;
    // The format-specific loaders leave the stream open, so it is closed here whether or not
    // decoding worked. A stream that could not be made leaves the surface null and ends in the
    // same exception below.
    if (rw != nullptr) {
        SDL_RWclose(rw);
    }
    if (loaded == nullptr) {
        throw RenderException("Unable to decode picture '" + name + "': " + IMG_GetError());
    }
    // Pictures may arrive as palette, grey or RGB; converting gives one layout, with bytes in R,
    // G, B, A order on any endianness.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) {
        throw RenderException("Unable to convert picture '" + name + "': " + SDL_GetError());
    }
    Pixels out;
    out.width = converted->w;
    out.height = converted->h;
    out.rgba.resize(static_cast<std::size_t>(converted->w) *
                    static_cast<std::size_t>(converted->h) * 4);
    SDL_LockSurface(converted);
    for (int row = 0; row < converted->h; ++row) {
        // Copied row by row because a surface's pitch may include padding: a row of 3 pixels uses
        // 12 bytes, but the next may start further on. The output has no padding.
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(row) * converted->w * 4,
                    static_cast<const std::uint8_t*>(converted->pixels) + row * converted->pitch,
                    static_cast<std::size_t>(converted->w) * 4);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return out;
}

// An SDL stream that appends what is written to a byte vector.
SDL_RWops* VectorWriter(std::vector<std::uint8_t>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
        return nullptr;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream only borrows the vector, so the vector must outlive it and stay at the same
    // address.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        // Only asking where the end is, which the encoders do to tell how much they wrote.
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        // Writes only append, so the current position is the end and both questions have the same
        // answer.
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) {
            return static_cast<Sint64>(bytes->size());
        }
        return SDL_SetError("the picture writer cannot seek");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto* first = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), first, first + size * count);
        // SDL expects the number of objects written, not bytes: 4 objects of 16 bytes append 64
        // bytes and return 4.
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        // Frees the stream alone; the bytes stay with the caller's vector.
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

std::vector<std::uint8_t> Encode(const std::string& name, const Pixels& pixels, int jpegQuality) {
    // SDL is given a bare pointer and would read past a short buffer, so the size must match
    // exactly: 2 by 3 pixels need 24 bytes.
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() !=
            static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4) {
        throw RenderException("Unable to encode picture '" + name + "': its pixels do not match");
    }
    // The library only reads the pixels.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width, pixels.height, 32,
        pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        throw RenderException("Unable to encode picture '" + name + "': " + SDL_GetError());
    }
    std::vector<std::uint8_t> out;
    SDL_RWops* rw = VectorWriter(out);
    int result = -1;
    if (rw != nullptr) {
        // The 1 hands the stream over to be closed by the saver, so it must not be touched or
        // closed afterwards. Quality 0 stands for PNG.
        result = jpegQuality > 0 ? IMG_SaveJPG_RW(surface, rw, 1, jpegQuality)
                                 : IMG_SavePNG_RW(surface, rw, 1);
    }
    // The surface was made around the caller's pixels, so freeing it leaves them intact.
    SDL_FreeSurface(surface);
    // Also catches a stream that could not be allocated, as the result is then still -1.
    if (result != 0 || out.empty()) {
        throw RenderException("Unable to encode picture '" + name + "': " + IMG_GetError());
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const std::string& name, const Pixels& pixels) {
    return Encode(name, pixels, 0);
}

std::vector<std::uint8_t> EncodeJpeg(const std::string& name, const Pixels& pixels, int quality) {
    // The lower limit matters beyond range: a quality of 0 passed on would make Encode write a
    // PNG.
    return Encode(name, pixels, quality < 1 ? 1 : (quality > 100 ? 100 : quality));
}

Pixels DecodePng(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return Decode(name, bytes, false);
}

Pixels DecodeJpeg(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return Decode(name, bytes, true);
}

}  // namespace Engine::SdlImage
