/*
 * Turns the world's triangles and the overlays' drawing calls into SDL renderer calls. RenderFrame
 * and SaveScreenshot both run DrawFrame, which resets size, style and clipping, draws the world in
 * batches of one picture, then raises the two overlay events with the Impl itself as the surface
 * to draw on. Overlay shapes meet in Quad, which chooses between a plain copy, one geometry call
 * and smaller triangles, while text comes from a cache of rendered strings. Engine positions have
 * y running up and are flipped with `height`, so DrawFrame sets that before anything is drawn.
 * Uploaded pictures are kept on their Texture and tied to the renderer that made them.
 */
#include "engine/render/SdlRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldCollector.h"
#include "engine/render/WorldDrawList.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

// Inside Impl the member ToSdl for points hides this one, so calls there are written
// Engine::ToSdl.
SDL_Color ToSdl(Color c) {
    const Color32 b = c.ToColor32();
    return SDL_Color{b.r, b.g, b.b, b.a};
}

// Owns both SDL textures and destroys them with itself; a copy would destroy them a second time,
// so copying is deleted.
class SdlTextureData final : public TextureData {
public:
    SdlTextureData(SDL_Renderer* r, SDL_Texture* t) : owner(r), texture(t) {}
    ~SdlTextureData() override {
        SDL_DestroyTexture(texture);
        if (grey != nullptr) {
            SDL_DestroyTexture(grey);
        }
    }
    SdlTextureData(const SdlTextureData&) = delete;
    SdlTextureData& operator=(const SdlTextureData&) = delete;
    // An SDL texture works only with the renderer that created it, so Uploaded compares this
    // before it reuses the data.
    SDL_Renderer* owner;
    SDL_Texture* texture;
    // Whether every pixel of the picture is opaque: drawn with opaque corners it needs no
    // blending, which the software renderer pays for at every pixel.
    bool opaque = false;
    // The picture's brightness only, made the first time a grey material draws it.
    SDL_Texture* grey = nullptr;
};

// Every mode other than Additive becomes ordinary alpha blending.
SDL_BlendMode SdlBlend(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Expects four bytes per pixel in the order red, green, blue, alpha, with no padding between rows:
// a picture 64 wide has 256 bytes to a row. The caller owns the result, which is null when SDL
// cannot create the texture.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, const Texture& texture,
                         const std::uint8_t* pixels) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       texture.Width(), texture.Height());
    if (t != nullptr) {
        SDL_UpdateTexture(t, nullptr, pixels, texture.Width() * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // Pictures drawn larger or smaller than they are blend neighbouring pixels.
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

// The borrowed form of TextKey, which lets DrawText search the cache without allocating a string.
struct TextKeyView {
    const void* font;
    int size;
    std::string_view text;
};

// Owns its text, because a cache entry outlives the string view that DrawText was given.
struct TextKey {
    const void* font;
    int size;
    std::string text;
};

// With is_transparent here and in TextKeyEqual, the map's find accepts a TextKeyView directly.
// Both key forms must then hash alike, so the TextKey overload goes through the view.
struct TextKeyHash {
    using is_transparent = void;
    std::size_t operator()(const TextKeyView& k) const {
        return std::hash<std::string_view>{}(k.text) ^ (std::hash<const void*>{}(k.font) << 1) ^
               static_cast<std::size_t>(k.size);
    }
    std::size_t operator()(const TextKey& k) const {
        return (*this)(TextKeyView{k.font, k.size, k.text});
    }
};

struct TextKeyEqual {
    using is_transparent = void;
    static TextKeyView View(const TextKey& k) { return {k.font, k.size, k.text}; }
    static TextKeyView View(const TextKeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        const TextKeyView x = View(a), y = View(b);
        return x.font == y.font && x.size == y.size && x.text == y.text;
    }
};

// A plain value that does not free its texture: whoever removes an entry from the map must destroy
// the texture first, as the sweep in DrawFrame does.
struct TextEntry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
};

// Age in frames past which unused text is dropped, checked on every 60th frame. Text last used in
// frame 100 survives the sweep at 180 and goes at 240, the first sweep past 220.
constexpr std::uint64_t kTextKeepFrames = 120;

// SDL's software renderer finds a pixel's texel with 32-bit integers holding the product of the
// triangle's area (counted in half pixels) and the picture's size: past 2^31 it reads outside the
// picture and can crash. An interface picture's triangle that large on screen (the start screen's
// turning burst) is drawn as smaller ones, which the renderer maps just as it maps the whole.
constexpr double kLargestRasterProduct = 1073741824.0;  // 2^30, half the renderer's range

// The midpoint of two vertices in position, colour and texture coordinates. Swapping a and b gives
// the same result, so two triangles sharing a side cut it at the same point and leave no gap.
SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mid = [](float x, float y) { return (x + y) * 0.5f; };
    // The sum is taken as int, so 255 and 255 do not overflow; halves round up, so 0 and 255 give
    // 128.
    auto mid8 = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return SDL_Vertex{
        SDL_FPoint{mid(a.position.x, b.position.x), mid(a.position.y, b.position.y)},
        SDL_Color{mid8(a.color.r, b.color.r), mid8(a.color.g, b.color.g),
                  mid8(a.color.b, b.color.b), mid8(a.color.a, b.color.a)},
        SDL_FPoint{mid(a.tex_coord.x, b.tex_coord.x), mid(a.tex_coord.y, b.tex_coord.y)}};
}

constexpr int kMostHalvings = 6;  // 4096 pieces: a triangle larger than that is not drawn

/// How many times a textured triangle must be halved along its sides (each time into four) for
/// the software renderer to map it safely; 0 for most, more than kMostHalvings for a triangle
/// too large to draw. `pictureSize` is the picture's larger side.
int Halvings(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int pictureSize) {
    // Twice the triangle's area in pixels, whichever way round its corners run.
    const double cross =
        std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                  static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x));
    // Counting in half pixels doubles both axes, hence the 4. Legs of 2000 by 2000 pixels with a
    // 512 pixel picture give 4,000,000 * 4 * 512 = 8,192,000,000; two quarterings bring that to
    // 512,000,000, below the limit, so the answer is 2.
    double product = cross * 4.0 * static_cast<double>(std::max(pictureSize, 1));
    int halvings = 0;
    // The `<=` lets the count reach kMostHalvings + 1, which is how AppendHalved learns that the
    // triangle is too large.
    while (product > kLargestRasterProduct && halvings <= kMostHalvings) {
        product *= 0.25;
        ++halvings;
    }
    return halvings;
}

/// Appends the triangle (a, b, c) to `out`, halved `halvings` times; nothing when it is too large.
void AppendHalved(std::vector<SDL_Vertex>& out, const SDL_Vertex& a, const SDL_Vertex& b,
                  const SDL_Vertex& c, int halvings) {
    if (halvings > kMostHalvings) {
        return;
    }
    if (halvings <= 0) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    // Three corner pieces and the middle one, each a quarter of the area and wound the same way as
    // the whole. Two halvings therefore append 16 triangles, or 48 vertices.
    const SDL_Vertex ab = Between(a, b), bc = Between(b, c), ca = Between(c, a);
    AppendHalved(out, a, ab, ca, halvings - 1);
    AppendHalved(out, ab, b, bc, halvings - 1);
    AppendHalved(out, ca, bc, c, halvings - 1);
    AppendHalved(out, ab, bc, ca, halvings - 1);
}

}  // namespace

// Implements Draw2D itself, so overlay handlers draw straight into the current frame's state.
struct SdlRenderer::Impl final : Draw2D {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // the picture an offscreen renderer draws into
    WorldDrawList world;
    // The world batch being gathered; Flush empties it but keeps its memory for the next batch.
    std::vector<SDL_Vertex> vertices;
    std::vector<SDL_Vertex> halved;  // a large picture's quad, drawn in smaller pieces
    // Each entry is already cut to the one below it, so the last alone describes the current clip.
    std::vector<Rect> clips;
    // Set while the current clip has no area. Quad and DrawText then return early, because
    // ApplyClip leaves SDL's own clip rectangle as it was.
    bool clipEmpty = false;
    // Output height in pixels, used to flip y; DrawFrame refreshes it every frame.
    int height = 1;
    std::uint64_t frame = 0;
    DrawStyle style;
    std::unordered_map<TextKey, TextEntry, TextKeyHash, TextKeyEqual> texts;

    // The order matters: destroying a renderer also frees its textures, so the text textures go
    // first, and the surface goes last because the software renderer draws into it. Null members
    // are skipped, which lets a half-built Impl be destroyed when creation throws.
    ~Impl() override {
        for (auto& [key, entry] : texts) {
            SDL_DestroyTexture(entry.texture);
        }
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
    }

    // Turns a y that runs up from the bottom into SDL's, which runs down from the top: at height
    // 720, y 700 becomes 20.
    [[nodiscard]] SDL_FPoint ToSdl(Vector2 p) const {
        return SDL_FPoint{p.x, static_cast<float>(height) - p.y};
    }

    // Gives the picture's SDL data, uploading it on first use. Data of another kind or from
    // another renderer is not reused but replaced. The Texture owns the result; null means that
    // the upload failed, and the next draw tries again.
    SdlTextureData* Uploaded(const Texture& texture) {
        if (auto* data = dynamic_cast<SdlTextureData*>(texture.BackendData());
            data != nullptr && data->owner == renderer) {
            return data;
        }
        SDL_Texture* t = MakeTexture(renderer, texture, texture.Pixels().data());
        if (t == nullptr) {
            return nullptr;
        }
        auto data = std::make_unique<SdlTextureData>(renderer, t);
        const auto& pixels = texture.Pixels();
        // Looks at the alpha byte of each pixel, starting at index 3, and stops at the first that
        // is not 255. A buffer too short for one pixel counts as not opaque.
        bool opaque = pixels.size() >= 4;
        for (std::size_t i = 3; opaque && i < pixels.size(); i += 4) {
            opaque = pixels[i] == 255;
        }
        data->opaque = opaque;
        // Taken before the move below, which leaves `data` empty.
        auto* kept = data.get();
        texture.SetBackendData(std::move(data));
        return kept;
    }

    SDL_Texture* Upload(const Texture& texture) {
        SdlTextureData* data = Uploaded(texture);
        return data != nullptr ? data->texture : nullptr;
    }

    // Builds the grey version from a copy of the pixels, leaving the coloured picture untouched
    // and alpha unchanged. A failed creation leaves `grey` null, so a later draw tries again.
    SDL_Texture* UploadGrey(const Texture& texture) {
        SdlTextureData* data = Uploaded(texture);
        if (data == nullptr) {
            return nullptr;
        }
        if (data->grey == nullptr) {
            std::vector<std::uint8_t> grey(texture.Pixels());
            for (std::size_t i = 0; i + 3 < grey.size(); i += 4) {
                // The weights add up to 1. The added half rounds to the nearest whole number, and
                // the minimum keeps white, which reaches 255.5, within a byte. Pure red gives
                // 76.245 and is stored as 76.
                const float l = 0.299f * grey[i] + 0.587f * grey[i + 1] + 0.114f * grey[i + 2];
                const auto v = static_cast<std::uint8_t>(std::min(255.0f, l + 0.5f));
                grey[i] = grey[i + 1] = grey[i + 2] = v;
            }
            data->grey = MakeTexture(renderer, texture, grey.data());
        }
        return data->grey;
    }

    /// Draws the world's triangles gathered so far, all of one picture; `seeThrough` when a
    /// corner of one of them is not wholly opaque.
    void Flush(const Texture* texture, bool seeThrough) {
        if (vertices.empty()) {
            return;
        }
        // Without a picture, or when its upload fails, the triangles are drawn in their corner
        // colours alone.
        SdlTextureData* data = texture != nullptr ? Uploaded(*texture) : nullptr;
        SDL_Texture* t = data != nullptr ? data->texture : nullptr;
        if (t != nullptr) {
            // Set for every batch, because an overlay may have left the shared texture in additive
            // mode.
            SDL_SetTextureBlendMode(
                t, data->opaque && !seeThrough ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        // With no index list, every three vertices in a row form one triangle.
        SDL_RenderGeometry(renderer, t, vertices.data(), static_cast<int>(vertices.size()), nullptr,
                           0);
        vertices.clear();
    }

    // Without a main camera the frame is cleared to black and no world triangles are drawn.
    void DrawWorld() {
        Camera* camera = Camera::Main();
        const Color background = camera != nullptr ? camera->BackgroundColor() : Color::Black();
        const SDL_Color bg = Engine::ToSdl(background);
        // The clear is opaque whatever alpha the background colour has.
        SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer);
        if (camera == nullptr) {
            return;
        }
        WorldCollector::Collect(camera->GetProjection(), world);
        const Texture* batchTexture = nullptr;
        bool batchSeeThrough = false;
        for (const DrawTriangle& t : world.Triangles()) {
            const bool seeThrough = t.corners[0].color.a < 1.0f || t.corners[1].color.a < 1.0f ||
                                    t.corners[2].color.a < 1.0f;
            // Only neighbouring triangles are joined, so the list's order is kept: pictures A, A,
            // B, A make three batches. The gathered triangles must be flushed under the old
            // picture before the new one is noted. For the first triangle the flush finds nothing
            // to draw.
            if (t.texture != batchTexture || seeThrough != batchSeeThrough) {
                Flush(batchTexture, batchSeeThrough);
                batchTexture = t.texture;
                batchSeeThrough = seeThrough;
            }
            for (const DrawVertex& v : t.corners) {
                vertices.push_back(SDL_Vertex{ToSdl(v.position), Engine::ToSdl(v.color),
                                              SDL_FPoint{v.uv.x, v.uv.y}});
            }
        }
        // The loop flushes only on a change, so the last batch is still waiting here.
        Flush(batchTexture, batchSeeThrough);
    }

    void DrawFrame() {
        ++frame;
        int w = 1, h = 1;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        // Must come before the drawing below, since every y is flipped with it.
        height = h;
        Screen::SetSize(w, h);
        // Style and clips left over from the previous frame's overlays must not reach this one.
        SetStyle(DrawStyle{});
        SDL_RenderSetClipRect(renderer, nullptr);
        clips.clear();
        clipEmpty = false;
        DrawWorld();
        Renderer::WorldOverlay().Raise(static_cast<Draw2D&>(*this));
        Renderer::ScreenOverlay().Raise(static_cast<Draw2D&>(*this));
        SDL_RenderSetClipRect(renderer, nullptr);
        if (frame % 60 == 0) {
            std::erase_if(texts, [this](auto& item) {
                if (item.second.lastUsed + kTextKeepFrames < frame) {
                    // Erasing the entry does not free its texture, so that happens here, while the
                    // pointer is still at hand.
                    SDL_DestroyTexture(item.second.texture);
                    return true;
                }
                return false;
            });
        }
    }

    // The common path for overlay shapes. Corners run bottom-left, top-left, top-right,
    // bottom-right for an upright quad, and the two triangles share the side from corner 0 to
    // corner 2.
    void Quad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, Color color,
              const Texture* texture) {
        if (clipEmpty || color.a <= 0.0f) {
            return;
        }
        const SDL_Color c = Engine::ToSdl(color);
        SDL_Vertex v[4];
        for (std::size_t i = 0; i < 4; ++i) {
            v[i] = SDL_Vertex{ToSdl(corners[i]), c, SDL_FPoint{uvs[i].x, uvs[i].y}};
        }
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_Texture* t = nullptr;
        if (texture != nullptr) {
            t = style.greyscale ? UploadGrey(*texture) : Upload(*texture);
        }
        if (t != nullptr) {
            // Textures are shared by every draw, so each one sets the mode it needs.
            SDL_SetTextureBlendMode(t, SdlBlend(style.blend));
            if (CopyUpright(t, *texture, v, c)) {
                return;
            }
        }
        // Without a texture there are no texels to look up, so the quad is never split.
        const int side = texture != nullptr ? std::max(texture->Width(), texture->Height()) : 0;
        const int halvings = t != nullptr ? std::max(Halvings(v[0], v[1], v[2], side),
                                                     Halvings(v[0], v[2], v[3], side))
                                          : 0;
        if (halvings == 0) {
            SDL_RenderGeometry(renderer, t, v, 4, indices, 6);
            return;
        }
        // Both halves alike, so their shared side is cut at the same points.
        halved.clear();
        AppendHalved(halved, v[0], v[1], v[2], halvings);
        AppendHalved(halved, v[0], v[2], v[3], halvings);
        // Still empty when the quad needs more than kMostHalvings; nothing is drawn then.
        if (!halved.empty()) {
            SDL_RenderGeometry(renderer, t, halved.data(), static_cast<int>(halved.size()), nullptr,
                               0);
        }
    }

    // An upright, unmirrored picture covering whole texels is copied instead of drawn as two
    // triangles: every renderer copies with the texture's filtering, while the software one
    // samples triangles by the nearest texel. False when the quad is not such a picture.
    bool CopyUpright(SDL_Texture* t, const Texture& texture, const SDL_Vertex (&v)[4],
                     SDL_Color c) {
        // Corners: bottom-left, top-left, top-right, bottom-right (in window space y runs down).
        const bool upright =
            v[0].position.x == v[1].position.x && v[2].position.x == v[3].position.x &&
            v[0].position.y == v[3].position.y && v[1].position.y == v[2].position.y &&
            v[0].tex_coord.x == v[1].tex_coord.x && v[2].tex_coord.x == v[3].tex_coord.x &&
            v[0].tex_coord.y == v[3].tex_coord.y && v[1].tex_coord.y == v[2].tex_coord.y;
        // Rejects mirrored quads and, through the equals signs, those with no width or height on
        // screen or in the picture.
        if (!upright || v[2].position.x <= v[0].position.x || v[0].position.y <= v[1].position.y ||
            v[2].tex_coord.x <= v[0].tex_coord.x || v[0].tex_coord.y <= v[1].tex_coord.y) {
            return false;
        }
        const float w = static_cast<float>(texture.Width());
        const float h = static_cast<float>(texture.Height());
        // Corner 1 is the top-left and corner 3 the bottom-right. In a picture 64 wide, u = 0.25
        // falls on texel 16 and passes the check below, while u = 0.26 gives 16.64 and leaves the
        // quad to the triangles.
        const float x0 = v[1].tex_coord.x * w;
        const float y0 = v[1].tex_coord.y * h;
        const float x1 = v[3].tex_coord.x * w;
        const float y1 = v[3].tex_coord.y * h;
        auto whole = [](float f) { return std::fabs(f - std::round(f)) < 1e-3f; };
        if (!whole(x0) || !whole(y0) || !whole(x1) || !whole(y1)) {
            return false;
        }
        const SDL_Rect source{static_cast<int>(std::round(x0)), static_cast<int>(std::round(y0)),
                              static_cast<int>(std::round(x1 - x0)),
                              static_cast<int>(std::round(y1 - y0))};
        const SDL_FRect target{v[1].position.x, v[1].position.y, v[2].position.x - v[1].position.x,
                               v[0].position.y - v[1].position.y};
        // A copy has no corner colours, so the tint goes through the texture's own modulation. It
        // is set back to white afterwards because the texture is shared by other draws.
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        SDL_RenderCopyF(renderer, t, &source, &target);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        return true;
    }

    // Draw2D
    void FillRect(const Rect& r, Color color) override {
        // The texture coordinates are all zero and go unused, as there is no texture.
        const std::array<Vector2, 4> corners = {
            Vector2(r.XMin(), r.YMin()), Vector2(r.XMin(), r.YMax()), Vector2(r.XMax(), r.YMax()),
            Vector2(r.XMax(), r.YMin())};
        Quad(corners, {}, color, nullptr);
    }

    void DrawTexture(const Texture& texture, const Rect& r, const Rect& uv, Color tint) override {
        const std::array<Vector2, 4> corners = {
            Vector2(r.XMin(), r.YMin()), Vector2(r.XMin(), r.YMax()), Vector2(r.XMax(), r.YMax()),
            Vector2(r.XMax(), r.YMin())};
        // Texture coordinates run down from the picture's top while corners run up, so the bottom
        // corners take uv.y + uv.height. With the whole picture, bottom-left gets (0, 1).
        const std::array<Vector2, 4> uvs = {Vector2(uv.x, uv.y + uv.height), Vector2(uv.x, uv.y),
                                            Vector2(uv.x + uv.width, uv.y),
                                            Vector2(uv.x + uv.width, uv.y + uv.height)};
        Quad(corners, uvs, tint, &texture);
    }

    void DrawQuad(const std::array<Vector2, 4>& corners, const Texture* texture,
                  const std::array<Vector2, 4>& uvs, Color tint) override {
        Quad(corners, uvs, tint, texture);
    }

    void DrawText(const Font& font, int pixelSize, std::string_view text, Vector2 topLeft,
                  Color color) override {
        if (clipEmpty || text.empty() || color.a <= 0.0f) {
            return;
        }
        void* handle = font.NativeHandle(pixelSize);
        auto it = texts.find(TextKeyView{handle, pixelSize, text});
        if (it == texts.end()) {
            // SDL_ttf needs text that ends in a zero byte, which a string view does not promise.
            const std::string owned(text);
            // Rendered in white so that one cached texture serves every colour: the modulation
            // below multiplies white by the colour wanted.
            SDL_Surface* s = TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(handle), owned.c_str(),
                                                    SDL_Color{255, 255, 255, 255});
            // A failure is not cached, so the same text is tried again at the next draw.
            if (s == nullptr) {
                return;
            }
            TextEntry entry;
            entry.texture = SDL_CreateTextureFromSurface(renderer, s);
            entry.width = s->w;
            entry.height = s->h;
            SDL_FreeSurface(s);
            if (entry.texture == nullptr) {
                return;
            }
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            it = texts.emplace(TextKey{handle, pixelSize, owned}, entry).first;
        }
        TextEntry& entry = it->second;
        // Keeps the entry from the sweep in DrawFrame.
        entry.lastUsed = frame;
        const SDL_Color c = Engine::ToSdl(color);
        SDL_SetTextureColorMod(entry.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(entry.texture, c.a);
        SDL_SetTextureBlendMode(entry.texture, SdlBlend(style.blend));
        const SDL_FPoint p = ToSdl(topLeft);
        // SDL's y runs down, so the flipped top-left corner is the start of the rectangle, at the
        // text's own size.
        const SDL_FRect dest{p.x, p.y, static_cast<float>(entry.width),
                             static_cast<float>(entry.height)};
        SDL_RenderCopyF(renderer, entry.texture, nullptr, &dest);
    }

    void ApplyClip() {
        if (clips.empty()) {
            clipEmpty = false;
            SDL_RenderSetClipRect(renderer, nullptr);
            return;
        }
        const Rect& r = clips.back();
        clipEmpty = r.width <= 0.0f || r.height <= 0.0f;
        if (clipEmpty) {
            return;
        }
        // Edges round outwards so that partly covered pixels stay visible. After the flip YMax
        // gives the top: at height 100, y from 10.5 to 20.25 becomes rows 79 to 90, 11 rows high.
        const int x0 = static_cast<int>(std::floor(r.XMin()));
        const int x1 = static_cast<int>(std::ceil(r.XMax()));
        const int top = static_cast<int>(std::floor(static_cast<float>(height) - r.YMax()));
        const int bottom = static_cast<int>(std::ceil(static_cast<float>(height) - r.YMin()));
        const SDL_Rect clip{x0, top, x1 - x0, bottom - top};
        SDL_RenderSetClipRect(renderer, &clip);
    }

    // A nested clip can only shrink: within x 0 to 100, a clip from 80 to 150 becomes 80 to 100.
    // When the two do not overlap, the size is held at zero instead of going negative, and
    // ApplyClip sets clipEmpty.
    void PushClip(const Rect& r) override {
        Rect next = r;
        if (!clips.empty()) {
            const Rect& cur = clips.back();
            const float x0 = std::max(cur.XMin(), r.XMin()), x1 = std::min(cur.XMax(), r.XMax());
            const float y0 = std::max(cur.YMin(), r.YMin()), y1 = std::min(cur.YMax(), r.YMax());
            next = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
        }
        // Pushed even when empty, so that each PopClip matches its PushClip.
        clips.push_back(next);
        ApplyClip();
    }

    // Goes back to the clip below, or to none; a pop with nothing pushed is harmless to the stack.
    void PopClip() override {
        if (!clips.empty()) {
            clips.pop_back();
        }
        ApplyClip();
    }

    void SetStyle(const DrawStyle& value) override {
        style = value;
        // Shapes without a texture blend by the renderer's mode.
        SDL_SetRenderDrawBlendMode(renderer, SdlBlend(style.blend));
    }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> i) : impl(std::move(i)) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(void* sdlWindow) {
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    // SDL reads this hint while creating a renderer, so it has to be set first; SetVSync can
    // change the setting later.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    auto impl = std::make_unique<Impl>();
    impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (impl->renderer == nullptr) {
        impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (impl->renderer == nullptr) {
        throw RenderException(std::string("Unable to create a renderer: ") + SDL_GetError());
    }
    // The constructor is private, which std::make_unique cannot reach.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height) {
    auto impl = std::make_unique<Impl>();
    // Sizes below 1 are raised to 1.
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                   SDL_PIXELFORMAT_RGBA32);
    if (impl->surface == nullptr) {
        throw RenderException(std::string("Unable to make a picture to draw into: ") +
                              SDL_GetError());
    }
    // The renderer draws into the surface but does not own it, so ~Impl frees both.
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (impl->renderer == nullptr) {
        throw RenderException(std::string("Unable to create the software renderer: ") +
                              SDL_GetError());
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

void SdlRenderer::RenderFrame() {
    impl->DrawFrame();
    SDL_RenderPresent(impl->renderer);
}

// The extra drawing raises the overlay events once more and advances `frame` as any other frame
// does.
void SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    // A window's picture is gone once shown, so the frame is drawn again before it is read.
    impl->DrawFrame();
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(impl->renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (shot == nullptr) {
        throw RenderException(std::string("Unable to make the screenshot: ") + SDL_GetError());
    }
    // Read before the present below, while the drawn frame is still there.
    const bool read = SDL_RenderReadPixels(impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                           shot->pixels, shot->pitch) == 0;
    const bool saved = read && IMG_SavePNG(shot, file.c_str()) == 0;
    // Copied at once, since the SDL calls that follow could replace the message.
    const std::string error = SDL_GetError();
    SDL_FreeSurface(shot);
    // Comes before the throw, so the window shows the frame even when the file could not be
    // written.
    SDL_RenderPresent(impl->renderer);
    if (!saved) {
        throw RenderException("Unable to write the screenshot '" + file.string() + "': " + error);
    }
}

// Does nothing for an offscreen renderer, which has no display to wait for.
void SdlRenderer::SetVSync(bool on) {
    if (impl->surface == nullptr) {
        SDL_RenderSetVSync(impl->renderer, on ? 1 : 0);
    }
}

// Counts output pixels, which on a high-density display can be more than the window's own units.
int SdlRenderer::Width() const {
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(impl->renderer, &w, &h);
    return w;
}

int SdlRenderer::Height() const {
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(impl->renderer, &w, &h);
    return h;
}

}  // namespace Engine
