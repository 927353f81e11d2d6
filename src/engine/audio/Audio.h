#pragma once

#include "engine/audio/IAudioBackend.h"

#include <memory>

namespace Engine {

/// The process's audio output. The first use opens the sound card; when that fails (no device, or
/// the dummy driver of a test run) everything plays on the silent backend instead.
class Audio {
public:
    [[nodiscard]] static IAudioBackend& Backend();
    /// The backend if one is open, without opening one.
    [[nodiscard]] static IAudioBackend* TryBackend();
    /// Replaces the backend (tests use a silent one they can look into). Voices of the old backend
    /// end.
    static void UseBackend(std::unique_ptr<IAudioBackend> backend);
    /// Advances the backend by the unscaled frame time; the frame loop calls it once a frame.
    static void Update(float unscaledDeltaTime);
    /// Closes the device at shutdown.
    static void Shutdown();
};

}  // namespace Engine
