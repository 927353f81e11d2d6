#include "hospital/data/TowerText.h"

#include <charconv>
#include <cstdint>

namespace QueloHospitalMobile::Hospital::Data::TowerJson {

namespace {

bool Plain(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80) {
            return false;
        }
    }
    return true;
}

}  // namespace

TextWriter::TextWriter() {
    out.reserve(std::size_t{1} << 16);
    frames.reserve(32);
}

void TextWriter::NextValue() {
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

void TextWriter::OpenObject() {
    NextValue();
    out.push_back('{');
    frames.push_back({0, '}'});
}

void TextWriter::OpenArray() {
    NextValue();
    out.push_back('[');
    frames.push_back({0, ']'});
}

void TextWriter::Close() {
    out.push_back(frames.back().close);
    frames.pop_back();
}

void TextWriter::Key(std::string_view name) {
    NextValue();
    String(name);
    out.push_back(':');
    afterKey = true;
}

void TextWriter::Value(int value) {
    NextValue();
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void TextWriter::Value(bool value) {
    NextValue();
    Raw(value ? "true" : "false");
}

void TextWriter::Value(std::string_view text) {
    NextValue();
    String(text);
}

void TextWriter::Document(const nlohmann::ordered_json& value) {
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
        case Type::number_integer: {
            NextValue();
            char digits[24];
            const auto end =
                std::to_chars(digits, digits + sizeof digits, value.get<std::int64_t>()).ptr;
            out.append(digits, end);
            return;
        }
        case Type::number_unsigned: {
            NextValue();
            char digits[24];
            const auto end =
                std::to_chars(digits, digits + sizeof digits, value.get<std::uint64_t>()).ptr;
            out.append(digits, end);
            return;
        }
        default:
            // null, floating-point numbers and the rest: the library's own form, escaped as deep
            // as it lies.
            NextValue();
            Nested(value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
                   depth);
            return;
    }
}

void TextWriter::BeginText() {
    NextValue();
    Quote();
    ++depth;
    frames.push_back({0, 0});
}

void TextWriter::EndText() {
    frames.pop_back();
    --depth;
    Quote();
}

// A quote escaped n times is 2^n − 1 backslashes and the quote; a backslash is 2^n backslashes.
// Nothing else of an escaped text changes when it is escaped again.
void TextWriter::Quote() {
    out.append((std::size_t{1} << depth) - 1, '\\');
    out.push_back('"');
}

void TextWriter::Nested(std::string_view text, int times) {
    if (times == 0) {
        out.append(text);
        return;
    }
    const std::size_t slashes = std::size_t{1} << times;
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '"' && c != '\\') {
            continue;
        }
        out.append(text.substr(run, i - run));
        out.append(slashes - 1, '\\');
        out.push_back(c);
        run = i + 1;
    }
    out.append(text.substr(run));
}

void TextWriter::String(std::string_view text) {
    Quote();
    if (Plain(text)) {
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

std::string TextWriter::Take() {
    return std::move(out);
}

}  // namespace QueloHospitalMobile::Hospital::Data::TowerJson
