#pragma once

namespace Engine {

/// The size of the picture the game draws, in pixels. The window keeps it current; without a
/// window it stays at its default portrait size.
class Screen {
public:
    static constexpr int kDefaultWidth = 600;
    static constexpr int kDefaultHeight = 800;

    [[nodiscard]] static int Width();
    [[nodiscard]] static int Height();
    /// Sizes below one pixel are taken as one.
    static void SetSize(int width, int height);
};

}  // namespace Engine
