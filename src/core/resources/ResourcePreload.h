#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace QueloHospitalMobile {
class GameWiring;
}

/// What the interface shows later in the game, read into the sprite and template catalogues
/// while the start screen still shows instead of at its first showing (a picture read then is a
/// file read and a decode in the middle of play). Each part of the interface declares what it
/// shows while the game is wired; the declarations are asked at the first step, when the static
/// data they look through is read. Each of the game's first ticks runs a few reads, so the load
/// keeps its frames short and its states their frames; the start screen offers Play once all
/// ran. A read that throws is logged and counts as done: the catalogues answer a missing resource
/// as none. Main thread only; the declarations go with the game (reset list).
class ResourcePreload {
public:
    /// One read into a catalogue, e.g. `SpriteResources::Instance().GetRoomIcon(id)`.
    using Read = std::function<void()>;
    /// Adds the reads of what one part of the interface shows, in the order to read them.
    using Declaration = std::function<void(std::vector<Read>&)>;

    /// Reads a tick runs at most.
    static constexpr std::size_t kReadsPerStep = 8;

    ResourcePreload() = default;
    ResourcePreload(const ResourcePreload&) = delete;
    ResourcePreload& operator=(const ResourcePreload&) = delete;

    [[nodiscard]] static ResourcePreload& Instance();

    void Declare(Declaration declaration);
    /// Asks the declarations the first time, then runs up to `count` reads not run yet.
    void Step(std::size_t count = kReadsPerStep);
    /// Every declared read ran (at once when nothing is declared).
    [[nodiscard]] bool Done() const { return declarations.empty() || (asked && Pending() == 0); }
    /// Reads declared and not run yet (0 before the declarations are asked).
    [[nodiscard]] std::size_t Pending() const { return reads.size() - next; }

private:
    std::vector<Declaration> declarations;
    std::vector<Read> reads;
    std::size_t next = 0;
    bool asked = false;
};

namespace QueloHospitalMobile {

/// Has each of the game's ticks (the tutorial's too) run a step of the preload.
void RegisterResourcePreload(GameWiring& wiring);

}  // namespace QueloHospitalMobile
