/*
 * Turns the news service's answer into a bounded list of pages. ReadNews checks size and encoding,
 * parses with simdjson and copies the wanted members of each object; when that parser refuses the
 * text, ReadNewsWithTheJsonLibrary repeats the work with nlohmann::json. Both paths must give the
 * same pages, so a change to defaults, limits or the handling of duplicates belongs in both. The
 * UTF-8 check runs before any cutting, since CutCharacters relies on well-formed sequences.
 */
#include "ui/news/NewsAnswer.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <cstdint>
#include <utility>

namespace NewsModule {

namespace {

std::string TextMember(const nlohmann::json& item, const char* name) {
    const auto found = item.find(name);
    return found != item.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void CheckLimits(std::string_view answer) {
    // Checked before the encoding, so the byte scan is bounded. Exactly 262,144 bytes still pass.
    if (answer.size() > kMaxAnswerBytes) {
        throw NewsError("the answer is larger than 256 KiB");
    }
    if (!IsValidUtf8(answer)) {
        throw NewsError("the answer is not UTF-8 text");
    }
}

// The page of one object of the answer. A name met twice counts with its last value, as the JSON
// library reads it.
NewsItem PageOf(simdjson::dom::object object) {
    // These views point into the parser's memory and are copied into strings at the end, before
    // the parser goes away.
    std::string_view heading, text, url, imgPath;
    // A page without this member gets the text "null", which hides the link button.
    std::string_view urlText = "null";
    for (const auto field : object) {
        std::string_view* into = nullptr;
        if (field.key == "heading") {
            into = &heading;
        } else if (field.key == "text") {
            into = &text;
        } else if (field.key == "url_text") {
            into = &urlText;
        } else if (field.key == "url") {
            into = &url;
        } else if (field.key == "img_path") {
            into = &imgPath;
        } else {
            continue;
        }
        std::string_view value;
        // A later value of another type resets the member instead of keeping the earlier text:
        // "url" given as "a" and then as 5 ends up empty, and "url_text" goes back to "null".
        if (field.value.get_string().get(value) == simdjson::SUCCESS) {
            *into = value;
        } else {
            *into = into == &urlText ? std::string_view("null") : std::string_view();
        }
    }
    NewsItem item;
    item.heading = CutCharacters(heading, kMaxHeading);
    item.text = CutCharacters(text, kMaxText);
    item.urlText = std::string(urlText);
    item.url = std::string(url);
    item.imgPath = std::string(imgPath);
    return item;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (byte < 0x80) {
            ++i;
            continue;
        }
        // The lead byte's high bits give the sequence length, and its remaining bits start the
        // code point. A stray continuation byte matches none of the patterns and is refused.
        if ((byte & 0xE0) == 0xC0) {
            length = 2;
            code = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            code = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            code = byte & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused here, before the loop would read
        // past it.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each length, indexed by length. C0 80 decodes to 0,
        // below 0x80 for two bytes, and is refused as overlong.
        static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string CutCharacters(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n) {
        ++i;
        // Takes the continuation bytes along with their lead byte, so a character is never split.
        // Two characters of 61 C3 B1 62 end after three bytes.
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
            ++i;
        }
    }
    return std::string(text.substr(0, i));
}

std::string MaskHash(std::string_view address) {
    std::string masked(address);
    const auto at = masked.find("hash=");
    if (at != std::string::npos) {
        // Skips the five characters of "hash=" and masks up to the next '&' or the end:
        // "?id=7&hash=abc&v=2" becomes "?id=7&hash=***&v=2".
        const auto start = at + 5;
        const auto end = masked.find('&', start);
        masked.replace(start, (end == std::string::npos ? masked.size() : end) - start, "***");
    }
    return masked;
}

std::vector<NewsItem> ReadNews(std::string_view answer) {
    CheckLimits(answer);
    if (answer.empty()) {
        return {};
    }
    // The fast reader takes what it can; whatever it refuses (numbers beyond its range, very
    // deep nesting, text that is no JSON) is left to the JSON library's reader, which decides.
    simdjson::dom::parser parser;
    // simdjson may read a little past the end of its input, so it gets a copy with padding.
    const simdjson::padded_string padded(answer);
    simdjson::dom::element document;
    if (parser.parse(padded).get(document) != simdjson::SUCCESS) {
        return ReadNewsWithTheJsonLibrary(answer);
    }
    simdjson::dom::array pages;
    // The text has parsed as JSON by now, so a wrong top-level type is final and the other reader
    // is not tried.
    if (document.get_array().get(pages) != simdjson::SUCCESS) {
        throw NewsError("the answer is not a JSON array");
    }
    std::vector<NewsItem> items;
    for (const auto element : pages) {
        // The limit counts kept pages, not elements, so skipped numbers or texts do not use up
        // places.
        if (items.size() == kMaxItems) {
            break;
        }
        simdjson::dom::object object;
        if (element.get_object().get(object) == simdjson::SUCCESS) {
            items.push_back(PageOf(object));
        }
    }
    return items;
}

std::vector<NewsItem> ReadNewsWithTheJsonLibrary(std::string_view answer) {
    CheckLimits(answer);
    std::vector<NewsItem> items;
    if (answer.empty()) {
        return items;
    }
    // Only the first pages are kept: later elements, and elements that are no objects, are
    // dropped while the answer is read instead of being built and thrown away.
    std::size_t kept = 0;
    const nlohmann::json::parser_callback_t keep =
        [&kept](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            // Depth 1 holds the elements of the outer array; everything inside a page is kept. If
            // the top level is an object, its plain members are dropped here, but it remains an
            // object and is refused below.
            if (depth != 1) {
                return true;
            }
            if (event == nlohmann::json::parse_event_t::object_start) {
                // Once 20 pages are complete, further objects are refused at their start and never
                // built.
                return kept < kMaxItems;
            }
            if (event == nlohmann::json::parse_event_t::object_end) {
                return ++kept <= kMaxItems;
            }
            if (event == nlohmann::json::parse_event_t::value) {
                return false;  // a number or text among the pages
            }
            if (event == nlohmann::json::parse_event_t::array_start) {
                return false;
            }
            (void)parsed;
            return true;
        };
    // The whole text is still parsed, so a syntax error after the last kept page refuses the
    // answer.
    const auto document = nlohmann::json::parse(answer, keep, false);
    if (document.is_discarded()) {
        throw NewsError("the answer is not JSON");
    }
    if (!document.is_array()) {
        throw NewsError("the answer is not a JSON array");
    }
    for (const auto& element : document) {
        if (items.size() == kMaxItems) {
            break;
        }
        if (!element.is_object()) {
            continue;
        }
        NewsItem item;
        item.heading = CutCharacters(TextMember(element, "heading"), kMaxHeading);
        item.text = CutCharacters(TextMember(element, "text"), kMaxText);
        // Read without TextMember, whose empty result would replace the "null" default that PageOf
        // also uses.
        const auto label = element.find("url_text");
        item.urlText = label == element.end() || !label->is_string() ? std::string("null")
                                                                     : label->get<std::string>();
        item.url = TextMember(element, "url");
        item.imgPath = TextMember(element, "img_path");
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace NewsModule
