#include "engine/io/PrefsFile.h"

#include "engine/json/JsonException.h"

#include <simdjson.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

namespace Engine {

const JsonValue* PrefsTable::Find(std::string_view key) const {
    const auto it = index.find(key);
    return it == index.end() ? nullptr : &entries.At(it->second)->value;
}

bool PrefsTable::Set(std::string_view key, JsonValue value, std::string encoded) {
    const auto it = index.find(key);
    if (it == index.end()) {
        auto entry = std::make_shared<const Entry>(
            Entry{std::string(key), std::move(value), std::move(encoded), {}, false});
        const std::string_view view(entry->key);
        index.emplace(view, entries.Append(std::move(entry)));
        return true;
    }
    const std::size_t at = it->second;
    const Entry& old = *entries.At(at);
    if (old.value.type() == value.type() && old.value == value) {
        return false;
    }
    // A new entry: a snapshot may still hold the old one. The index then views the new key.
    auto entry = std::make_shared<const Entry>(
        Entry{old.key, std::move(value), std::move(encoded), {}, false});
    const std::string_view view(entry->key);
    index.erase(it);
    entries.Replace(at, std::move(entry));
    index.emplace(view, at);
    return true;
}

void PrefsTable::Put(EntryPtr entry) {
    const std::string_view view(entry->key);
    const auto it = index.find(view);
    if (it == index.end()) {
        index.emplace(view, entries.Append(std::move(entry)));
        return;
    }
    const std::size_t at = it->second;
    index.erase(it);
    entries.Replace(at, std::move(entry));
    index.emplace(view, at);
}

bool PrefsTable::Erase(std::string_view key) {
    const auto it = index.find(key);
    if (it == index.end()) {
        return false;
    }
    const std::size_t at = it->second;
    index.erase(it);
    entries.Replace(at, nullptr);
    return true;
}

void PrefsTable::Clear() {
    index.clear();
    entries.Clear();
}

bool PrefsTable::operator==(const PrefsTable& other) const {
    if (Size() != other.Size()) {
        return false;
    }
    std::vector<const Entry*> mine;
    mine.reserve(Size());
    ForEach([&](const Entry& e) { mine.push_back(&e); });
    std::size_t i = 0;
    bool same = true;
    other.ForEach([&](const Entry& y) {
        const Entry& x = *mine[i++];
        same = same && x.key == y.key && x.value.type() == y.value.type() && x.value == y.value;
    });
    return same;
}

namespace {

/// Whether a member of the object has the value -0, which the fast reader gives as the integer 0
/// but the JSON library as a signed integer, not an unsigned one: such a file goes to the
/// library. Any "-0" after a colon and before a comma or the closing brace is taken for one, in a
/// text too; the fast reader then merely gives way.
bool HasMinusZeroMember(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    for (std::size_t at = text.find("-0"); at != std::string_view::npos;
         at = text.find("-0", at + 2)) {
        std::size_t before = at;
        while (before > 0 && isSpace(text[before - 1])) {
            --before;
        }
        std::size_t after = at + 2;
        while (after < text.size() && isSpace(text[after])) {
            ++after;
        }
        if (before > 0 && text[before - 1] == ':' && after < text.size() &&
            (text[after] == ',' || text[after] == '}')) {
            return true;
        }
    }
    return false;
}

/// The JSON library's event reader filling the table without building a document.
class LibraryReader final : public nlohmann::json_sax<JsonValue> {
public:
    explicit LibraryReader(PrefsTable& table) : table(table) {}

    bool null() override { return Skip(); }
    bool boolean(bool) override { return Skip(); }
    bool number_integer(number_integer_t value) override { return Keep(JsonValue(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Keep(JsonValue(value)); }
    bool number_float(number_float_t value, const string_t&) override {
        return Keep(JsonValue(value));
    }
    bool string(string_t& value) override { return Keep(JsonValue(std::move(value))); }
    bool binary(binary_t&) override { return Skip(); }
    bool start_object(std::size_t) override {
        if (depth == 1) {
            table.Erase(currentKey);
        }
        ++depth;
        return true;
    }
    bool end_object() override {
        --depth;
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth == 0) {
            return NotAnObject();
        }
        if (depth == 1) {
            table.Erase(currentKey);
        }
        ++depth;
        return true;
    }
    bool end_array() override {
        --depth;
        return true;
    }
    bool key(string_t& name) override {
        if (depth == 1) {
            currentKey = std::move(name);
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // Without the token read last: the save's mirror holds the player's values.
        error = Json::ErrorText(e.what());
        return false;
    }

    [[nodiscard]] const std::string& Error() const { return error; }

private:
    bool NotAnObject() {
        error = "not a JSON object";
        return false;
    }
    bool Keep(JsonValue value) {
        if (depth == 0) {
            return NotAnObject();
        }
        if (depth == 1) {
            table.Set(currentKey, std::move(value));
        }
        return true;
    }
    bool Skip() {
        if (depth == 0) {
            return NotAnObject();
        }
        if (depth == 1) {
            table.Erase(currentKey);
        }
        return true;
    }

    PrefsTable& table;
    std::string currentKey;
    std::string error;
    int depth = 0;
};

std::uint64_t Word(const unsigned char* p) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, 8);
    return w;
}

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;

/// Whether one of the eight bytes is a quote, a backslash or a control character (exact: bytes
/// outside ASCII are kept).
bool NeedsEscape(std::uint64_t w) {
    const auto zeroByte = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    return ((zeroByte(w ^ (kOnes * '"')) | zeroByte(w ^ (kOnes * '\\')) |
             ((w - kOnes * 0x20) & ~w & kHighs))) != 0;
}

/// What escaping a byte in a JSON string adds to it: nothing, a backslash (quote, backslash and
/// the controls with a short form), or five bytes ("\u00XX" for the other controls). Bytes
/// outside ASCII are kept as they are, as Json::Dump keeps valid UTF-8.
constexpr std::array<unsigned char, 256> kExtra = [] {
    std::array<unsigned char, 256> extra{};
    for (int c = 0; c < 0x20; ++c) {
        extra[static_cast<std::size_t>(c)] = 5;
    }
    for (const char c : {'"', '\\', '\b', '\f', '\n', '\r', '\t'}) {
        extra[static_cast<unsigned char>(c)] = 1;
    }
    return extra;
}();

/// The letter after the backslash of a short escape (the byte itself for the others).
constexpr std::array<char, 256> kShort = [] {
    std::array<char, 256> letter{};
    for (int c = 0; c < 256; ++c) {
        letter[static_cast<std::size_t>(c)] = static_cast<char>(c);
    }
    letter['\b'] = 'b';
    letter['\f'] = 'f';
    letter['\n'] = 'n';
    letter['\r'] = 'r';
    letter['\t'] = 't';
    return letter;
}();

constexpr char kHex[] = "0123456789abcdef";

/// Writes the escaped form of `c` at `w` and moves past it; a kept byte writes the byte after it
/// too, so `w` needs a byte of room beyond.
inline void Put(unsigned char c, char*& w) {
    const unsigned char e = kExtra[c];
    if (e <= 1) {
        w[0] = e != 0 ? '\\' : static_cast<char>(c);
        w[1] = kShort[c];
        w += 1 + e;
    } else {
        std::memcpy(w, "\\u00", 4);
        w[4] = kHex[c >> 4];
        w[5] = kHex[c & 0xF];
        w += 6;
    }
}

/// What escaping a text adds, and its bytes or-ed together (to tell whether any is beyond ASCII).
struct Measure {
    std::size_t extra = 0;
    std::uint64_t seen = 0;
};

// Eight bytes at a time: plain words (Base64, most texts) are skipped or copied whole, the others
// go byte by byte.
void MeasureWords(const unsigned char* p, const unsigned char* end, Measure& m) {
    for (; end - p >= 8; p += 8) {
        const std::uint64_t word = Word(p);
        m.seen |= word;
        if (NeedsEscape(word)) {
            for (int i = 0; i < 8; ++i) {
                m.extra += kExtra[p[i]];
            }
        }
    }
    for (; p < end; ++p) {
        m.extra += kExtra[*p];
        m.seen |= *p;
    }
}

char* EscapeWords(const unsigned char* p, const unsigned char* end, char* w) {
    for (; end - p >= 8; p += 8) {
        const std::uint64_t word = Word(p);
        if (!NeedsEscape(word)) {
            std::memcpy(w, &word, 8);
            w += 8;
            continue;
        }
        for (int i = 0; i < 8; ++i) {
            Put(p[i], w);
        }
    }
    for (; p < end; ++p) {
        Put(*p, w);
    }
    return w;
}

#if defined(__x86_64__)
// Sixteen bytes at a time with the processor's byte shuffle: each half of a block whose special
// bytes are only quotes and backslashes is spread out with a backslash before each of them in
// one step (the tower's text is half quotes and backslashes); blocks with control characters go
// byte by byte. Both return where the blocks end; the words take the rest.

/// For each set of quotes and backslashes among eight bytes: the shuffle that puts a backslash
/// (byte 8 of the source) before each, and the length it gives.
struct Spread {
    std::array<std::array<unsigned char, 16>, 256> shuffle{};
    std::array<unsigned char, 256> size{};
};
constexpr Spread kSpread = [] {
    Spread spread;
    for (int mask = 0; mask < 256; ++mask) {
        auto& shuffle = spread.shuffle[static_cast<std::size_t>(mask)];
        shuffle.fill(0x80);
        std::size_t at = 0;
        for (unsigned char i = 0; i < 8; ++i) {
            if ((mask >> i) & 1) {
                shuffle[at++] = 8;
            }
            shuffle[at++] = i;
        }
        spread.size[static_cast<std::size_t>(mask)] = static_cast<unsigned char>(at);
    }
    return spread;
}();

__attribute__((target("ssse3,popcnt"))) const unsigned char* MeasureBlocks(const unsigned char* p,
                                                                           const unsigned char* end,
                                                                           Measure& m) {
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i slash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    __m128i seen = _mm_setzero_si128();
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        seen = _mm_or_si128(seen, v);
        const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(v, lastControl), lastControl);
        if (_mm_movemask_epi8(control) != 0) {
            for (int i = 0; i < 16; ++i) {
                m.extra += kExtra[p[i]];
            }
            continue;
        }
        const int special =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, slash)));
        m.extra += static_cast<std::size_t>(std::popcount(static_cast<unsigned>(special)));
    }
    if (_mm_movemask_epi8(seen) != 0) {
        m.seen |= kHighs;
    }
    return p;
}

/// Writes the eight bytes of the half's low end with a backslash (its byte 8) before each quote
/// and backslash among them (`mask`).
__attribute__((target("ssse3,popcnt"))) inline void SpreadHalf(__m128i half, unsigned mask,
                                                               char*& w) {
    const __m128i shuffle =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(kSpread.shuffle[mask].data()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(w), _mm_shuffle_epi8(half, shuffle));
    w += kSpread.size[mask];
}

__attribute__((target("ssse3,popcnt"))) const unsigned char* EscapeBlocks(const unsigned char* p,
                                                                          const unsigned char* end,
                                                                          char*& w) {
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i slash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(v, lastControl), lastControl);
        const auto special = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, slash))));
        if (_mm_movemask_epi8(control) != 0) {
            for (int i = 0; i < 16; ++i) {
                Put(p[i], w);
            }
        } else if (special == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(w), v);
            w += 16;
        } else {
            SpreadHalf(_mm_unpacklo_epi64(v, slash), special & 0xFF, w);
            SpreadHalf(_mm_unpackhi_epi64(v, slash), special >> 8, w);
        }
    }
    return p;
}

bool HasByteShuffle() {
    static const bool has = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
    return has;
}
#endif

/// Texts at least this long with nothing to escape (the save's Base64 copy) are written from
/// where they are kept, between quotes, instead of being copied into an encoded form.
constexpr std::size_t kPlainTextWrittenWhereItIs = 4096;

/// Whether every byte is printable ASCII other than a quote and a backslash: nothing to escape.
/// Sixty-four bytes a step, as the save's copy of a few megabytes is looked at every save.
bool IsPlainAscii(const unsigned char* p, const unsigned char* end) {
#if defined(__x86_64__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i slash = _mm_set1_epi8('\\');
    const __m128i space = _mm_set1_epi8(' ');
    // Signed, the bytes beyond ASCII are below the space too.
    const auto bad = [&](const unsigned char* at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return _mm_or_si128(_mm_cmplt_epi8(v, space),
                            _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, slash)));
    };
    for (; end - p >= 64; p += 64) {
        const __m128i any =
            _mm_or_si128(_mm_or_si128(bad(p), bad(p + 16)), _mm_or_si128(bad(p + 32), bad(p + 48)));
        if (_mm_movemask_epi8(any) != 0) {
            return false;
        }
    }
#endif
    for (; p < end; ++p) {
        if (*p < 0x20 || *p >= 0x80 || *p == '"' || *p == '\\') {
            return false;
        }
    }
    return true;
}

// Measures the escaped form first, then writes it in place. Text outside ASCII that is valid
// UTF-8 is kept as it is; broken UTF-8 goes to the library, whose replacement of broken
// sequences the file keeps. With `plainWhereItIs`, a long text with nothing to escape is not
// written: true is returned, and the text between quotes is its encoded form.
bool AppendJsonString(std::string& out, const std::string& text, bool plainWhereItIs = false) {
    const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = begin + text.size();
    if (plainWhereItIs && text.size() >= kPlainTextWrittenWhereItIs && IsPlainAscii(begin, end)) {
        return true;
    }
    Measure measure;
    const auto* rest = begin;
#if defined(__x86_64__)
    const bool blocks = HasByteShuffle();
    if (blocks) {
        rest = MeasureBlocks(begin, end, measure);
    }
#endif
    MeasureWords(rest, end, measure);
    if ((measure.seen & kHighs) != 0 && !simdjson::validate_utf8(text.data(), text.size())) {
        out += Json::Dump(JsonValue(text));
        return false;
    }
    const std::size_t start = out.size();
    const std::size_t size = text.size() + measure.extra + 2;
    if (measure.extra == 0) {
        if (plainWhereItIs && text.size() >= kPlainTextWrittenWhereItIs) {
            return true;
        }
        // Nothing to escape: copied whole, without filling the room first.
        out.reserve(start + size);
        out.push_back('"');
        out += text;
        out.push_back('"');
        return false;
    }
    // Room beyond the end: the blocks write sixteen bytes at a time, a kept byte two.
    out.resize(start + size + 16);
    char* w = out.data() + start;
    *w++ = '"';
    rest = begin;
#if defined(__x86_64__)
    if (blocks) {
        rest = EscapeBlocks(begin, end, w);
    }
#endif
    w = EscapeWords(rest, end, w);
    *w = '"';
    out.resize(start + size);
    return false;
}

}  // namespace

std::optional<PrefsTable> PrefsFile::ReadQuick(std::string_view text) {
    if (HasMinusZeroMember(text)) {
        return std::nullopt;
    }
    const simdjson::padded_string padded(text);
    simdjson::dom::parser parser;
    simdjson::dom::object object;
    if (parser.parse(padded).get(object) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    // The members as the library's reader keeps them: texts and numbers (an integer unsigned
    // unless it is below zero), everything else skipped; a key given twice keeps its first place
    // and its last value.
    PrefsTable table;
    for (const auto member : object) {
        const auto value = member.value;
        switch (value.type()) {
            case simdjson::dom::element_type::STRING: {
                // The type is known: the value is read without a second check.
                table.Set(member.key, JsonValue(std::string(value.get_string().value_unsafe())));
                break;
            }
            case simdjson::dom::element_type::INT64: {
                const std::int64_t n = value.get_int64().value_unsafe();
                table.Set(member.key,
                          n < 0 ? JsonValue(n) : JsonValue(static_cast<std::uint64_t>(n)));
                break;
            }
            case simdjson::dom::element_type::UINT64: {
                table.Set(member.key, JsonValue(value.get_uint64().value_unsafe()));
                break;
            }
            case simdjson::dom::element_type::DOUBLE: {
                table.Set(member.key, JsonValue(value.get_double().value_unsafe()));
                break;
            }
            default:
                table.Erase(member.key);
                break;
        }
    }
    return table;
}

PrefsTable PrefsFile::ReadWithLibrary(std::string_view text, std::string_view source) {
    PrefsTable table;
    LibraryReader reader(table);
    if (!JsonValue::sax_parse(text.begin(), text.end(), &reader)) {
        throw JsonException(std::string(source) + ": malformed JSON: " + reader.Error());
    }
    return table;
}

PrefsTable PrefsFile::Read(std::string_view text, std::string_view source) {
    if (auto table = ReadQuick(text)) {
        return std::move(*table);
    }
    return ReadWithLibrary(text, source);
}

namespace {

/// Where WriteEntries writes: one text.
class WholeText {
public:
    explicit WholeText(std::size_t size) { out.reserve(size + size / 8); }  // room for escapes
    /// The text between the values (braces, commas, keys).
    std::string& Glue() { return out; }
    void Value(const std::string& encoded, std::size_t from = 0) {
        if (from < encoded.size()) {
            out.append(encoded, from);
        }
    }
    /// A text with nothing to escape, between quotes.
    void Quoted(const std::string& text) {
        out.push_back('"');
        out += text;
        out.push_back('"');
    }
    /// Encodes an entry's value into the text, keeping it as the entry's encoded form.
    template <typename Encode>
    void NewValue(std::string& kept, Encode encode) {
        const std::size_t start = out.size();
        encode(out);
        kept.assign(out, start, out.size() - start);
    }
    std::string Take() { return std::move(out); }

private:
    std::string out;
};

/// Where WriteEntries writes: pieces, the values viewed where they are kept (an entry's encoded
/// form, a replacement's) and the text between them in `glue`.
class Pieces {
public:
    Pieces(std::size_t glueSize, std::string& glue) : glue(glue) {
        glue.clear();
        glue.reserve(glueSize);
    }
    std::string& Glue() { return glue; }
    void Value(const std::string& encoded, std::size_t from = 0) {
        if (encoded.size() <= from) {
            return;
        }
        EndGlue();
        parts.push_back({&encoded, from, encoded.size()});
    }
    void Quoted(const std::string& text) {
        glue.push_back('"');
        Value(text);
        glue.push_back('"');
    }
    template <typename Encode>
    void NewValue(std::string& kept, Encode encode) {
        kept.clear();
        encode(kept);
        Value(kept);
    }
    /// The views, once the glue no longer grows.
    std::vector<std::string_view> Take() {
        EndGlue();
        std::vector<std::string_view> views;
        views.reserve(parts.size());
        for (const Part& part : parts) {
            const std::string& text = part.text != nullptr ? *part.text : glue;
            views.emplace_back(text.data() + part.begin, part.end - part.begin);
        }
        return views;
    }

private:
    // The glue moves while it grows: its pieces are places in it until the end.
    struct Part {
        const std::string* text = nullptr;  // nullptr: the glue
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    void EndGlue() {
        if (glue.size() > glueEnd) {
            parts.push_back({nullptr, glueEnd, glue.size()});
            glueEnd = glue.size();
        }
    }
    std::string& glue;
    std::size_t glueEnd = 0;
    std::vector<Part> parts;
};

using Entry = PrefsTable::Entry;
using Replacements = std::vector<std::shared_ptr<const PrefsFile::Replacement>>;

/// Writes a member's name with the colon after it, and the comma before it unless it is the
/// first; `kept`, when given, keeps the name's written form.
template <typename Out>
void WriteName(const std::string& key, std::string* kept, bool& first, Out& out) {
    std::string& glue = out.Glue();
    if (!first) {
        glue.push_back(',');
    }
    first = false;
    if (kept == nullptr) {
        AppendJsonString(glue, key);
        glue.push_back(':');
        return;
    }
    if (kept->empty()) {
        AppendJsonString(*kept, key);
        kept->push_back(':');
    }
    glue += *kept;
}

/// Writes an entry's value: its encoded form, made the first time and kept; a long text with
/// nothing to escape from where it is, between quotes.
template <typename Out>
void WriteValue(const Entry& entry, Out& out) {
    if (!entry.encoded.empty()) {
        out.Value(entry.encoded);
        return;
    }
    if (entry.plainText) {
        out.Quoted(entry.value.get_ref<const std::string&>());
        return;
    }
    bool plain = false;
    out.NewValue(entry.encoded, [&](std::string& into) {
        if (entry.value.is_string()) {
            plain = AppendJsonString(into, entry.value.get_ref<const std::string&>(), true);
        } else {
            into += Json::Dump(entry.value);
        }
    });
    if (plain) {
        entry.plainText = true;
        out.Quoted(entry.value.get_ref<const std::string&>());
    }
}

template <typename Out>
void WriteReplacement(const PrefsFile::Replacement& r, Out& out) {
    if (r.entry) {
        WriteValue(*r.entry, out);
    } else {
        out.Value(r.encoded);
    }
}

/// Texts of this length or more are never part of a chunk's kept text: they are written from
/// where they are kept, so that a chunk's text stays short.
constexpr std::size_t kLongestInAChunkText = 4096;

/// Gives each chunk of `entries` that `chunks` holds unchanged whole, writes the others with
/// `write` entry by entry and keeps each of them that holds only short entries and no replaced
/// key; drops from `chunks` what the entries no longer hold.
template <typename Out, typename Write>
void WriteChunks(const PrefsTable::Snapshot& entries, const Replacements& replacements,
                 PrefsFile::ChunkTexts& chunks, bool& first, Out& out, Write&& write) {
    std::vector<std::size_t> replaced;
    replaced.reserve(replacements.size());
    for (const auto& r : replacements) {
        replaced.push_back(std::hash<std::string_view>{}(r->key));
    }
    const auto holdsAReplacedKey = [&](const std::vector<std::size_t>& keys) {
        return std::any_of(replaced.begin(), replaced.end(), [&](std::size_t key) {
            return std::find(keys.begin(), keys.end(), key) != keys.end();
        });
    };
    const auto give = [&](const PrefsFile::ChunkTexts::Text& text) {
        // The first member of the file has no comma before it.
        out.Value(text.members, first ? 1 : 0);
        first = first && text.members.empty();
    };
    entries.ForEachChunk([&](const auto& chunk) {
        const auto known = chunks.byChunk.find(chunk.get());
        if (known != chunks.byChunk.end() && known->second.chunk == chunk) {
            known->second.used = true;
            if (!holdsAReplacedKey(known->second.keys)) {
                give(known->second);
                return;
            }
        }
        PrefsFile::ChunkTexts::Text text;
        text.keys.reserve(chunk->items.size());
        bool shortOnly = true;
        for (const auto& item : chunk->items) {
            if (item) {
                const Entry& entry = *item;
                text.keys.push_back(std::hash<std::string_view>{}(entry.key));
                shortOnly = shortOnly && !(entry.value.is_string() &&
                                           entry.value.get_ref<const std::string&>().size() >=
                                               kLongestInAChunkText);
            }
        }
        if (!shortOnly || holdsAReplacedKey(text.keys)) {
            for (const auto& item : chunk->items) {
                if (item) {
                    write(*item);
                }
            }
            return;
        }
        WholeText into(0);
        for (const auto& item : chunk->items) {
            if (item) {
                bool notFirst = false;
                WriteName(item->key, &item->encodedKey, notFirst, into);
                WriteValue(*item, into);
            }
        }
        text.members = into.Take();
        text.chunk = chunk;
        text.used = true;
        auto& kept = chunks.byChunk[chunk.get()];
        kept = std::move(text);
        give(kept);
    });
    for (auto it = chunks.byChunk.begin(); it != chunks.byChunk.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            it = chunks.byChunk.erase(it);
        }
    }
}

template <typename Container, typename Out>
void WriteEntries(const Container& entries, const Replacements& replacements, Out& out,
                  PrefsFile::ChunkTexts* chunks = nullptr) {
    std::vector<bool> used(replacements.size(), false);
    const auto replacementOf = [&](const std::string& key) -> const PrefsFile::Replacement* {
        for (std::size_t i = 0; i < replacements.size(); ++i) {
            if (replacements[i]->key == key) {
                used[i] = true;
                return replacements[i].get();
            }
        }
        return nullptr;
    };
    bool first = true;
    out.Glue().push_back('{');
    const auto write = [&](const Entry& entry) {
        WriteName(entry.key, &entry.encodedKey, first, out);
        if (const auto* r = replacements.empty() ? nullptr : replacementOf(entry.key)) {
            WriteReplacement(*r, out);
            return;
        }
        WriteValue(entry, out);
    };
    if constexpr (std::is_same_v<Container, PrefsTable::Snapshot>) {
        if (chunks != nullptr) {
            WriteChunks(entries, replacements, *chunks, first, out, write);
        } else {
            entries.ForEach(write);
        }
    } else {
        entries.ForEach(write);
    }
    for (std::size_t i = 0; i < replacements.size(); ++i) {
        if (!used[i]) {
            WriteName(replacements[i]->key, nullptr, first, out);
            WriteReplacement(*replacements[i], out);
        }
    }
    out.Glue().push_back('}');
}

/// The size of the text WriteEntries writes, the values' part of it apart (about: texts not
/// encoded yet count as they are).
template <typename Container>
std::pair<std::size_t, std::size_t> Sizes(const Container& entries,
                                          const Replacements& replacements) {
    std::size_t glue = 2;
    std::size_t values = 0;
    const auto size = [](const Entry& entry) -> std::size_t {
        return !entry.encoded.empty()    ? entry.encoded.size()
               : entry.value.is_string() ? entry.value.get_ref<const std::string&>().size() + 2
                                         : 24;
    };
    entries.ForEach([&](const Entry& entry) {
        glue += entry.key.size() + 4;
        values += size(entry);
    });
    for (const auto& r : replacements) {
        glue += r->key.size() + 4;
        values += r->entry ? size(*r->entry) : r->encoded.size();
    }
    return {glue, values};
}

template <typename Container>
std::string WriteText(const Container& entries, const Replacements& replacements) {
    const auto [glue, values] = Sizes(entries, replacements);
    WholeText out(glue + values);
    WriteEntries(entries, replacements, out);
    return out.Take();
}

}  // namespace

std::string PrefsFile::Write(const PrefsTable& table) {
    return WriteText(table, {});
}

std::string PrefsFile::Write(const PrefsTable::Snapshot& entries,
                             const std::vector<std::shared_ptr<const Replacement>>& replacements) {
    return WriteText(entries, replacements);
}

std::vector<std::string_view> PrefsFile::WritePieces(
    const PrefsTable::Snapshot& entries,
    const std::vector<std::shared_ptr<const Replacement>>& replacements, std::string& glue,
    ChunkTexts* chunks) {
    // With the chunks kept, most of the file is given whole: the glue is short.
    Pieces out(chunks != nullptr ? 4096 : Sizes(entries, replacements).first, glue);
    WriteEntries(entries, replacements, out, chunks);
    return out.Take();
}

std::string PrefsFile::EncodeText(const std::string& text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

}  // namespace Engine
