#pragma once

#include "aux_modules/cache/AbstractCache.h"
#include "engine/events/Event.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvane::Cache {

/// A cache of pictures downloaded from URLs, handed out as textures. Its folder is persistent
/// data folder + "/Cache/Textures/" + cache name + "/". Pictures are read back through the
/// engine's picture decoder (PNG or JPEG, at most `Engine::Texture::kMaxSide` on a side).
class TextureCache final : public AbstractCache<std::shared_ptr<Engine::Texture>> {
public:
    using TexturePtr = std::shared_ptr<Engine::Texture>;

    [[nodiscard]] std::string PathToCache() const override;

    [[nodiscard]] Engine::Connection AddEventFileDownloaded(Downloaded callback) override {
        return EventFileDownloaded.Add(std::move(callback));
    }
    void RemoveEventFileDownloaded(Engine::Connection& connection) override {
        EventFileDownloaded.Remove(connection);
    }
    /// Stores the texture as JPEG (quality 75) when the URL ends in "jpg", else as PNG.
    void AddToCache(const std::string& url, const TexturePtr& texture,
                    const std::string& expireDate) override;
    using AbstractCache::AddToCache;
    /// Downloads the URL, stores the picture and raises `EventFileDownloaded`. A download that
    /// gets no answer is dropped silently; an answer that is no picture (whatever its status)
    /// is logged as a warning and not stored.
    [[nodiscard]] Engine::Routine DownloadAndCache(std::string url,
                                                   std::string expireDate) override;
    /// RenderException when the bytes are no picture the engine reads.
    [[nodiscard]] TexturePtr ObjectFromBytes(const std::vector<std::uint8_t>& bytes) override;

    Engine::Event<const std::string&, const TexturePtr&> EventFileDownloaded;
};

}  // namespace Orvane::Cache
