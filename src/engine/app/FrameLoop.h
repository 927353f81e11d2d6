#pragma once

#include "engine/events/Event.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class IPresentation;
class SceneManager;

/// Runs the game one frame at a time on the main thread:
///
///   poll window and input → frame-start handlers → fixed steps (as many as the accumulated
///   game time asks for, 0.02 s each) → updates → due routines → late updates → layout →
///   drawing (skipped headless) → end-of-frame routines → deferred destroys and scene loads →
///   requested flushes.
///
/// Headless, every frame advances game time and real time by the same fixed delta (1/30 s),
/// so a 3-second real-time wait takes 90 frames on any machine. With a window, frames are
/// paced to the target frame rate (30) with vertical sync off.
class FrameLoop {
public:
    struct Options {
        /// Stop after this many frames; negative runs until quit.
        std::int64_t maxFrames = -1;
        /// Game and real time each headless frame adds.
        float headlessDelta = 1.0f / 30.0f;
        /// Longest delta a slow windowed frame may report, so one stall does not become a
        /// burst of fixed steps.
        float maxDelta = 1.0f / 3.0f;
    };

    FrameLoop(SceneManager& scenes, IPresentation& presentation);
    FrameLoop(SceneManager& scenes, IPresentation& presentation, Options options);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    /// The running loop, or nullptr.
    [[nodiscard]] static FrameLoop* Current();

    /// Runs frames until quit is requested or the frame limit is reached.
    void Run();
    /// One whole frame.
    void RunFrame();
    void RequestQuit() { quitRequested = true; }
    [[nodiscard]] bool QuitRequested() const { return quitRequested; }
    [[nodiscard]] std::int64_t FramesRun() const { return framesRun; }

    [[nodiscard]] int TargetFrameRate() const { return targetFrameRate; }
    /// Frames per second to pace to with a window; 0 or less runs unpaced.
    void SetTargetFrameRate(int fps) { targetFrameRate = fps; }
    void SetVSync(bool on);

    /// Raised after the window's events were polled: input and web requests poll here.
    [[nodiscard]] Event<>& FrameStarted() { return frameStarted; }
    /// Raised for every fixed step, before routines waiting for it resume.
    [[nodiscard]] Event<>& FixedStep() { return fixedStep; }
    /// Raised before drawing, headless too, so layout and hit testing stay current.
    [[nodiscard]] Event<>& Layout() { return layout; }

    /// Registers work that runs at the end of a frame in which it was requested (saving the
    /// preferences, writing the save); returns its id for RequestFlush.
    std::size_t AddFlush(std::function<void()> flush);
    /// Asks for a registered flush at the end of this frame; asking twice runs it once.
    void RequestFlush(std::size_t id);

private:
    void Pace(double frameStartSeconds);

    struct Flush {
        std::function<void()> run;
        bool requested = false;
    };

    SceneManager& scenes;
    IPresentation& presentation;
    Options options;
    Event<> frameStarted;
    Event<> fixedStep;
    Event<> layout;
    std::vector<Flush> flushes;
    std::int64_t framesRun = 0;
    int targetFrameRate = 30;
    bool quitRequested = false;
    bool anyFlushRequested = false;
    bool hasLastFrame = false;
    double lastFrameStart = 0.0;
};

}  // namespace Engine
