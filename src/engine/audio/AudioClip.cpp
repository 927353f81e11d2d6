/*
 * Reads whole sound files into memory and has their headers checked while the clip is constructed,
 * so a clip that exists has a known format and length.
 */
#include "engine/audio/AudioClip.h"

#include "engine/io/Resources.h"

#include <fstream>
#include <iterator>

namespace Engine {

// `info` is read from the member `bytes`, not the moved-from parameter, so `bytes` must stay
// declared before `info`.
AudioClip::AudioClip(std::string clipName, std::vector<std::uint8_t> fileBytes)
    : name(std::move(clipName)), bytes(std::move(fileBytes)), info(AudioClipInfo::Read(bytes)) {}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    const auto file = Resources::FindFile(resourcePath, {".wav", ".ogg"});
    return file ? LoadFile(*file) : nullptr;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw AudioException("Unable to open audio file '" + file.string() + "'");
    }
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    // Header errors don't know the file, so its path is added here.
    try {
        return std::make_shared<AudioClip>(file.stem().string(), std::move(data));
    } catch (const AudioException& e) {
        throw AudioException(file.string() + ": " + e.what());
    }
}

}  // namespace Engine
