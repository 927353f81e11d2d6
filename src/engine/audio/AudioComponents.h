#pragma once

namespace Engine {

/// Adds the audio source to the component registry.
void RegisterAudioComponents();

}  // namespace Engine
