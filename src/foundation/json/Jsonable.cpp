/*
 * Saves a value or record as a pair of texts, its type name and its content, and rebuilds it from
 * them. ToJson writes the pair; FromJson reads both texts and lets OnAfterDeserialize choose the
 * reader by type name. Plain values go through a table of readers, while records are created and
 * filled through their JsonableTypes entry. A record's content is itself JSON stored as a string,
 * so nesting is limited twice: within one content text and across records read inside one another.
 * Failures detected here are raised as JsonException.
 */
#include "foundation/json/Jsonable.h"

#include "engine/json/Json.h"
#include "foundation/json/JsonableTypes.h"
#include "foundation/modules/Core/TypeNames.h"

#include <array>
#include <charconv>
#include <limits>

namespace Json {

namespace {

// How deep the record currently being read is nested; reading is main-thread work, but a
// thread_local keeps a reader on another thread (the fuzzer, a tool) honest too.
thread_local int readDepth = 0;

struct DepthGuard {
    DepthGuard() {
        if (++readDepth > Jsonable::kMaxDepth) {
            // A constructor that throws gets no destructor call, so the count has to be given back
            // here, or later reads on this thread would start too deep.
            --readDepth;
            throw JsonException("Saved records are nested too deeply!");
        }
    }
    ~DepthGuard() { --readDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

// JSON nesting inside one content text is capped as well, so a hostile text cannot make the
// reader or the record code recurse without bound.
constexpr int kMaxJsonDepth = 64;

// Builds the document as nlohmann's own reader does, counting the nesting on the way: the
// filtering reader that a parse callback needs costs several times as much, and every saved
// record's content goes through here.
class DepthLimitedReader : public nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json>;
    // The true makes the base parser throw on malformed text, which ParseContent relies on to
    // report it.
    explicit DepthLimitedReader(nlohmann::ordered_json& into) : Base(into, true) {}

    bool start_object(std::size_t count) {
        Enter();
        return Base::start_object(count);
    }
    bool end_object() {
        // Leaving a level lowers the count, so siblings do not add up: [[],[]] reaches depth 2,
        // not 3.
        --depth;
        return Base::end_object();
    }
    bool start_array(std::size_t count) {
        Enter();
        return Base::start_array(count);
    }
    bool end_array() {
        --depth;
        return Base::end_array();
    }

private:
    // Runs before the base builds the level, so 64 nested levels pass and the 65th is refused. The
    // count starts at zero for each text; a record wrapped inside another is only a string at this
    // point and is counted by DepthGuard instead.
    void Enter() {
        if (++depth > kMaxJsonDepth) {
            throw JsonException("Saved records are nested too deeply!");
        }
    }
    int depth = 0;
};

// Only the library's own exceptions are translated; the JsonException from Enter passes through
// with its message unchanged.
nlohmann::ordered_json ParseContent(const std::string& text, const std::string& typeName) {
    try {
        nlohmann::ordered_json json;
        DepthLimitedReader reader(json);
        nlohmann::ordered_json::sax_parse(text, &reader);
        return json;
    } catch (const nlohmann::ordered_json::exception& e) {
        // Saved records hold the player's values; the message names no token of them.
        throw JsonException("Unable to read the content of '" + typeName +
                            "': " + Engine::Json::ErrorText(e.what()));
    }
}

template <class T>
T ParseNumber(const std::string& text, std::string_view typeName) {
    T value{};
    const char* first = text.data();
    const char* last = text.data() + text.size();
    std::from_chars_result result{};
    if constexpr (std::is_floating_point_v<T>) {
        result = std::from_chars(first, last, value, std::chars_format::general);
    } else {
        result = std::from_chars(first, last, value);
    }
    // The whole text has to be used up: "12abc" stops early at the "a", and "300" read as an 8-bit
    // unsigned value is out of range. Leading blanks and a plus sign are refused too, since
    // from_chars skips neither.
    if (text.empty() || result.ec != std::errc() || result.ptr != last) {
        throw JsonException("'" + text + "' is not a valid " + std::string(typeName) + "!");
    }
    return value;
}

template <class T>
std::string NumberText(T value) {
    // For floating types to_chars writes the shortest text that reads back as the same value,
    // independent of locale, which fits well within 64 characters.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, so the result does not depend on the locale.
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// The plain value kinds by saved name, and how each is read back.
using PlainReader = JsonObject (*)(const std::string& text);

// T selects both the parsing rule and the alternative that the returned JsonObject holds, so a
// saved number comes back in its exact type.
template <class T>
JsonObject ReadPlain(const std::string& text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<T, bool>) {
        // GetJsonString writes "True" and "False", but any letter case is accepted when reading.
        if (EqualsIgnoreCase(text, "true")) {
            return true;
        }
        if (EqualsIgnoreCase(text, "false")) {
            return false;
        }
        throw JsonException("'" + text + "' is not a valid System.Boolean!");
    } else if constexpr (std::is_same_v<T, char>) {
        // Exactly one byte is accepted, so a character that takes several bytes in UTF-8 fails.
        if (text.size() != 1) {
            throw JsonException("'" + text + "' is not a valid System.Char!");
        }
        return text.front();
    } else {
        return ParseNumber<T>(text, TypeName<T>::FullName);
    }
}

struct PlainKind {
    std::string_view name;
    PlainReader read;
};

template <class... T>
constexpr std::array<PlainKind, sizeof...(T)> MakePlainKinds() {
    // The names come from the same TypeName constants that TypeNameOf writes, so a saved plain
    // value finds its reader again.
    return {PlainKind{TypeName<T>::FullName, &ReadPlain<T>}...};
}

// A new plain kind needs an entry here as well, otherwise it could be written but not read back.
constexpr auto kPlainKinds =
    MakePlainKinds<std::string, bool, char, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t,
                   std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double>();

const PlainKind* FindPlain(std::string_view name) {
    for (const PlainKind& kind : kPlainKinds) {
        if (kind.name == name) {
            return &kind;
        }
    }
    return nullptr;
}

const std::string& MemberText(const nlohmann::ordered_json& json, const char* member) {
    const auto found = json.find(member);
    if (found == json.end() || !found->is_string()) {
        throw JsonException(std::string("A wrapped object needs the text member \"") + member +
                            "\"!");
    }
    // The reference points into the given json and is valid only as long as that lives unchanged.
    return found->get_ref<const std::string&>();
}

}  // namespace

Jsonable::Jsonable(JsonObject item) {
    const auto* record = std::get_if<std::shared_ptr<JsonRecord>>(&item);
    // Null comes in two forms, an empty variant and a record pointer that holds nothing; both are
    // refused.
    if (std::holds_alternative<std::monostate>(item) || (record != nullptr && !*record)) {
        throw JsonException("Null is not valid!");
    }
    // The name must be taken before the move, which leaves a record pointer in item empty.
    type = TypeNameOf(item);
    myObject = std::move(item);
}

std::string Jsonable::TypeNameOf(const JsonObject& item) {
    return std::visit(
        [](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                throw JsonException("Null is not valid!");
            } else if constexpr (std::is_same_v<T, std::shared_ptr<JsonRecord>>) {
                if (!value) {
                    throw JsonException("Null is not valid!");
                }
                // Dereferencing gives the record's dynamic type, so a derived record needs a
                // registration of its own; that of its base is not found.
                const JsonableType* known = JsonableTypes::FindByType(typeid(*value));
                if (known == nullptr) {
                    throw JsonException("The type '" +
                                        Orvane::Modules::Core::SimpleTypeName(typeid(*value)) +
                                        "' is not registered for saving!");
                }
                return known->fullName;
            } else {
                return std::string(TypeName<T>::FullName);
            }
        },
        item);
}

std::string_view Jsonable::ReferencedType() const {
    if (JsonableTypes::FindByName(type) == nullptr && FindPlain(type) == nullptr) {
        throw JsonException("Unable to find the type '" + type + "'!");
    }
    return type;
}

void Jsonable::SetReferencedType(std::string_view fullName) {
    if (JsonableTypes::FindByName(fullName) == nullptr && FindPlain(fullName) == nullptr) {
        throw JsonException("Unable to find the type '" + std::string(fullName) + "'!");
    }
    // Only the name changes; the held object stays until OnAfterDeserialize rebuilds it from type
    // and content.
    type = std::string(fullName);
}

std::string Jsonable::GetJsonString() const {
    return std::visit(
        [](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                // An empty wrapper gives an empty text here, whereas TypeNameOf throws for it.
                return {};
            } else if constexpr (std::is_same_v<T, std::shared_ptr<JsonRecord>>) {
                if (!value) {
                    return {};
                }
                const JsonableType* known = JsonableTypes::FindByType(typeid(*value));
                if (known == nullptr) {
                    throw JsonException("The type '" +
                                        Orvane::Modules::Core::SimpleTypeName(typeid(*value)) +
                                        "' is not registered for saving!");
                }
                nlohmann::ordered_json json = nlohmann::ordered_json::object();
                // Room for a record's members up front, instead of growing one at a time.
                json.get_ref<nlohmann::ordered_json::object_t&>().reserve(16);
                known->write(*value, json);
                // Compact output without line breaks; invalid UTF-8 in a record's texts is
                // replaced by U+FFFD, where the default handler would throw and stop the save.
                return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return value;
            } else if constexpr (std::is_same_v<T, bool>) {
                return value ? "True" : "False";
            } else if constexpr (std::is_same_v<T, char>) {
                return std::string(1, value);
            } else {
                return NumberText(value);
            }
        },
        myObject);
}

void Jsonable::OnAfterDeserialize() {
    // Plain kinds come first because their content is raw text, not JSON: the string Hello is
    // stored without quotes and would fail in ParseContent.
    if (const PlainKind* plain = FindPlain(type)) {
        myObject = plain->read(content);
        return;
    }
    const JsonableType* known = JsonableTypes::FindByName(type);
    if (known == nullptr) {
        throw JsonException("Unable to find the type '" + type + "'!");
    }
    // Held until the method ends, so records that known->read unwraps through FromJson count as
    // deeper levels; return and exception both release it.
    const DepthGuard depth;
    const nlohmann::ordered_json json = ParseContent(content, type);
    if (!json.is_object()) {
        throw JsonException("The content of '" + type + "' is not a JSON object!");
    }
    std::shared_ptr<JsonRecord> record = known->create();
    // Covers members that are missing or of the wrong kind, found while the record picks its
    // values; a JsonException from a nested record passes unchanged.
    try {
        known->read(*record, json);
    } catch (const nlohmann::ordered_json::exception& e) {
        throw JsonException("Unable to read the content of '" + type + "': " + e.what());
    }
    // Assigned only after a complete read, so a failure leaves the previously held object in
    // place.
    myObject = std::move(record);
}

nlohmann::ordered_json Jsonable::ToJson() const {
    // Refreshes the stored content even though the method is const, so the wrapper keeps the same
    // text that it writes.
    content = GetJsonString();
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["type"] = type;
    json["content"] = content;
    return json;
}

Jsonable Jsonable::FromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object()) {
        throw JsonException("A wrapped object must be a JSON object!");
    }
    Jsonable wrapper;
    wrapper.type = MemberText(json, "type");
    wrapper.content = MemberText(json, "content");
    // Needs type and content set first, as it reads nothing else; if it throws, no half-built
    // wrapper reaches the caller.
    wrapper.OnAfterDeserialize();
    return wrapper;
}

bool Jsonable::ObjectsEqual(const JsonObject& a, const JsonObject& b) {
    const auto* ra = std::get_if<std::shared_ptr<JsonRecord>>(&a);
    const auto* rb = std::get_if<std::shared_ptr<JsonRecord>>(&b);
    if (ra != nullptr || rb != nullptr) {
        // A record never equals a plain value, and a null record equals nothing, not even another
        // null. The left record's Equals decides.
        return ra != nullptr && rb != nullptr && *ra && *rb && (*ra)->Equals(**rb);
    }
    // Variants are equal only when they hold the same alternative, so a 32-bit 5 differs from a
    // 64-bit 5.
    return a == b;
}

}  // namespace Json
