/*
 * Turns a table of saved values into line-based text and back. Writing takes line breaks out of
 * keys and values, because the reader finds the parts of an entry by counting lines, and then
 * repairs broken UTF-8 in the finished text. Reading goes the other way in a fixed order: it
 * checks the encoding, drops carriage returns, checks the line count, and then cuts four lines at
 * a time and converts the value by its type name. Nothing is shared between calls, so the result
 * depends on the arguments alone.
 */
#include "foundation/modules/SaveLoad/SaveText.h"

#include "foundation/modules/SaveLoad/SaveLoadException.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <charconv>
#include <cstring>

namespace Orvane::Modules::SaveLoad {

namespace {

void AppendWithoutLineBreaks(std::string& out, std::string_view text) {
    // Most values hold no line break at all: two fast searches tell, and they go in whole.
    if (std::memchr(text.data(), '\n', text.size()) == nullptr &&
        std::memchr(text.data(), '\r', text.size()) == nullptr) {
        out.append(text);
        return;
    }
    // Copies the stretches between breaks. For "a\r\nb" it appends "a", then an empty stretch
    // between the two breaks, then "b" after the loop, giving "ab".
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            out.append(text.substr(start, i - start));
            start = i + 1;
        }
    }
    out.append(text.substr(start));
}

// Lowers only `a`, and only its ASCII letters, so `b` must be passed in lower case: "True" matches
// "true", but "true" would not match "True".
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != b[i]) {
            return false;
        }
    }
    return true;
}

// Joins the payload bits of one encoded character without checking them. The caller makes sure
// that the size is 1 to 4 and fits the lead byte. The bytes E2 82 AC give 0x2000 | 0x80 | 0x2C =
// U+20AC.
char32_t DecodeCodePoint(std::string_view text) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    switch (text.size()) {
        case 1:
            return b(0);
        case 2:
            return ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
        case 3:
            return ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
        default:
            return ((b(0) & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) |
                   (b(3) & 0x3Fu);
    }
}

[[noreturn]] void BadValue(std::string_view typeName, std::size_t keyLine) {
    throw SaveLoadException("Corrupted save data! The value of the entry at line " +
                            std::to_string(keyLine) + " does not read as " + std::string(typeName));
}

// Converts one value line; `typeIndex` is a position in the name list of TypeIndex, so the cases
// here and that list must keep the same order. The C++ type of each returned expression picks the
// alternative of the variant.
SaveValue ReadValue(std::string_view typeName, std::string_view text, std::size_t keyLine,
                    int typeIndex) {
    switch (typeIndex) {
        case 0:
            // The game keeps no characters; one outside ASCII would not fit the value type.
            if (text.size() != 1 || static_cast<unsigned char>(text[0]) >= 0x80) {
                BadValue(typeName, keyLine);
            }
            return text[0];
        case 1:
            if (EqualsIgnoreCase(text, "true")) {
                return true;
            }
            if (EqualsIgnoreCase(text, "false")) {
                return false;
            }
            // BadValue does not return, so control cannot run on into the next case.
            BadValue(typeName, keyLine);
        case 2: {
            std::int32_t value = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            // Requiring `end` to be the end of the text refuses a number with something behind it:
            // "12abc" parses as 12 but stops at the "a". A number too large for the type, such as
            // 2147483648, comes back as an error.
            if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
                BadValue(typeName, keyLine);
            }
            return value;
        }
        case 3: {
            float value = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
                BadValue(typeName, keyLine);
            }
            return value;
        }
        // Text, index 4. Negative indexes must be filtered out before the call, or they would be
        // read as text here.
        default:
            return std::string(text);
    }
}

// Gives the position that ReadValue switches on, or -1 for an unsupported type. The comparison is
// exact, including case, and the names must match those SaveTypeName writes.
int TypeIndex(std::string_view typeName) {
    static constexpr std::string_view kNames[] = {"System.Char", "System.Boolean", "System.Int32",
                                                  "System.Single", "System.String"};
    for (int i = 0; i < 5; ++i) {
        if (typeName == kNames[i]) {
            return i;
        }
    }
    return -1;
}

/// Cuts the next line (without its line feed) off the front of `rest`.
std::string_view NextLine(std::string_view& rest) {
    const auto end = rest.find('\n');
    const auto line = rest.substr(0, end);
    // Without a line feed the whole remainder was the line, and `rest` becomes empty; `end + 1`
    // would wrap to 0 there and cut nothing off.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return line;
}

}  // namespace

std::string_view SaveTypeNameOf(const SaveValue& value) {
    return std::visit([](const auto& v) { return SaveTypeName<std::decay_t<decltype(v)>>(); },
                      value);
}

// The counterpart of ReadValue: "True" and "False" read back because case is ignored there.
std::string SaveValueText(const SaveValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, char>) {
                return std::string(1, v);
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                return std::to_string(v);
            } else if constexpr (std::is_same_v<T, float>) {
                char buffer[32];
                // This form of to_chars writes the shortest text that reads back as the same
                // float, whatever the locale, so 0.1f becomes "0.1". It adds no terminating zero,
                // hence the length taken from `result.ptr`.
                const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
                return std::string(buffer, result.ptr);
            } else {
                return v;
            }
        },
        value);
}

namespace {

/// The length of the well-formed UTF-8 character that starts at `p` (no overlong forms, no
/// surrogates), or 0 when none does.
std::size_t CharacterLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = *p;
    if (c < 0x80) {
        return 1;
    }
    std::size_t length;
    char32_t min;
    // C0 and C1 could only start overlong forms, and F5 and above only values past U+10FFFF. Both
    // end in the last branch, as does a continuation byte without a lead.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    // Checked before any further byte is read, so a character cut off at the end of the text does
    // not cause a read past it.
    if (static_cast<std::size_t>(end - p) < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            return 0;
        }
    }
    const char32_t cp = DecodeCodePoint(std::string_view(reinterpret_cast<const char*>(p), length));
    // The lead byte alone does not rule out every bad form: E0 80 80 decodes to 0, below the
    // minimum of 0x800, ED A0 80 to the surrogate D800, and F4 90 80 80 to 0x110000.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return length;
}

/// `text` with every byte that starts no well-formed character replaced by U+FFFD.
std::string WithValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        if (const std::size_t length = CharacterLength(p, end); length > 0) {
            out.append(reinterpret_cast<const char*>(p), length);
            p += length;
        } else {
            out.append("\xEF\xBF\xBD");
            // Moves on by one byte only, so a good character right after a broken one is kept. A
            // three-byte character missing its last byte becomes two replacement marks.
            ++p;
        }
    }
    return out;
}

}  // namespace

bool SaveText::IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // Plain ASCII eight bytes at a time: the save text is mostly ASCII.
        if (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            // ASCII bytes have a clear top bit. The mask is the same for each byte, so byte order
            // does not matter, and memcpy allows any alignment.
            if ((word & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        const std::size_t length = CharacterLength(p, end);
        if (length == 0) {
            return false;
        }
        p += length;
    }
    return true;
}

bool SaveText::GoesInAsItIs(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
#if defined(__x86_64__)
    // Sixteen bytes a step while they are ASCII without a line break (the saved tower's text of
    // a few megabytes is); the rest is looked at closely.
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i breaks =
            _mm_or_si128(_mm_cmpeq_epi8(v, lineFeed), _mm_cmpeq_epi8(v, carriageReturn));
        // A matching byte compares to FF and a non-ASCII byte has its own top bit set, so one mask
        // covers both reasons to stop. `p` stays at the start of the block for the closer look
        // below.
        if (_mm_movemask_epi8(_mm_or_si128(breaks, v)) != 0) {
            break;
        }
    }
#endif
    // Everything before `p` was ASCII, so this part starts on a character boundary and can be
    // checked on its own.
    const std::string_view rest(reinterpret_cast<const char*>(p),
                                static_cast<std::size_t>(end - p));
    return rest.find_first_of("\r\n") == std::string_view::npos && IsValidUtf8(rest);
}

namespace {

// Adds exactly four line feeds, since the key and the text lose theirs. Key "ab" with the int 7
// gives "ab\nSystem.Int32\n7\n\n".
void AppendEntry(std::string& out, const std::string& key, std::string_view typeName,
                 std::string_view text) {
    AppendWithoutLineBreaks(out, key);
    out.push_back('\n');
    out.append(typeName);
    out.push_back('\n');
    AppendWithoutLineBreaks(out, text);
    out.append("\n\n");
}

// Text is passed on as a view, because SaveValueText would copy it first.
void AppendEntry(std::string& out, const std::string& key, const SaveValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        AppendEntry(out, key, SaveTypeNameOf(value), *text);
    } else {
        AppendEntry(out, key, SaveTypeNameOf(value), SaveValueText(value));
    }
}

}  // namespace

std::string SaveText::Write(const SaveTable& table) {
    std::size_t size = 0;
    for (const auto& [key, value] : table) {
        // Only an estimate to avoid regrowth: 20 covers the four line feeds and the longest type
        // name, the 14 characters of "System.Boolean".
        size += key.size() + 20;
        if (const auto* text = std::get_if<std::string>(&value)) {
            size += text->size();
        } else {
            size += 16;
        }
    }
    std::string out;
    out.reserve(size);
    for (const auto& [key, value] : table) {
        AppendEntry(out, key, value);
    }
    // The reader refuses text that is not UTF-8, so a value holding broken bytes goes out with
    // U+FFFD in their place: the save still reads, with every other value in it.
    if (!IsValidUtf8(out)) {
        return WithValidUtf8(out);
    }
    return out;
}

std::string SaveText::WriteEntry(const std::string& key, const SaveValue& value) {
    std::string out;
    const auto* text = std::get_if<std::string>(&value);
    out.reserve(key.size() + 20 + (text != nullptr ? text->size() : 16));
    AppendEntry(out, key, value);
    // Each entry ends in line feeds, so entries mended one by one join to the mended whole.
    if (!IsValidUtf8(out)) {
        return WithValidUtf8(out);
    }
    return out;
}

std::string SaveText::WriteEntry(const std::string& key, const std::string& text) {
    std::string out;
    out.reserve(key.size() + 20 + text.size());
    AppendEntry(out, key, SaveTypeName<std::string>(), text);
    if (!IsValidUtf8(out)) {
        return WithValidUtf8(out);
    }
    return out;
}

std::size_t SaveText::Parse(std::string_view text, SaveTable& table,
                            const UnsupportedType& onUnsupported) {
    if (!IsValidUtf8(text)) {
        throw SaveLoadException("Corrupted save data! The text is not valid UTF-8");
    }
    // Declared outside the block because `text` may point into it until the function ends.
    std::string withoutReturns;
    if (text.find('\r') != std::string_view::npos) {
        withoutReturns.reserve(text.size());
        for (const char c : text) {
            if (c != '\r') {
                withoutReturns.push_back(c);
            }
        }
        text = withoutReturns;
    }
    if (text.empty()) {
        return 0;
    }
    std::size_t lineFeeds = 0;
    for (const char c : text) {
        lineFeeds += c == '\n' ? 1 : 0;
    }
    // Two entries have 8 line feeds. Once this holds, each of the four NextLine calls per entry
    // finds its line feed.
    if (lineFeeds % 4 != 0 || text.back() != '\n') {
        throw SaveLoadException("Corrupted save data! The text has " +
                                std::to_string(lineFeeds + 1) +
                                " lines, which is not four per entry and a last empty one");
    }

    std::size_t stored = 0;
    std::size_t keyLine = 1;
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto key = NextLine(rest);
        const auto typeName = NextLine(rest);
        const auto valueText = NextLine(rest);
        const auto end = NextLine(rest);
        if (!end.empty()) {
            throw SaveLoadException("Corrupted save data! The entry at line " +
                                    std::to_string(keyLine) + " does not end with an empty line");
        }
        const int typeIndex = TypeIndex(typeName);
        // A skipped entry has its value left unread, but `keyLine` still moves on, so later
        // messages name the right line.
        if (typeIndex < 0) {
            if (onUnsupported) {
                onUnsupported(typeName, keyLine);
            }
        } else {
            table.insert_or_assign(std::string(key),
                                   ReadValue(typeName, valueText, keyLine, typeIndex));
            // Counts entries, not distinct keys: a key that occurs twice adds 2.
            ++stored;
        }
        keyLine += 4;
    }
    if (stored == 0) {
        throw SaveLoadException("Corrupted save data! The text holds no entry");
    }
    return stored;
}

}  // namespace Orvane::Modules::SaveLoad
