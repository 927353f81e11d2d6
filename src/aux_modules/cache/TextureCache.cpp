/*
 * Stores textures as encoded picture files through the byte cache and fills that cache from
 * downloads. A download is sent, awaited, decoded, encoded again for storage and then announced by
 * the event, so the stored bytes are not the ones received.
 */
#include "aux_modules/cache/TextureCache.h"

#include "engine/io/Application.h"
#include "engine/log/Log.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/web/WebRequest.h"

#include <exception>

namespace Orvane::Cache {

std::string TextureCache::PathToCache() const {
    return Engine::Application::PersistentDataPath().string() + "/Cache/Textures/" + CacheName +
           "/";
}

void TextureCache::AddToCache(const std::string& url, const TexturePtr& texture,
                              const std::string& expireDate) {
    // Every texture of the engine holds 32-bit colour, so a "jpg" address is always stored so.
    const bool jpeg = url.size() > 4 && url.compare(url.size() - 3, 3, "jpg") == 0;
    const std::vector<std::uint8_t> bytes =
        jpeg ? texture->EncodeToJPG(75) : texture->EncodeToPNG();
    // The span selects the base class's byte overload, which does the storing.
    AddToCache(url, std::span<const std::uint8_t>(bytes), expireDate);
}

TextureCache::TexturePtr TextureCache::ObjectFromBytes(const std::vector<std::uint8_t>& bytes) {
    return Engine::Texture::DecodePicture("cache", bytes, Engine::Texture::kMaxSide);
}

// The texts are taken by value because the routine outlives the call that starts it, and
// references could dangle across the wait.
Engine::Routine TextureCache::DownloadAndCache(std::string url, std::string expireDate) {
    std::unique_ptr<Engine::WebRequest> request = Engine::WebRequest::Get(url);
    request->Send();
    Engine::WebRequest* running = request.get();
    co_await Engine::WaitUntil{[running] { return running->IsDone(); }};
    if (request->GetResult() == Engine::WebRequest::Result::ConnectionError) {
        co_return;
    }
    TexturePtr texture;
    try {
        const std::span<const std::uint8_t> data = request->Data();
        texture = Engine::Texture::DecodePicture(
            "download", std::vector<std::uint8_t>(data.begin(), data.end()),
            Engine::Texture::kMaxSide);
    } catch (const std::exception& e) {
        Engine::Log::Warning("[Cache] - " + url + " gave no picture: " + e.what());
        co_return;
    }
    AddToCache(url, texture, expireDate);
    // Raised even when the URL was already cached and AddToCache stored nothing.
    if (!EventFileDownloaded.Empty()) {
        EventFileDownloaded.Raise(url, texture);
    }
}

}  // namespace Orvane::Cache
