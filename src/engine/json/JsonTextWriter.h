#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class JsonTextWriter;

/// The calls a recording `JsonTextWriter` was given, each with its own copy of its text or
/// number: the text they make can be written later, on any thread, byte for byte what the same
/// calls wrote when they were made. Taking one copies what the text needs but escapes nothing.
class JsonTextTape {
public:
    /// Gives `out` the recorded calls, in their order.
    void WriteTo(JsonTextWriter& out) const;
    [[nodiscard]] std::size_t Steps() const { return steps.size(); }
    [[nodiscard]] std::size_t TextBytes() const { return texts.size(); }

private:
    friend class JsonTextWriter;
    enum class Op : std::uint8_t {
        OpenObject,
        OpenArray,
        Close,
        Key,
        Int,
        Int64,
        Unsigned,
        Bool,
        Double,
        Float,
        String,
        Dumped,
        BeginText,
        EndText,
    };
    struct Step {
        Op op = Op::Close;
        std::uint32_t size = 0;   // of a text
        std::uint64_t value = 0;  // a number's bits, or where a text starts in `texts`
    };
    void Push(Op op, std::uint64_t value = 0) { steps.push_back({op, 0, value}); }
    void Push(Op op, std::string_view text);

    std::vector<Step> steps;
    std::string texts;
};

/// Writes a JSON text in one pass, byte for byte what dumping its document would give (compact,
/// UTF-8 kept, invalid UTF-8 replaced). A record's content text nested in its entry is written in
/// place, escaped as deep as it lies, instead of being dumped and escaped again at every level
/// around it.
class JsonTextWriter {
public:
    JsonTextWriter();
    /// Room for `expected` bytes up front (a text about as long as the last one written).
    explicit JsonTextWriter(std::size_t expected);
    struct Recording {};
    /// A writer that writes nothing but records its calls (`TakeTape`), with room for about
    /// `steps` calls and `textBytes` bytes of their texts.
    JsonTextWriter(Recording, std::size_t steps, std::size_t textBytes);

    /// Opens an object or an array as the next value; `Close` ends the innermost one.
    void OpenObject();
    void OpenArray();
    void Close();

    /// The next member's name; its value follows.
    void Key(std::string_view name);

    void Value(int value);
    void Value(std::int64_t value);
    void Value(bool value);
    /// Not finite, null.
    void Value(double value);
    /// As the engine's documents store a float (`Json::FromFloat`): the double nearest to its
    /// shortest text, so 0.1f is written 0.1.
    void Value(float value);
    void Value(std::string_view text);
    void Value(const char* text) { Value(std::string_view(text)); }
    /// Any document, written as dumping it would.
    void Document(const nlohmann::ordered_json& value);

    /// The next value is the JSON text of what is written until `EndText`, as one string.
    void BeginText();
    void EndText();

    /// {"type":typeName,"content":the JSON text `content` writes}.
    template <class Content>
    void Entry(std::string_view typeName, Content&& content) {
        OpenObject();
        Key("type");
        Value(typeName);
        Key("content");
        BeginText();
        content();
        EndText();
        Close();
    }

    [[nodiscard]] std::string Take();
    /// What a recording writer was given.
    [[nodiscard]] JsonTextTape TakeTape();

private:
    friend class JsonTextTape;
    struct Frame {
        std::size_t items = 0;
        char close = 0;
    };
    void NextValue();
    void Unsigned(std::uint64_t value);
    /// A document's own dump of a value it has no other form for.
    void Dumped(const std::string& text);
    void Quote();
    /// `text`, already a valid escaped form at the current depth less one, escaped once per
    /// enclosing content text.
    void Nested(std::string_view text, int times);
    void String(std::string_view text);
    void Raw(std::string_view text) { out.append(text); }

    std::string out;
    std::vector<Frame> frames;
    int depth = 0;  // content texts around the write position
    bool afterKey = false;
    std::optional<JsonTextTape> tape;
};

}  // namespace Engine
