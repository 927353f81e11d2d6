#pragma once

#include "engine/math/Vector2.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

/// A TrueType font, opened once per pixel size on first use. Measuring works without a window,
/// so the interface lays out text the same way headless and on screen.
class Font {
public:
    /// The interface's font (DejaVu Sans from the system's font package).
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit Font(std::filesystem::path file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The default font, opened on first use; throws RenderException when the file is missing.
    [[nodiscard]] static std::shared_ptr<Font> Default();

    /// Width and height in pixels of one line of UTF-8 text.
    [[nodiscard]] Vector2 Measure(std::string_view text, int pixelSize) const;
    /// Distance between two baselines.
    [[nodiscard]] float LineHeight(int pixelSize) const;
    /// Height above the baseline.
    [[nodiscard]] float Ascent(int pixelSize) const;

    /// The text library's handle for a size, for the renderer.
    [[nodiscard]] void* NativeHandle(int pixelSize) const;

private:
    std::filesystem::path file;
    // Opened sizes; sizes are few (the interface uses a handful), so this stays small.
    mutable std::map<int, void*> sizes;
    mutable std::string scratch;
};

}  // namespace Engine
