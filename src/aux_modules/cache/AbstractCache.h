#pragma once

#include "aux_modules/cache/CacheIndex.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Cache {

/// What every cache does with bytes: a folder under the persistent data folder holding one file
/// per URL, named after the URL's hash (never after the URL's text), and the index "cache.json"
/// that records, per URL, the file, a content hash, an optional expiry and when it was cached.
/// The index is written whole (temporary file, flush, rename) after each addition and each
/// clean-up that removed something. Lookups do not look at expiry; `CleanUpCache` applies it.
class CacheCore : public Engine::Component {
public:
    /// The informational log lines and the already-cached warning are written only with this on.
    bool ShowLogs = false;
    /// The index in memory.
    CacheWrapper CacheWrapperClass;
    /// Names the cache's folder: one folder name, no path.
    std::string CacheName = "Default";

    /// The cache folder, persistent data folder + "/Cache/" + cache name + "/".
    [[nodiscard]] virtual std::string PathToCache() const;
    [[nodiscard]] std::string PathToCacheConfig() const { return PathToCache() + "cache.json"; }
    [[nodiscard]] std::vector<CacheEntity> GetCachedEntities() const;
    /// The URL's 32-bit string hash in upper-case hexadecimal ("abc" gives "418632AA"). Different
    /// URLs can share a hash, and then a file.
    [[nodiscard]] static std::string GetUrlHash(std::string_view url);

    /// Names the cache, makes its folder when missing and reads its index over the one in
    /// memory. An index that cannot be read is set aside as "cache.json.unreadable" (logged) and
    /// the cache starts empty. std::invalid_argument for a name that is no single folder name;
    /// file-system failures reach the caller.
    void LoadCache(const std::string& cacheName);
    /// Writes the index in memory over the index file.
    void SaveCache();
    /// The path of the URL's file, whether or not it exists.
    [[nodiscard]] std::string GetCachedFile(std::string_view url) const;
    /// Removes the entries whose expiry has passed (with their files) and those without a file
    /// name or URL (files untouched); keeps those without expiry. An expiry that reads as no
    /// date stops it with std::invalid_argument, the entries removed so far gone from memory
    /// and the index file not rewritten.
    void CleanUpCache();
    /// Deletes the URL's file and its first entry; the index file is rewritten by the next
    /// saving operation.
    void RemoveFromCache(std::string_view url);
    /// Deletes every entry's file and the index file, and empties the index; the folder stays.
    void ClearCache();
    /// Stores bytes as the URL's file and records them, unless the URL is already cached. A
    /// file that cannot be written is logged as an error and recorded all the same.
    void AddToCache(const std::string& url, std::span<const std::uint8_t> bytes,
                    const std::string& expireDate);
    /// The URL has an entry whose file exists, whose recorded hash is `hash` and whose file
    /// still hashes to it.
    [[nodiscard]] bool HasCached(std::string_view url, std::string_view hash) const;
    /// The URL has an entry and its file exists.
    [[nodiscard]] bool HasCached(std::string_view url) const;
    /// SHA-256 of the bytes as 64 lower-case hexadecimal digits.
    [[nodiscard]] static std::string HashData(std::span<const std::uint8_t> bytes);
    /// The same over the text as ASCII (every character outside ASCII becomes '?').
    [[nodiscard]] static std::string HashData(std::string_view text);

    /// How an expiry text reads: "yyyy-MM-dd", optionally followed by " HH:mm:ss" or
    /// "THH:mm:ss" (a fraction of a second allowed), in local time, or UTC with a final "Z".
    /// None for anything else.
    [[nodiscard]] static std::optional<std::chrono::local_time<std::chrono::milliseconds>>
    ParseExpireDate(std::string_view text);

protected:
    /// The URL's first entry in index order, or none.
    [[nodiscard]] const UrlEntityPair* FindEntry(std::string_view url) const;
    /// The bytes of the URL's file when it has an entry and the file exists.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> ReadCachedBytes(
        std::string_view url) const;
    void Info(const std::string& text) const;
};

/// The typed part of a cache: what a cached file turns into, how an object is stored and how
/// a URL is downloaded into the cache.
template <class T>
class AbstractCache : public CacheCore {
public:
    using Downloaded = std::function<void(const std::string& url, const T& object)>;
    using CacheCore::AddToCache;

    /// Called with each URL downloaded and stored.
    [[nodiscard]] virtual Engine::Connection AddEventFileDownloaded(Downloaded callback) = 0;
    virtual void RemoveEventFileDownloaded(Engine::Connection& connection) = 0;
    /// Stores an object: the cache encodes it and stores the bytes.
    virtual void AddToCache(const std::string& url, const T& object,
                            const std::string& expireDate) = 0;
    /// Downloads the URL and stores it, as a routine of this component.
    void DownloadToCache(const std::string& url, const std::string& expireDate) {
        static_cast<void>(StartRoutine(DownloadAndCache(url, expireDate)));
    }
    [[nodiscard]] virtual Engine::Routine DownloadAndCache(std::string url,
                                                           std::string expireDate) = 0;
    /// The URL's object when its file is cached; false and none otherwise. A file that does
    /// not turn into an object fails as `ObjectFromBytes` does.
    [[nodiscard]] bool TryGetCachedEntity(std::string_view url, T& object) {
        std::optional<std::vector<std::uint8_t>> bytes = ReadCachedBytes(url);
        if (!bytes) {
            object = T{};
            return false;
        }
        object = ObjectFromBytes(*bytes);
        return true;
    }
    [[nodiscard]] virtual T ObjectFromBytes(const std::vector<std::uint8_t>& bytes) = 0;
};

}  // namespace Orvane::Cache
