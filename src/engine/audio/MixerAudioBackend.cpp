/*
 * Maps voice handles onto SDL_mixer channels. Open starts the SDL audio subsystem, then the mixer,
 * and gives channelVoice one slot per allocated channel; the destructor shuts them down in
 * reverse. Play decodes a clip on first use, stores the chunk with the clip and writes a new id
 * into the slot of the channel it got. The other calls go from id back to channel through
 * ChannelOf, so an id whose channel has since passed to another sound matches nothing.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr int kInitialChannels = 16;

// Owns the decoded chunk and frees it with the clip's data; a copy would free the same chunk
// twice.
class MixerClipData final : public AudioClipData {
public:
    explicit MixerClipData(Mix_Chunk* c) : chunk(c) {}
    ~MixerClipData() override { Mix_FreeChunk(chunk); }
    MixerClipData(const MixerClipData&) = delete;
    MixerClipData& operator=(const MixerClipData&) = delete;
    Mix_Chunk* chunk;
};

int ToMixerVolume(float volume) {
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64 and anything above 1 stays at 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->channelVoice.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)),
                                 0);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioVoice MixerAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
    auto* data = dynamic_cast<MixerClipData*>(clip.BackendData());
    // The cast gives null both before the first decode and when the stored data is of another
    // class; either way the clip is decoded here.
    if (data == nullptr) {
        const auto& bytes = clip.FileBytes();
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (chunk == nullptr) {
            throw AudioException("Unable to decode audio clip '" + clip.Name() +
                                 "': " + Mix_GetError());
        }
        auto owned = std::make_unique<MixerClipData>(chunk);
        data = owned.get();
        clip.SetBackendData(std::move(owned));
    }
    int channel = Mix_PlayChannel(-1, data->chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: make room for twice as many sounds and try once more.
        const int count = Mix_AllocateChannels(static_cast<int>(channelVoice.size()) * 2);
        // Slots must stay in step with the channels: 16 become 32, and voices already playing keep
        // their channel numbers.
        channelVoice.resize(static_cast<std::size_t>(count), 0);
        channel = Mix_PlayChannel(-1, data->chunk, loop ? -1 : 0);
        if (channel < 0) {
            return 0;
        }
    }
    // The channel is known only after the start and still has the volume set for its previous
    // sound, so it is set on each Play.
    Mix_Volume(channel, ToMixerVolume(volume));
    const AudioVoice id = nextId++;
    channelVoice[static_cast<std::size_t>(channel)] = id;
    return id;
}

void MixerAudioBackend::Stop(AudioVoice voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        channelVoice[static_cast<std::size_t>(channel)] = 0;
    }
}

void MixerAudioBackend::SetVolume(AudioVoice voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_Volume(channel, ToMixerVolume(volume));
    }
}

bool MixerAudioBackend::IsPlaying(AudioVoice voice) const {
    const int channel = ChannelOf(voice);
    // A one-shot that ended leaves its id in the slot until the channel is used again, so the
    // mixer must be asked too.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::Update(float) {}

int MixerAudioBackend::ChannelOf(AudioVoice voice) const {
    if (voice == 0) {
        return -1;
    }
    for (std::size_t i = 0; i < channelVoice.size(); ++i) {
        if (channelVoice[i] == voice) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace Engine
