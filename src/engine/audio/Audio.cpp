/*
 * Owns the single audio backend and opens it lazily. Backend is the only call that opens one;
 * Update, TryBackend and Shutdown work with whatever is there, so a game that never plays a sound
 * never touches the device.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/log/Log.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace Engine {

namespace {

std::unique_ptr<IAudioBackend>& Current() {
    static std::unique_ptr<IAudioBackend> backend;
    return backend;
}

std::unique_ptr<IAudioBackend> OpenBest() {
    // The dummy driver "opens" but plays nowhere; keep test runs off the mixer altogether.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver != nullptr && std::strcmp(driver, "dummy") == 0) {
        return std::make_unique<SilentAudioBackend>();
    }
    std::string error;
    if (auto mixer = MixerAudioBackend::Open(error)) {
        return mixer;
    }
    Log::Info("No audio device (" + error + "); sound is silent");
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace

// Don't keep the reference across UseBackend or Shutdown, which destroy the object behind it.
// After Shutdown, another call here opens a backend again.
IAudioBackend& Audio::Backend() {
    auto& backend = Current();
    if (!backend) {
        backend = OpenBest();
    }
    return *backend;
}

IAudioBackend* Audio::TryBackend() {
    return Current().get();
}

// Passing null leaves no backend, so the next Backend call opens one.
void Audio::UseBackend(std::unique_ptr<IAudioBackend> backend) {
    Current() = std::move(backend);
}

void Audio::Update(float unscaledDeltaTime) {
    if (auto& backend = Current()) {
        backend->Update(unscaledDeltaTime);
    }
}

void Audio::Shutdown() {
    Current().reset();
}

}  // namespace Engine
