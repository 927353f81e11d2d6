#include "engine/io/PrefsFile.h"

#include "engine/json/JsonException.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Engine {

const JsonValue* PrefsTable::Find(std::string_view key) const {
    const auto it = index.find(key);
    return it == index.end() ? nullptr : &it->second->value;
}

JsonValue& PrefsTable::Slot(std::string_view key, bool& added) {
    const auto it = index.find(key);
    if (it != index.end()) {
        added = false;
        return it->second->value;
    }
    added = true;
    entries.push_back(Entry{std::string(key), JsonValue()});
    const auto node = std::prev(entries.end());
    index.emplace(std::string_view(node->key), node);
    return node->value;
}

bool PrefsTable::Erase(std::string_view key) {
    const auto it = index.find(key);
    if (it == index.end()) {
        return false;
    }
    const auto node = it->second;
    index.erase(it);
    entries.erase(node);
    return true;
}

void PrefsTable::Clear() {
    index.clear();
    entries.clear();
}

bool PrefsTable::operator==(const PrefsTable& other) const {
    if (entries.size() != other.entries.size()) {
        return false;
    }
    auto a = entries.begin();
    for (auto b = other.entries.begin(); b != other.entries.end(); ++a, ++b) {
        if (a->key != b->key || a->value.type() != b->value.type() || a->value != b->value) {
            return false;
        }
    }
    return true;
}

namespace {

/// Bytes a JSON string cannot hold as they are (quote, backslash, control characters), and
/// bytes outside ASCII, which need the UTF-8 rules of the JSON library.
constexpr std::array<bool, 256> MakeSpecialTable() {
    std::array<bool, 256> special{};
    for (int c = 0; c < 256; ++c) {
        special[c] = c < 0x20 || c >= 0x80 || c == '"' || c == '\\';
    }
    return special;
}

constexpr auto kSpecial = MakeSpecialTable();

bool IsSpecial(char c) {
    return kSpecial[static_cast<unsigned char>(c)];
}

/// Whether one of the eight bytes may be special (exact for "none"; a maybe is looked at byte by
/// byte). Most of the file is long runs of plain text, which this skips eight bytes at a time.
bool MaybeSpecial(std::uint64_t w) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    const auto zeroByte = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    return ((w & kHighs) | zeroByte(w ^ (kOnes * '"')) | zeroByte(w ^ (kOnes * '\\')) |
            ((w - kOnes * 0x20) & ~w & kHighs)) != 0;
}

/// The first special byte at or after `p`, or `end`.
const char* SkipPlain(const char* p, const char* end) {
    while (end - p >= 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, 8);
        if (MaybeSpecial(w)) {
            for (int i = 0; i < 8; ++i) {
                if (IsSpecial(p[i])) {
                    return p + i;
                }
            }
        }
        p += 8;
    }
    while (p < end && !IsSpecial(*p)) {
        ++p;
    }
    return p;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Reads the plain form of the file; gives up (false) at the first thing outside it.
class QuickReader {
public:
    explicit QuickReader(std::string_view text) : p(text.data()), end(text.data() + text.size()) {}

    bool Read(PrefsTable& table) {
        SkipSpace();
        if (!Take('{')) {
            return false;
        }
        SkipSpace();
        if (Take('}')) {
            return AtEnd();
        }
        std::string key;
        for (;;) {
            if (!ReadString(key)) {
                return false;
            }
            SkipSpace();
            if (!Take(':')) {
                return false;
            }
            SkipSpace();
            JsonValue value;
            if (p < end && *p == '"') {
                std::string text;
                if (!ReadString(text)) {
                    return false;
                }
                value = JsonValue(std::move(text));
            } else if (!ReadNumber(value)) {
                return false;
            }
            bool added = false;
            table.Slot(key, added) = std::move(value);
            SkipSpace();
            if (Take('}')) {
                return AtEnd();
            }
            if (!Take(',')) {
                return false;
            }
            SkipSpace();
        }
    }

private:
    void SkipSpace() {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) {
            ++p;
        }
    }

    bool Take(char c) {
        if (p < end && *p == c) {
            ++p;
            return true;
        }
        return false;
    }

    bool AtEnd() {
        SkipSpace();
        return p == end;
    }

    bool ReadString(std::string& out) {
        out.clear();
        if (!Take('"')) {
            return false;
        }
        const char* run = p;
        for (;;) {
            p = SkipPlain(p, end);
            if (p == end) {
                return false;
            }
            if (*p == '"') {
                out.append(run, p);
                ++p;
                return true;
            }
            if (*p != '\\' || end - p < 2) {
                return false;
            }
            out.append(run, p);
            switch (p[1]) {
                case '"':
                case '\\':
                case '/':
                    out.push_back(p[1]);
                    break;
                case 'b':
                    out.push_back('\b');
                    break;
                case 'f':
                    out.push_back('\f');
                    break;
                case 'n':
                    out.push_back('\n');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                default:
                    return false;  // \u escapes are the library's
            }
            p += 2;
            run = p;
        }
    }

    void SkipDigits() {
        while (p < end && IsDigit(*p)) {
            ++p;
        }
    }

    // The JSON number grammar; an integer is unsigned unless it has a minus, as the library
    // reads it. Numbers beyond 64 bits or a double are left to the library.
    bool ReadNumber(JsonValue& out) {
        const char* start = p;
        const bool negative = Take('-');
        if (Take('0')) {
        } else if (p < end && IsDigit(*p)) {
            SkipDigits();
        } else {
            return false;
        }
        bool whole = true;
        if (Take('.')) {
            if (p == end || !IsDigit(*p)) {
                return false;
            }
            SkipDigits();
            whole = false;
        }
        if (p < end && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p < end && (*p == '+' || *p == '-')) {
                ++p;
            }
            if (p == end || !IsDigit(*p)) {
                return false;
            }
            SkipDigits();
            whole = false;
        }
        if (whole && negative) {
            std::int64_t n = 0;
            const auto [at, error] = std::from_chars(start, p, n);
            out = JsonValue(n);
            return error == std::errc() && at == p;
        }
        if (whole) {
            std::uint64_t n = 0;
            const auto [at, error] = std::from_chars(start, p, n);
            out = JsonValue(n);
            return error == std::errc() && at == p;
        }
        double d = 0;
        const auto [at, error] = std::from_chars(start, p, d);
        out = JsonValue(d);
        return error == std::errc() && at == p && std::isfinite(d);
    }

    const char* p;
    const char* end;
};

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
        // The library's message reads "[json.exception.parse_error.101] parse error at ...".
        error = e.what();
        if (const auto cut = error.find("] "); cut != std::string::npos) {
            error = error.substr(cut + 2);
        }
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
            bool added = false;
            table.Slot(currentKey, added) = std::move(value);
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

void AppendJsonString(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::size_t start = out.size();
    out.push_back('"');
    const char* run = text.data();
    const char* const end = text.data() + text.size();
    for (const char* p = SkipPlain(run, end); p < end; p = SkipPlain(p + 1, end)) {
        if (static_cast<unsigned char>(*p) >= 0x80) {
            // UTF-8, and the replacement of broken sequences, are the library's.
            out.resize(start);
            out += Json::Dump(JsonValue(text));
            return;
        }
        out.append(run, p);
        run = p + 1;
        switch (*p) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out.push_back(kHex[(*p >> 4) & 0xF]);
                out.push_back(kHex[*p & 0xF]);
        }
    }
    out.append(run, end);
    out.push_back('"');
}

}  // namespace

std::optional<PrefsTable> PrefsFile::ReadQuick(std::string_view text) {
    PrefsTable table;
    if (!QuickReader(text).Read(table)) {
        return std::nullopt;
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

std::string PrefsFile::Write(const PrefsTable& table) {
    std::size_t size = 2;
    for (const auto& entry : table.Entries()) {
        size +=
            entry.key.size() + 4 +
            (entry.value.is_string() ? entry.value.get_ref<const std::string&>().size() + 2 : 24);
    }
    std::string out;
    out.reserve(size + size / 16);
    out.push_back('{');
    for (const auto& entry : table.Entries()) {
        if (out.size() > 1) {
            out.push_back(',');
        }
        AppendJsonString(out, entry.key);
        out.push_back(':');
        if (entry.value.is_string()) {
            AppendJsonString(out, entry.value.get_ref<const std::string&>());
        } else {
            out += Json::Dump(entry.value);
        }
    }
    out.push_back('}');
    return out;
}

}  // namespace Engine
