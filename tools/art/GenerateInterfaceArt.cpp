// Makes the interface's plain sprites: the tab backgrounds, the currency icons, the sparkle and
// the star of the star burst. Each is drawn from a few shapes with soft edges and written as an
// RGBA PNG (uncompressed deflate blocks, so no library is needed). The output is deterministic.
//
//   quelo-generate-interface-art OUTPUT_FOLDER      (normally resources)

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Components run from 0 to 1, and the colour is not multiplied by its alpha. The default value is
// fully transparent, which is how each pixel of a new Picture starts.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// A canvas stored row by row from the top, with pixel (x, y) at index y * width + x. Shapes blend
// over what is already there, so the order of the Fill calls decides what covers what.
class Picture {
public:
    Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h)) {}

    /// Lays a colour over every pixel by the coverage `shape` gives at the pixel's centre
    /// (a signed distance in pixels: negative inside, edges softened over one pixel).
    void Fill(const std::function<float(float, float)>& shape, Rgba colour) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const float d = shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // The signed distance becomes coverage: -0.5 or less paints fully, 0 paints half,
                // 0.5 or more paints nothing. Shapes therefore have to return distances in pixels,
                // or their edges turn harder or softer.
                const float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * colour.a;
                Rgba& p = pixels[static_cast<std::size_t>(y * width + x)];
                // Source-over blending with unmultiplied colours. Coverage 0.5 over an alpha of
                // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, and the weighted colours are divided by that
                // sum.
                const float out = cover + p.a * (1 - cover);
                // Where neither the shape nor the old pixel has alpha, the divisions below would
                // be by zero.
                if (out <= 0) {
                    continue;
                }
                p.r = (colour.r * cover + p.r * p.a * (1 - cover)) / out;
                p.g = (colour.g * cover + p.g * p.a * (1 - cover)) / out;
                p.b = (colour.b * cover + p.b * p.a * (1 - cover)) / out;
                p.a = out;
            }
        }
    }

    // Gives the scanlines as PNG wants them before compression: one filter byte, then four bytes
    // per pixel. A 64 by 64 picture makes 64 * (64 * 4 + 1) = 16448 bytes.
    [[nodiscard]] std::vector<std::uint8_t> Rows() const {
        std::vector<std::uint8_t> raw;
        raw.reserve(static_cast<std::size_t>(height * (width * 4 + 1)));
        for (int y = 0; y < height; ++y) {
            raw.push_back(0);  // no filter
            for (int x = 0; x < width; ++x) {
                const Rgba& p = pixels[static_cast<std::size_t>(y * width + x)];
                for (const float c : {p.r, p.g, p.b, p.a}) {
                    raw.push_back(
                        static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)));
                }
            }
        }
        return raw;
    }

    int width;
    int height;

private:
    std::vector<Rgba> pixels;
};

// The CRC-32 that PNG prescribes, least significant bit first, with a table built on the first
// call. Inverting on entry and exit lets an earlier result be passed as crc to continue over
// further data.
std::uint32_t Crc(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

// Most significant byte first, the order PNG uses for its numbers and zlib for its checksum.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> s));
    }
}

// Appends one PNG chunk: length, type, data, CRC. The length counts the data alone, while the CRC
// covers type and data; type must hold at least four characters.
void Chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, so that the CRC leaves it out.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc(out.data() + start, out.size() - start));
}

// Wraps the scanlines in a zlib stream of stored blocks and puts that into a single IDAT chunk
// between IHDR and IEND.
std::vector<std::uint8_t> EncodePng(const Picture& picture) {
    const std::vector<std::uint8_t> raw = picture.Rows();
    // The zlib header: 0x78 names deflate with a 32 KB window, and 0x01 makes the pair 0x7801 =
    // 30721 a multiple of 31, as zlib demands.
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    // Adler-32 over the uncompressed bytes. Reducing at every step keeps both sums far below 32
    // bits.
    for (const std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block's length has 16 bits, so longer data is split. The 128 by 128 star has 128 *
    // 513 = 65664 bytes and takes two blocks, of 65535 and 129. The test for at == 0 still lets
    // empty data produce its one final block.
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n >= raw.size();
        // Bit 0 marks the final block; the zero bits above it select the stored type and pad to a
        // whole byte.
        z.push_back(last ? 1 : 0);
        // The length and then its complement go low byte first, unlike the numbers written by
        // Put32.
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        if (last) {
            break;
        }
    }
    Put32(z, (b << 16) | a);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(picture.width));
    Put32(header, static_cast<std::uint32_t>(picture.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

// Shapes as signed distances.
auto Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
// Measures to a box shrunk by r on each side and then subtracts r, which rounds the corners; r
// must not exceed half the shorter side. For (27, 18, 37, 46, 4) the centre gives qx = -1 and qy =
// -10, so -1 - 4 = -5, the distance to the nearer sides.
auto RoundedBox(float x0, float y0, float x1, float y1, float r) {
    return [=](float x, float y) {
        const float cx = (x0 + x1) / 2;
        const float cy = (y0 + y1) / 2;
        const float qx = std::fabs(x - cx) - ((x1 - x0) / 2 - r);
        const float qy = std::fabs(y - cy) - ((y1 - y0) / 2 - r);
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
               std::min(std::max(qx, qy), 0.0f) - r;
    };
}
// Zero exactly on the outline, but only an approximate distance elsewhere. The factor 0.7 is close
// to 1 / sqrt(2), which would be exact for equal radii.
auto Diamond(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        return (std::fabs(x - cx) / rx + std::fabs(y - cy) / ry - 1) * std::min(rx, ry) * 0.7f;
    };
}
// A star with `points` tips: radius `outer` at the tips, `inner` between them.
auto Star(float cx, float cy, float outer, float inner, int points) {
    return [=](float x, float y) {
        const float dx = x - cx;
        // Rows count downwards, so y is flipped; with dx as the first argument of atan2, angle 0
        // points up and one tip stands upright.
        const float dy = cy - y;
        const float angle = std::atan2(dx, dy);
        const float sector = 2 * std::numbers::pi_v<float> / static_cast<float>(points);
        // The added full turn makes negative angles positive before fmod, so t runs from 0 to 1
        // across each sector.
        float t = std::fmod(angle + 2 * std::numbers::pi_v<float>, sector) / sector;
        t = std::fabs(t - 0.5f) * 2;  // 1 at a tip, 0 half-way between
        // Squaring t pulls the sides inwards: with radii 31 and 14, t = 0.5 gives 14 + 17 * 0.25 =
        // 18.25 instead of 22.5.
        const float edge = inner + (outer - inner) * t * t;
        return std::hypot(dx, dy) - edge;
    };
}

// The fill is inset four pixels from the rim's box, and that difference is the visible border. One
// transparent pixel stays free around the whole.
Picture TabBackground(Rgba fill, Rgba rim) {
    Picture p(96, 64);
    p.Fill(RoundedBox(1, 1, 95, 63, 14), rim);
    p.Fill(RoundedBox(5, 5, 91, 59, 11), fill);
    return p;
}

Picture Coin() {
    Picture p(64, 64);
    p.Fill(Circle(32, 32, 30), {0.72f, 0.5f, 0.08f, 1});
    p.Fill(Circle(32, 32, 25), {0.98f, 0.8f, 0.2f, 1});
    p.Fill(RoundedBox(27, 18, 37, 46, 4), {0.85f, 0.62f, 0.1f, 1});
    return p;
}

Picture Premium() {
    Picture p(64, 64);
    p.Fill(Diamond(32, 32, 26, 30), {0.1f, 0.45f, 0.7f, 1});
    p.Fill(Diamond(32, 32, 21, 25), {0.35f, 0.85f, 0.98f, 1});
    // The highlight goes on last, and its alpha of 0.9 lets a little of the body show through.
    p.Fill(Diamond(26, 25, 7, 9), {0.85f, 0.97f, 1.0f, 0.9f});
    return p;
}

Picture Experience() {
    Picture p(64, 64);
    // The centre lies one pixel low because a five-tipped star reaches further up than down: the
    // top tip is at y = 2, the lower tips near y = 58.
    p.Fill(Star(32, 33, 31, 14, 5), {0.2f, 0.5f, 0.15f, 1});
    p.Fill(Star(32, 33, 25, 11, 5), {0.5f, 0.85f, 0.3f, 1});
    return p;
}

Picture Book() {
    Picture p(64, 64);
    p.Fill(RoundedBox(10, 6, 54, 58, 5), {0.42f, 0.2f, 0.1f, 1});
    p.Fill(RoundedBox(15, 10, 50, 54, 3), {0.75f, 0.35f, 0.2f, 1});
    // The light strip has to follow the cover, since it is painted over the cover's right end.
    p.Fill(RoundedBox(44, 10, 50, 54, 1), {0.96f, 0.93f, 0.85f, 1});
    return p;
}

Picture Sparkle() {
    Picture p(64, 64);
    // The half-transparent glow comes first, so that the rays and the white core stay crisp above
    // it.
    p.Fill(Circle(32, 32, 9), {1.0f, 0.95f, 0.6f, 0.5f});
    p.Fill(Star(32, 32, 31, 4, 4), {1.0f, 0.97f, 0.75f, 1});
    p.Fill(Circle(32, 32, 4), {1, 1, 1, 1});
    return p;
}

Picture StarBurst() {
    Picture p(128, 128);
    p.Fill(Star(64, 66, 62, 28, 5), {0.95f, 0.6f, 0.05f, 1});
    p.Fill(Star(64, 66, 52, 23, 5), {1.0f, 0.88f, 0.25f, 1});
    return p;
}

}  // namespace

// Returns 0 when all sprites are written, 1 when a file cannot be written and 2 for a wrong number
// of arguments.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quelo-generate-interface-art OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // All pictures are drawn while this array is built, before the first file is touched.
    const struct {
        const char* path;
        Picture picture;
    } sprites[] = {
        {"Art/BackgroundTabActive.png",
         TabBackground({0.98f, 0.96f, 0.9f, 1}, {0.2f, 0.5f, 0.78f, 1})},
        {"Art/BackgroundTabInactive.png",
         TabBackground({0.74f, 0.78f, 0.84f, 1}, {0.45f, 0.5f, 0.58f, 1})},
        {"Art/HUD/icon_Coin.png", Coin()},
        {"Art/HUD/icon_Premium.png", Premium()},
        {"Art/HUD/icon_XP.png", Experience()},
        {"Art/icon_training.png", Book()},
        {"Art/FirstPayment/sparkle.png", Sparkle()},
        {"Art/Effects/star.png", StarBurst()},
    };
    for (const auto& sprite : sprites) {
        const std::filesystem::path file = root / sprite.path;
        // Makes the missing folders on the way, so the output folder may start out empty.
        std::filesystem::create_directories(file.parent_path());
        const std::vector<std::uint8_t> png = EncodePng(sprite.picture);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
        // A file that could not be opened ends up here too. The run stops at once, and sprites
        // written earlier stay in place.
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
