#include "aux_modules/styles/StyleMembers.h"

#include "aux_modules/styles/StyleException.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <array>
#include <cctype>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace Orvane::Modules::Styles {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

template <class N>
N ReadNumber(std::string_view original, const char* what) {
    std::string_view text = Trim(original);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    N value{};
    std::from_chars_result result{};
    if constexpr (std::is_integral_v<N>) {
        long long wide = 0;
        result = std::from_chars(text.data(), text.data() + text.size(), wide);
        if (result.ec == std::errc() && result.ptr == text.data() + text.size()) {
            wide = negative ? -wide : wide;
            if (wide < std::numeric_limits<N>::min() || wide > std::numeric_limits<N>::max()) {
                throw std::out_of_range("'" + std::string(original) + "' is too large for " + what);
            }
            return static_cast<N>(wide);
        }
    } else {
        result = std::from_chars(text.data(), text.data() + text.size(), value,
                                 std::chars_format::general);
        if (result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty() &&
            text.front() != '-') {
            return negative ? -value : value;
        }
    }
    if (result.ec == std::errc::result_out_of_range) {
        throw std::out_of_range("'" + std::string(original) + "' is too large for " + what);
    }
    throw std::invalid_argument("'" + std::string(original) + "' is not " + what);
}

bool ReadBool(std::string_view original) {
    const std::string_view text = Trim(original);
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lower == "true") {
        return true;
    }
    if (lower == "false") {
        return false;
    }
    throw std::invalid_argument("'" + std::string(original) + "' is neither True nor False");
}

template <std::size_t N>
std::array<float, N> ReadVector(std::string_view text, const char* kind) {
    std::string plain;
    for (const char c : text) {
        if (c != '(' && c != ')') {
            plain.push_back(c);
        }
    }
    std::array<float, N> parts{};
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = plain.find(',', start);
        const std::string_view part = std::string_view(plain).substr(
            start, end == std::string::npos ? std::string::npos : end - start);
        if (count < N) {
            parts[count] = ReadNumber<float>(part, "a number");
        }
        ++count;
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
        if (count > N) {
            break;
        }
    }
    if (count != N) {
        throw StyleException(std::string("Invalid ") + kind + " string! " + plain);
    }
    return parts;
}

int HexPair(const std::string& digits, std::size_t at) {
    if (at + 2 > digits.size()) {
        throw std::out_of_range("Colour '" + digits + "' has fewer than eight digits");
    }
    int value = 0;
    const auto result = std::from_chars(digits.data() + at, digits.data() + at + 2, value, 16);
    if (result.ec != std::errc() || result.ptr != digits.data() + at + 2) {
        throw std::invalid_argument("Colour '" + digits +
                                    "' holds a character that is no "
                                    "hexadecimal digit");
    }
    return value;
}

}  // namespace

const StyleMember* StyleType::FindField(std::string_view memberName) const {
    for (const StyleMember& member : fields) {
        if (member.name == memberName) {
            return &member;
        }
    }
    return nullptr;
}

const StyleMember* StyleType::FindProperty(std::string_view memberName) const {
    for (const StyleMember& member : properties) {
        if (member.name == memberName) {
            return &member;
        }
    }
    return nullptr;
}

StyleMembers& StyleMembers::Instance() {
    static Engine::Single<StyleMembers> instance;
    return instance.Get();
}

StyleMembers::StyleMembers() {
    using Engine::Color;
    using Engine::Vector2;
    Register<Engine::Text>("Text")
        .Property<std::string>("text", [](Engine::Text& t, const std::string& v) { t.SetText(v); })
        .Property<int>("fontSize", [](Engine::Text& t, int v) { t.SetFontSize(v); })
        .Property<Color>("color", [](Engine::Text& t, Color v) { t.SetColor(v); })
        .Property<float>("lineSpacing", [](Engine::Text& t, float v) { t.SetLineSpacing(v); })
        .Property<bool>("wrap", [](Engine::Text& t, bool v) { t.SetWrap(v); });
    Register<Engine::Image>("Image").Property<Color>(
        "color", [](Engine::Image& i, Color v) { i.SetColor(v); });
    Register<Engine::RectTransform>("RectTransform")
        .Property<Vector2>("anchorMin",
                           [](Engine::RectTransform& r, Vector2 v) { r.SetAnchorMin(v); })
        .Property<Vector2>("anchorMax",
                           [](Engine::RectTransform& r, Vector2 v) { r.SetAnchorMax(v); })
        .Property<Vector2>("pivot", [](Engine::RectTransform& r, Vector2 v) { r.SetPivot(v); })
        .Property<Vector2>("anchoredPosition",
                           [](Engine::RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); })
        .Property<Vector2>("sizeDelta",
                           [](Engine::RectTransform& r, Vector2 v) { r.SetSizeDelta(v); });
}

StyleType& StyleMembers::Add(const std::type_info& type, std::string shortName) {
    auto made = std::make_unique<StyleType>();
    made->name = std::move(shortName);
    for (auto& [key, listed] : types) {
        if (key == std::type_index(type)) {
            listed = std::move(made);
            return *listed;
        }
    }
    types.emplace_back(std::type_index(type), std::move(made));
    return *types.back().second;
}

const StyleType* StyleMembers::Find(const Engine::Component& component) const {
    const std::type_index key(typeid(component));
    for (const auto& [type, listed] : types) {
        if (type == key) {
            return listed.get();
        }
    }
    return nullptr;
}

std::string StyleMembers::KindName(MemberKind kind) {
    switch (kind) {
        case MemberKind::Text:
            return "String";
        case MemberKind::Bool:
            return "Boolean";
        case MemberKind::Int:
            return "Int32";
        case MemberKind::Float:
            return "Single";
        case MemberKind::Double:
            return "Double";
        case MemberKind::Vector2:
            return "Vector2";
        case MemberKind::Vector3:
            return "Vector3";
        case MemberKind::Vector4:
            return "Vector4";
        case MemberKind::Color:
            return "Color";
        case MemberKind::Other:
            break;
    }
    return "Object";
}

Engine::Vector2 ParseVector2(std::string_view text) {
    const auto p = ReadVector<2>(text, "Vector2");
    return {p[0], p[1]};
}

Engine::Vector3 ParseVector3(std::string_view text) {
    const auto p = ReadVector<3>(text, "Vector3");
    return {p[0], p[1], p[2]};
}

Engine::Vector4 ParseVector4(std::string_view text) {
    const auto p = ReadVector<4>(text, "Vector4");
    return Engine::Vector4{p[0], p[1], p[2], p[3]};
}

Engine::Color ParseColor(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (c != '#') {
            digits.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    const int r = HexPair(digits, 0);
    const int g = HexPair(digits, 2);
    const int b = HexPair(digits, 4);
    const int a = HexPair(digits, 6);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

MemberValue ConvertStyleValue(const StyleMember& member, std::string_view text, bool property) {
    switch (member.kind) {
        case MemberKind::Text:
            return std::string(text);
        case MemberKind::Bool:
            return ReadBool(text);
        case MemberKind::Int:
            return ReadNumber<int>(text, "a whole number");
        case MemberKind::Float:
            return ReadNumber<float>(text, "a number");
        case MemberKind::Double:
            return ReadNumber<double>(text, "a number");
        case MemberKind::Vector2:
            return ParseVector2(text);
        case MemberKind::Vector3:
            return ParseVector3(text);
        case MemberKind::Vector4:
            return ParseVector4(text);
        case MemberKind::Color:
            return ParseColor(text);
        case MemberKind::Other:
            break;
    }
    throw StyleException(
        std::string(property ? "unsupported property type! " : "unsupported field type! ") +
        member.typeName);
}

}  // namespace Orvane::Modules::Styles
