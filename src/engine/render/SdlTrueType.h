#pragma once

#include <filesystem>
#include <string>

namespace Engine::SdlTrueType {

// The text library behind Font. A font handle is the library's font at one pixel size.

/// Starts the text library once; throws RenderException when it cannot.
void EnsureStarted();
/// Opens a font file at a pixel size; throws RenderException naming the file when it cannot.
[[nodiscard]] void* Open(const std::filesystem::path& file, int pixelSize);
void Close(void* font);
/// Width and height in pixels of one line of UTF-8 text; false when the library cannot
/// measure it.
[[nodiscard]] bool Measure(void* font, const std::string& text, int& width, int& height);
[[nodiscard]] int Height(void* font);
[[nodiscard]] int LineSkip(void* font);
[[nodiscard]] int Ascent(void* font);

}  // namespace Engine::SdlTrueType
