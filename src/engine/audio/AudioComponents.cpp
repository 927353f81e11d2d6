/*
 * Makes AudioSource available to the component registry under its name, with setters that turn
 * JSON values into calls on the source.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

#include <stdexcept>

namespace Engine {

// Each setter checks the JSON type first, so a wrong value raises std::invalid_argument with a
// readable message and leaves the source unchanged.
void RegisterAudioComponents() {
    using Json = ComponentRegistry::Json;
    ComponentRegistry::Instance()
        .Register<AudioSource>("AudioSource")
        .Setter("clip",
                [](AudioSource& s, const Json& v) {
                    if (!v.is_string()) {
                        throw std::invalid_argument("expected a resource path");
                    }
                    // A path without a sound file hands SetClip a null clip, while an unreadable
                    // file throws AudioException.
                    s.SetClip(AudioClip::Load(v.get<std::string>()));
                })
        .Setter("loop",
                [](AudioSource& s, const Json& v) {
                    if (!v.is_boolean()) {
                        throw std::invalid_argument("expected true or false");
                    }
                    s.SetLoop(v.get<bool>());
                })
        .Setter("volume", [](AudioSource& s, const Json& v) {
            // Whole numbers pass too, so 1 works like 1.0.
            if (!v.is_number()) {
                throw std::invalid_argument("expected a number");
            }
            s.SetVolume(v.get<float>());
        });
}

}  // namespace Engine
