/*
 * Keeps bytes fetched from URLs as files in one folder, with a list of records in memory that is
 * written out as a JSON index. LoadCache belongs first: it sets the folder name that the other
 * methods build their paths from, makes the folder and fills the list. Adding writes the file,
 * then appends a record and saves the index, while lookups need both a record and a file on disk.
 * File names are hashes of the URL, so a path follows from the URL alone. Expiry is stored as text
 * and applied by the clean-up, not by the lookups.
 */
#include "aux_modules/cache/AbstractCache.h"

#include "engine/io/Application.h"
#include "engine/io/FileException.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "foundation/modules/Encryption/Digests.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace Orvane::Cache {

namespace {

// The URL's UTF-16 code units, as the hash walks them (a damaged byte counts as U+FFFD).
std::vector<std::uint16_t> Utf16Units(std::string_view text) {
    std::vector<std::uint16_t> units;
    // The byte count is enough room: one to three bytes give one unit and four bytes give two.
    units.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // These defaults stand for a damaged byte: one U+FFFD, and a step of one byte so that the
        // next byte is tried as a lead of its own.
        std::uint32_t code = 0xFFFD;
        std::size_t length = 1;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0 || (lead & 0xF0) == 0xE0 || (lead & 0xF8) == 0xF0) {
            const std::size_t need = (lead & 0xE0) == 0xC0 ? 2 : ((lead & 0xF0) == 0xE0 ? 3 : 4);
            // The mask strips the length bits of the lead byte, and each continuation byte adds
            // six more bits. For C3 A9 that is 3, then (3 << 6) | 0x29 = 0xE9, a single unit.
            std::uint32_t value = lead & (need == 2 ? 0x1F : (need == 3 ? 0x0F : 0x07));
            std::size_t taken = 1;
            while (taken < need && i + taken < text.size() &&
                   (static_cast<unsigned char>(text[i + taken]) & 0xC0) == 0x80) {
                value = (value << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
                ++taken;
            }
            // A sequence cut short, a surrogate or a value above U+10FFFF keeps the defaults, so
            // its lead byte counts as damaged.
            if (taken == need && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF)) {
                code = value;
                length = need;
            }
        }
        // Code points beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, whose upper
        // bits give D83D and lower ten bits DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(static_cast<std::uint16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(code));
        }
        i += length;
    }
    return units;
}

// The explicit length 3 keeps the NUL in the searched set; without it the view would end before
// that character.
bool IsSingleFolderName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

bool ReadNumber(std::string_view text, std::size_t at, std::size_t length, int& value) {
    if (at + length > text.size()) {
        return false;
    }
    const char* first = text.data() + at;
    // Digits are checked first because from_chars alone would take "-5" as a number and would read
    // "1x" as 1 without an error.
    for (std::size_t i = 0; i < length; ++i) {
        if (first[i] < '0' || first[i] > '9') {
            return false;
        }
    }
    return std::from_chars(first, first + length, value).ec == std::errc();
}

}  // namespace

std::string CacheCore::PathToCache() const {
    return Engine::Application::PersistentDataPath().string() + "/Cache/" + CacheName + "/";
}

// The records are copied, so the result stays usable when later additions or removals move the
// list's elements.
std::vector<CacheEntity> CacheCore::GetCachedEntities() const {
    std::vector<CacheEntity> entities;
    entities.reserve(CacheWrapperClass.CachedFiles.size());
    for (const UrlEntityPair& pair : CacheWrapperClass.CachedFiles) {
        entities.push_back(pair.Obj);
    }
    return entities;
}

std::string CacheCore::GetUrlHash(std::string_view url) {
    const std::vector<std::uint16_t> units = Utf16Units(url);
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    // Units at even positions feed h1 and those at odd positions feed h2, all in wrapping 32-bit
    // arithmetic. For "abc", 'a' and 'c' bring h1 to 5860903 and 'b' brings h2 to 177607, which
    // combine to 418632AA. A NUL ends the walk in either half. Changing any step renames every
    // file, so existing caches would no longer be found.
    for (std::size_t i = 0; i < units.size(); i += 2) {
        if (units[i] == 0) {
            break;
        }
        h1 = (h1 * 33u) ^ units[i];
        if (i + 1 >= units.size() || units[i + 1] == 0) {
            break;
        }
        h2 = (h2 * 33u) ^ units[i + 1];
    }
    const std::uint32_t hash = h1 + h2 * 1566083941u;
    char buffer[9] = {};
    // No leading zeros are written, so a small hash gives a name shorter than eight characters.
    // The letters are raised to upper case because IsUrlHashName refuses lower-case ones when the
    // index is read back.
    const auto result = std::to_chars(buffer, buffer + 8, hash, 16);
    std::string text(buffer, result.ptr);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 32) : c; });
    return text;
}

void CacheCore::Info(const std::string& text) const {
    if (ShowLogs) {
        Engine::Log::Info(text);
    }
}

void CacheCore::LoadCache(const std::string& cacheName) {
    // The check runs before anything changes, so a refused name leaves CacheName, the list and the
    // disk as they were.
    if (!IsSingleFolderName(cacheName)) {
        throw std::invalid_argument("A cache name is one folder name: '" + cacheName + "'");
    }
    // Must be set before the first path is asked for, since PathToCache builds its result from
    // CacheName on each call.
    CacheName = cacheName;
    const std::string folder = PathToCache();
    if (!Engine::Files::FolderExists(folder)) {
        Engine::Files::CreateFolder(folder);
    }
    const std::string index = PathToCacheConfig();
    if (!Engine::Files::Exists(index)) {
        return;
    }
    // Read outside the try block: a file-system failure goes to the caller and does not get a
    // possibly good index set aside.
    const std::string text = Engine::Files::ReadText(index);
    try {
        CacheWrapper::FromJsonOverwrite(text, CacheWrapperClass, index);
    } catch (const CacheIndexException& e) {
        // Moved away first, because the next SaveCache writes to the same path and would replace
        // the text that could not be read. The list is cleared explicitly since a failed read
        // leaves it unchanged. An older file already set aside under this name is replaced.
        std::filesystem::rename(index, index + ".unreadable");
        CacheWrapperClass.CachedFiles.clear();
        Engine::Log::Warning(std::string("[Cache] - The index could not be read and was set aside "
                                         "as cache.json.unreadable; the cache starts empty: ") +
                             e.what());
    }
}

void CacheCore::SaveCache() {
    Engine::Files::WriteText(PathToCacheConfig(), CacheWrapperClass.ToJson());
}

// The name is worked out from the URL and not taken from the record's FileName, so lookups do not
// depend on what the index says there.
std::string CacheCore::GetCachedFile(std::string_view url) const {
    return PathToCache() + GetUrlHash(url);
}

// A linear search with an exact, case-sensitive match. The pointer leads into the list and is good
// only until an entry is added or removed.
const UrlEntityPair* CacheCore::FindEntry(std::string_view url) const {
    for (const UrlEntityPair& pair : CacheWrapperClass.CachedFiles) {
        if (pair.Key == url) {
            return &pair;
        }
    }
    return nullptr;
}

bool CacheCore::HasCached(std::string_view url) const {
    // The file alone proves nothing, as another URL with the same hash may have made it, and a
    // record can outlast its file; hence both tests.
    if (FindEntry(url) == nullptr || !Engine::Files::Exists(GetCachedFile(url))) {
        return false;
    }
    Info("[Cache] - File is cached: " + std::string(url));
    return true;
}

bool CacheCore::HasCached(std::string_view url, std::string_view hash) const {
    const UrlEntityPair* entry = FindEntry(url);
    const std::string file = GetCachedFile(url);
    // The recorded hash is compared first, so the file is read and hashed only when the index
    // already agrees. The comparison is exact, so the caller must pass lower-case digits.
    if (entry == nullptr || !Engine::Files::Exists(file) || entry->Obj.Hash != hash) {
        return false;
    }
    Info("[Cache] - File is cached: " + std::string(url));
    return HashData(Engine::Files::ReadBytes(file)) == hash;
}

std::optional<std::vector<std::uint8_t>> CacheCore::ReadCachedBytes(std::string_view url) const {
    const std::string file = GetCachedFile(url);
    if (FindEntry(url) == nullptr || !Engine::Files::Exists(file)) {
        return std::nullopt;
    }
    return Engine::Files::ReadBytes(file);
}

std::string CacheCore::HashData(std::span<const std::uint8_t> bytes) {
    const auto digest = Orvane::Crypto::Digests::Sha256(bytes);
    return Orvane::Crypto::Digests::ToHex(digest, false);
}

// Text outside ASCII loses its identity here: "né" hashes like "n?", so texts that differ only in
// such characters get the same digest.
std::string CacheCore::HashData(std::string_view text) {
    std::vector<std::uint8_t> ascii;
    ascii.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ascii.push_back(lead);
            ++i;
            continue;
        }
        // One '?' per character: skip the character's continuation bytes.
        ascii.push_back('?');
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
            ++i;
        }
    }
    return HashData(std::span<const std::uint8_t>(ascii));
}

void CacheCore::AddToCache(const std::string& url, std::span<const std::uint8_t> bytes,
                           const std::string& expireDate) {
    // Expiry is not considered: an expired entry keeps its old bytes and date until CleanUpCache
    // has removed it.
    if (HasCached(url)) {
        if (ShowLogs) {
            Engine::Log::Warning("[Cache] - File already cached! Not caching again!");
        }
        return;
    }
    const std::string fileName = GetUrlHash(url);
    try {
        Engine::Files::WriteBytes(PathToCache() + fileName, bytes);
    } catch (const std::exception& e) {
        Engine::Log::Error(
            "Warning: Error while trying to write to cache in " + PathToCache() +
            " - check that the game may write to its persistent data folder: " + e.what());
    }
    UrlEntityPair pair;
    pair.Key = url;
    pair.Obj.ExpireDate = expireDate;
    // Hashed from the bytes in hand and not from the file, so the HasCached overload that takes a
    // hash notices a file that differs from what was given.
    pair.Obj.Hash = HashData(bytes);
    pair.Obj.FileName = fileName;
    pair.Obj.Url = url;
    pair.Obj.CreationTimestamp =
        static_cast<std::int32_t>(std::chrono::floor<std::chrono::seconds>(Engine::Clock::UtcNow())
                                      .time_since_epoch()
                                      .count());
    CacheWrapperClass.CachedFiles.push_back(std::move(pair));
    // Saved after the file was written: a stop in between leaves a file without a record, which
    // the lookups ignore.
    SaveCache();
}

std::optional<std::chrono::local_time<std::chrono::milliseconds>> CacheCore::ParseExpireDate(
    std::string_view text) {
    using namespace std::chrono;
    int year = 0;
    int month = 0;
    int day = 0;
    // The length test comes first and guards the fixed positions read after it. ReadNumber takes
    // digits only, so month and day cannot be negative when cast to unsigned below.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-' || !ReadNumber(text, 0, 4, year) ||
        !ReadNumber(text, 5, 2, month) || !ReadNumber(text, 8, 2, day)) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                              std::chrono::day{unsigned(day)}};
    // Catches days the calendar lacks: "2023-02-30" passes the digit checks and is refused here.
    if (!date.ok()) {
        return std::nullopt;
    }
    milliseconds timeOfDay{0};
    bool utc = false;
    std::string_view rest = text.substr(10);
    // A date alone means local midnight, so such an entry expires as that day begins, not as it
    // ends.
    if (!rest.empty()) {
        int hour = 0;
        int minute = 0;
        int second = 0;
        // The nine characters are a separator, then hour, minute and second at offsets 1, 4 and 7.
        // A lone "Z" straight after the date is too short and gives none.
        if (rest.size() < 9 || (rest[0] != ' ' && rest[0] != 'T') || rest[3] != ':' ||
            rest[6] != ':' || !ReadNumber(rest, 1, 2, hour) || !ReadNumber(rest, 4, 2, minute) ||
            !ReadNumber(rest, 7, 2, second) || hour > 23 || minute > 59 || second > 59) {
            return std::nullopt;
        }
        rest.remove_prefix(9);
        int fraction = 0;
        if (!rest.empty() && rest[0] == '.') {
            std::size_t digits = 1;
            while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') {
                ++digits;
            }
            if (digits == 1) {
                return std::nullopt;
            }
            // Milliseconds: the first three digits.
            std::string millis(rest.substr(1, std::min<std::size_t>(3, digits - 1)));
            // Padded on the right because the digits are a fraction: ".5" becomes "500", while
            // ".1239" was already cut to "123".
            millis.resize(3, '0');
            fraction = std::stoi(millis);
            rest.remove_prefix(digits);
        }
        if (rest == "Z") {
            utc = true;
        } else if (!rest.empty()) {
            return std::nullopt;
        }
        timeOfDay = hours{hour} + minutes{minute} + seconds{second} + milliseconds{fraction};
    }
    const local_time<milliseconds> moment{local_days{date}.time_since_epoch() + timeOfDay};
    if (!utc) {
        return moment;
    }
    // A UTC moment on the device's wall clock: shifted by the clock's current offset.
    const auto offset =
        Engine::Clock::LocalNow().time_since_epoch() - Engine::Clock::UtcNow().time_since_epoch();
    // With a device clock two hours ahead of UTC, "T12:00:00Z" becomes 14:00, which CleanUpCache
    // can compare with LocalNow.
    return moment + offset;
}

void CacheCore::CleanUpCache() {
    Info("[Cache] - Cleaning up cache");
    std::vector<UrlEntityPair>& files = CacheWrapperClass.CachedFiles;
    const auto now = Engine::Clock::LocalNow();
    bool removed = false;
    // Walks from the end so that an erase shifts only entries already seen: with A, B, C and B
    // expired, C moves to index 1 and the walk goes on with A. The test before the decrement lets
    // the unsigned index reach 0 and stop.
    for (std::size_t i = files.size(); i-- > 0;) {
        const CacheEntity& entity = files[i].Obj;
        if (entity.ExpireDate.empty()) {
            continue;
        }
        // The log line must come before the erase, as entity refers into the list. After remove()
        // it no longer names this entry, so the file is deleted before the call and the loop body
        // ends after it.
        const auto remove = [&] {
            Info("[Cache] - Deleting file " + entity.Url + " because file was expired!");
            files.erase(files.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        };
        if (entity.FileName.empty() || entity.Url.empty()) {
            remove();
            continue;
        }
        const auto expiry = ParseExpireDate(entity.ExpireDate);
        if (!expiry) {
            throw std::invalid_argument("The expiry '" + entity.ExpireDate + "' of " + entity.Url +
                                        " is no date and time");
        }
        // An entry counts as expired from the very moment its date names.
        if (*expiry <= now) {
            // Only names this cache makes reach the disk; a read index is checked for them.
            if (IsUrlHashName(entity.FileName)) {
                Engine::Files::Delete(PathToCache() + entity.FileName);
            }
            remove();
        }
    }
    if (removed) {
        SaveCache();
    }
}

void CacheCore::RemoveFromCache(std::string_view url) {
    Info("[Cache] - Deleting " + std::string(url) + " from cache");
    std::vector<UrlEntityPair>& files = CacheWrapperClass.CachedFiles;
    const auto it = std::find_if(files.begin(), files.end(),
                                 [url](const UrlEntityPair& pair) { return pair.Key == url; });
    if (it == files.end()) {
        Info("[Cache] - Deleting " + std::string(url) + " not found!");
        return;
    }
    // The file is deleted while the iterator still gives the key; erase invalidates it. If the
    // deletion throws, the entry stays listed.
    Engine::Files::Delete(PathToCache() + GetUrlHash(it->Key));
    files.erase(it);
}

void CacheCore::ClearCache() {
    std::vector<UrlEntityPair>& files = CacheWrapperClass.CachedFiles;
    Info("[Cache] - Clearing Cache | Deleting " + std::to_string(files.size()) + " entries");
    for (const UrlEntityPair& pair : files) {
        Engine::Files::Delete(PathToCache() + GetUrlHash(pair.Key));
    }
    // Removed rather than saved as an empty list; LoadCache accepts a folder without an index.
    Engine::Files::Delete(PathToCacheConfig());
    files.clear();
}

}  // namespace Orvane::Cache
