#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class InputSimulator;
class Scene;
}  // namespace Engine

namespace Quelo {

/// Taps, drags and keys played into the game by frame, for tests, bug reports and checks of
/// the running program (`--input FILE`). The file is a JSON list of steps:
///   {"frame": N, "tap": [fx, fy]}            fractions of the screen from the top left
///   {"frame": N, "tap": "btn_Play"}          the screen centre of the first active object of
///                                            that name ("(Clone)" ignored), where the player
///                                            sees it: an object of a canvas in the world (a
///                                            room's overlay, a pin over a character) and
///                                            an object tapped by its box collider (a room, a
///                                            character: its box's middle) through the camera
///   {"frame": N, "tap": "UI > HUD > btn_Rooms"}  the same for the object at that scene path
///                                            (names from a top-level object down)
///   {"frame": N, "drag": [[fx, fy], [fx, fy]], "frames": K}
///   {"frame": N, "key": "Space"}             a key name; "Shift+Space" holds shift
///   {"frame": N, "wheel": K}                 K notches of the mouse wheel, one a frame (up,
///                                            K > 0, zooms the camera in; down, K < 0, out)
/// Frames count from 1, the program's first frame.
class ScriptedInput {
public:
    /// A file that is not such a list; the message names the file and the line at fault.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct Step {
        enum class Kind { TapAt, TapObject, Drag, Key, Wheel };
        long long frame = 0;
        Kind kind = Kind::TapAt;
        Engine::Vector2 from;
        Engine::Vector2 to;
        std::string object;
        int frames = 1;
        Engine::KeyCode key = Engine::KeyCode::None;
        bool shift = false;
        int notches = 0;
        int line = 0;
    };

    /// Reads a list of steps; `source` names the text in errors.
    [[nodiscard]] static ScriptedInput Read(std::string_view text, std::string_view source);
    [[nodiscard]] static ScriptedInput ReadFile(const std::filesystem::path& file);

    [[nodiscard]] const std::vector<Step>& Steps() const { return steps; }

    /// Hands the steps due at `frame` to the hand. A tap on an object fails with Error naming
    /// it when no active object of that name answers, or when its centre is off the screen.
    /// Screen positions from the screen's size.
    void Play(long long frame, Engine::InputSimulator& hand, const Engine::Scene& scene) const;

private:
    std::vector<Step> steps;
    std::string source;
};

}  // namespace Quelo
