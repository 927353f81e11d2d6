#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace NewsModule {

/// One page of the news.
struct NewsItem {
    std::string heading;
    std::string text;
    /// The link button's label; the text "null" (or none) hides the button.
    std::string urlText;
    std::string url;
    std::string imgPath;

    bool operator==(const NewsItem&) const = default;
};

/// Why an answer of the news service was refused.
class NewsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The limits an answer is read within.
inline constexpr std::size_t kMaxAnswerBytes = 256 * 1024;
inline constexpr std::size_t kMaxItems = 20;
inline constexpr std::size_t kMaxHeading = 200;
inline constexpr std::size_t kMaxText = 4000;
inline constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;
inline constexpr int kMaxPictureSide = 2048;

/// Reads the service's answer: at most 256 KiB of valid UTF-8 holding a JSON array; the first 20
/// objects are the pages (other elements are skipped), a member of another type than text reads
/// as empty, the heading is cut at 200 and the text at 4,000 characters. An empty answer has no
/// pages. Throws NewsError naming what is wrong.
[[nodiscard]] std::vector<NewsItem> ReadNews(std::string_view answer);
/// The same read by the JSON library alone: slower, and the measure the fast reader is held to.
[[nodiscard]] std::vector<NewsItem> ReadNewsWithTheJsonLibrary(std::string_view answer);
/// Whether the bytes are UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
[[nodiscard]] bool IsValidUtf8(std::string_view text);
/// The first `count` characters of UTF-8 text.
[[nodiscard]] std::string CutCharacters(std::string_view text, std::size_t count);
/// The address with the query's "hash" value masked, for log lines.
[[nodiscard]] std::string MaskHash(std::string_view address);

}  // namespace NewsModule
