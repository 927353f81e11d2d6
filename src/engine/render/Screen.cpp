/*
 * Keeps one picture size for the whole program, and joins a reset callback that restores the
 * defaults.
 */
#include "engine/render/Screen.h"

#include "engine/reset/ResetList.h"

namespace Engine {

namespace {

int width = Screen::kDefaultWidth;
int height = Screen::kDefaultHeight;
const JoinReset joined([] {
    width = Screen::kDefaultWidth;
    height = Screen::kDefaultHeight;
});

}  // namespace

int Screen::Width() {
    return width;
}

int Screen::Height() {
    return height;
}

void Screen::SetSize(int w, int h) {
    // Each side is clamped separately: (0, 720) becomes 1 by 720.
    width = w > 0 ? w : 1;
    height = h > 0 ? h : 1;
}

}  // namespace Engine
