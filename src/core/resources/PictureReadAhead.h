#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace Engine {
class Template;
}

/// The pictures that some templates show, read a share at a time ahead of the first copy of
/// those templates, so that the frame that makes the copy finds them decoded instead of
/// decoding them all (the engine keeps each picture and material for the run, and the copies'
/// components take them from there). A picture is what an object's component names as "sprite"
/// or, through the material it names as "material", as its texture. A picture that cannot be
/// read is left to the copy that shows it, which fails or draws without it as it would
/// without the read ahead.
class PictureReadAhead {
public:
    /// Pixels after which a step leaves the rest to the next one: a tenth of a second's
    /// decoding on a slow device, enough to read the tower in a few frames.
    static constexpr std::uint64_t kPixelsPerStep = 400'000;

    /// Takes each distinct picture and material the templates name, in their order; invalid
    /// templates name none.
    PictureReadAhead(std::initializer_list<Engine::Template> templates,
                     std::uint64_t pixelsPerStep = kPixelsPerStep);

    /// Reads the next pictures until `pixelsPerStep` pixels were decoded in this step or none
    /// is left. A picture read before costs nothing.
    void Step();
    /// Pictures and materials not read yet.
    [[nodiscard]] std::size_t Pending() const { return reads.size() - next; }

private:
    struct Read {
        bool material;
        std::string path;
    };
    std::vector<Read> reads;
    std::size_t next = 0;
    std::uint64_t pixelsPerStep;
};
