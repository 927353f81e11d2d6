#pragma once

#include "aux_modules/cache/StringObjectPair.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Cache {

/// One cached URL's record in the index.
struct CacheEntity {
    /// As the caller gave it; empty: never expires.
    std::string ExpireDate;
    /// SHA-256 of the stored bytes, 64 lower-case hexadecimal digits.
    std::string Hash;
    /// The URL hash the file is stored under (empty in a damaged record).
    std::string FileName;
    std::string Url;
    /// Seconds since 1970-01-01 00:00 UTC when the entry was made.
    std::int32_t CreationTimestamp = 0;
};

struct UrlEntityPair : Various::StringObjectPair<CacheEntity> {};

/// A cache index that cannot be read; the message names the file and what was wrong.
class CacheIndexException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The index of a cache: per URL, in the order cached.
struct CacheWrapper {
    std::vector<UrlEntityPair> CachedFiles;

    /// The index as compact JSON text.
    [[nodiscard]] std::string ToJson() const;
    /// Reads an index text over `into`: a member the text lacks keeps its value, the list is
    /// replaced by the text's. Every member is checked (types, the timestamp's range, file
    /// names that are URL hashes); CacheIndexException naming `source` and the member at fault,
    /// and `into` unchanged, for anything else.
    static void FromJsonOverwrite(std::string_view text, CacheWrapper& into,
                                  std::string_view source = "cache.json");
};

/// Whether a text is a URL hash as file names are made of: 1 to 8 upper-case hexadecimal
/// digits, so a name from the index can never leave the cache folder.
[[nodiscard]] bool IsUrlHashName(std::string_view name);

}  // namespace Orvane::Cache
