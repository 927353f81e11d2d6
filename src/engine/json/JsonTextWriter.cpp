#include "engine/json/JsonTextWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace Engine {

namespace {

// What escaping does to a byte: nothing, a backslash before it (quote, backslash), or more
// (control characters and all of UTF-8 beyond ASCII, which the library's escaper handles).
enum Escape : unsigned char { kKept = 0, kSlashed = 1, kOther = 2 };

constexpr auto kEscapes = [] {
    std::array<unsigned char, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        table[static_cast<std::size_t>(byte)] = byte < 0x20 || byte >= 0x80 ? kOther : kKept;
    }
    table['"'] = kSlashed;
    table['\\'] = kSlashed;
    return table;
}();

// 1,023 backslashes and a quote: every run of backslashes the writer needs up to ten texts deep
// is a piece of it.
constexpr std::size_t kMostSlashes = 1023;
constexpr auto kSlashes = [] {
    std::array<char, kMostSlashes + 1> text{};
    for (std::size_t i = 0; i < kMostSlashes; ++i) {
        text[i] = '\\';
    }
    text[kMostSlashes] = '"';
    return text;
}();

/// `count` backslashes.
std::string_view Slashes(std::size_t count) {
    return {kSlashes.data() + kMostSlashes - count, count};
}

}  // namespace

JsonTextWriter::JsonTextWriter() : JsonTextWriter(std::size_t{1} << 16) {}

JsonTextWriter::JsonTextWriter(std::size_t expected) {
    out.reserve(expected);
    frames.reserve(32);
}

void JsonTextWriter::NextValue() {
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (!frames.empty()) {
        if (frames.back().items++ > 0) {
            out.push_back(',');
        }
    }
}

void JsonTextWriter::OpenObject() {
    NextValue();
    out.push_back('{');
    frames.push_back({0, '}'});
}

void JsonTextWriter::OpenArray() {
    NextValue();
    out.push_back('[');
    frames.push_back({0, ']'});
}

void JsonTextWriter::Close() {
    out.push_back(frames.back().close);
    frames.pop_back();
}

void JsonTextWriter::Key(std::string_view name) {
    NextValue();
    String(name);
    out.push_back(':');
    afterKey = true;
}

void JsonTextWriter::Value(int value) {
    NextValue();
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void JsonTextWriter::Value(std::int64_t value) {
    NextValue();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void JsonTextWriter::Value(double value) {
    NextValue();
    if (!std::isfinite(value)) {
        Raw("null");
        return;
    }
    // The library's own shortest form (with ".0" after a whole number), as its dump writes it.
    char digits[64];
    const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, static_cast<std::size_t>(end - digits));
}

void JsonTextWriter::Value(float value) {
    if (!std::isfinite(value)) {
        Value(static_cast<double>(value));
        return;
    }
    char shortest[32];
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, value).ptr;
    double nearest = 0.0;
    std::from_chars(shortest, written, nearest);
    Value(nearest);
}

void JsonTextWriter::Value(bool value) {
    NextValue();
    Raw(value ? "true" : "false");
}

void JsonTextWriter::Value(std::string_view text) {
    NextValue();
    String(text);
}

void JsonTextWriter::Document(const nlohmann::ordered_json& value) {
    using Type = nlohmann::ordered_json::value_t;
    switch (value.type()) {
        case Type::object:
            OpenObject();
            for (const auto& [name, member] : value.items()) {
                Key(name);
                Document(member);
            }
            Close();
            return;
        case Type::array:
            OpenArray();
            for (const auto& item : value) {
                Document(item);
            }
            Close();
            return;
        case Type::string:
            Value(std::string_view(value.get_ref<const std::string&>()));
            return;
        case Type::boolean:
            Value(value.get<bool>());
            return;
        case Type::number_integer:
            Value(value.get<std::int64_t>());
            return;
        case Type::number_float:
            Value(value.get<double>());
            return;
        case Type::number_unsigned: {
            NextValue();
            char digits[24];
            const auto end =
                std::to_chars(digits, digits + sizeof digits, value.get<std::uint64_t>()).ptr;
            out.append(digits, end);
            return;
        }
        default:
            // null and the rest: the library's own form, escaped as deep as it lies.
            NextValue();
            Nested(value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
                   depth);
            return;
    }
}

void JsonTextWriter::BeginText() {
    NextValue();
    Quote();
    ++depth;
    frames.push_back({0, 0});
}

void JsonTextWriter::EndText() {
    frames.pop_back();
    --depth;
    Quote();
}

// A quote escaped n times is 2^n − 1 backslashes and the quote; a backslash is 2^n backslashes.
// Nothing else of an escaped text changes when it is escaped again.
void JsonTextWriter::Quote() {
    const std::size_t slashes = (std::size_t{1} << depth) - 1;
    if (slashes <= kMostSlashes) {
        out.append(kSlashes.data() + kMostSlashes - slashes, slashes + 1);
    } else {
        out.append(slashes, '\\');
        out.push_back('"');
    }
}

void JsonTextWriter::Nested(std::string_view text, int times) {
    if (times == 0) {
        out.append(text);
        return;
    }
    const std::size_t slashes = (std::size_t{1} << times) - 1;
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '"' && c != '\\') {
            continue;
        }
        out.append(text.data() + run, i - run);
        if (slashes <= kMostSlashes) {
            out.append(Slashes(slashes));
        } else {
            out.append(slashes, '\\');
        }
        out.push_back(c);
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
}

void JsonTextWriter::String(std::string_view text) {
    Quote();
    unsigned char found = kKept;
    for (const char c : text) {
        found |= kEscapes[static_cast<unsigned char>(c)];
    }
    if (found == kKept) {
        out.append(text);  // nothing to escape, at any depth
    } else if (found == kSlashed) {
        // Printable ASCII: escaping it once changes only quotes and backslashes, like any
        // later escaping.
        Nested(text, depth + 1);
    } else {
        const nlohmann::ordered_json value(text);
        const std::string escaped =
            value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        Nested(std::string_view(escaped).substr(1, escaped.size() - 2), depth);
    }
    Quote();
}

std::string JsonTextWriter::Take() {
    return std::move(out);
}

}  // namespace Engine
