#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class JsonTextWriter;
class JsonTextTape;

/// Whether a record written into a recorded part changed since (main thread only).
struct JsonTextPartState {
    bool changed = false;
};

/// Kept by a record whose text a recording writer may keep as a part (or inside one): every
/// change of the record marks the parts its text went into as changed, so that none of them is
/// given again. A copy is a record of its own, written into no part yet; a record assigned,
/// moved from or gone marks its parts too.
class JsonTextMark {
public:
    JsonTextMark() = default;
    JsonTextMark(const JsonTextMark&) noexcept {}
    JsonTextMark(JsonTextMark&& other) noexcept { other.Changed(); }
    JsonTextMark& operator=(const JsonTextMark& other) noexcept {
        if (this != &other) {
            Changed();
        }
        return *this;
    }
    JsonTextMark& operator=(JsonTextMark&& other) noexcept {
        if (this != &other) {
            Changed();
            other.Changed();
        }
        return *this;
    }
    ~JsonTextMark() { Changed(); }

    /// The record changed: no part its text went into is given again.
    void Changed() noexcept {
        if (!parts.empty()) {
            for (const auto& part : parts) {
                part->changed = true;
            }
            parts.clear();
        }
    }
    /// Whether the record's text went into a part that is still current.
    [[nodiscard]] bool InCurrentPart() const {
        for (const auto& part : parts) {
            if (!part->changed) {
                return true;
            }
        }
        return false;
    }

private:
    friend class JsonTextWriter;
    std::vector<std::shared_ptr<JsonTextPartState>> parts;
};

/// A record's text as a recording writer recorded it (`JsonTextWriter::Part`), given again by
/// later recordings without asking the record while nothing written into it changed.
class JsonTextPart {
public:
    JsonTextPart() = default;
    JsonTextPart(const JsonTextPart&) = delete;
    JsonTextPart& operator=(const JsonTextPart&) = delete;
    ~JsonTextPart() { Forget(); }
    /// Recorded, and nothing written into it changed since.
    [[nodiscard]] bool Current() const { return tape && !state->changed; }
    /// Asks the memory for what `Current` and giving the part read. Changes nothing.
    void Prefetch() const {
        if (state) {
            __builtin_prefetch(state.get());
            __builtin_prefetch(tape.get());
        }
    }
    /// The next recording records the text again.
    void Forget() {
        if (state) {
            state->changed = true;
        }
        state.reset();
        tape.reset();
    }

private:
    friend class JsonTextWriter;
    std::shared_ptr<const JsonTextTape> tape;
    std::shared_ptr<JsonTextPartState> state;
};

/// A member name that lasts the whole run (a string literal; nothing else compiles): a recording
/// writer keeps where it is instead of a copy.
class JsonName {
public:
    template <std::size_t N>
    consteval JsonName(const char (&literal)[N]) : text(literal, N - 1) {}
    std::string_view text;
};

/// The calls a recording `JsonTextWriter` was given, each with its own copy of its text or
/// number (a literal name is kept where the program holds it): the text they make can be written
/// later, on any thread, byte for byte what the same calls wrote when they were made. Taking one
/// copies what the text needs but escapes nothing.
class JsonTextTape {
public:
    /// Gives `out` the recorded calls, in their order.
    void WriteTo(JsonTextWriter& out) const;
    /// The steps recorded: a call, a member's literal name with the value after it, or a repeat
    /// of earlier calls.
    [[nodiscard]] std::size_t Steps() const { return steps.size(); }
    [[nodiscard]] std::size_t TextBytes() const { return texts.size(); }

private:
    friend class JsonTextWriter;
    enum class Op : std::uint8_t {
        OpenObject,
        OpenArray,
        Close,
        Key,
        Name,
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
        Repeat,
        Null,
        Part,
    };
    // Eight bytes a step: a text goes into `texts` behind its length, a number of more than 32
    // bits into `numbers`; `value` is the text's place, the number's place, the number, the
    // literal name's place in `names` or the part's place in `parts`. A value that follows a
    // member's literal name shares its step (`keyed`, the name's place in `key`): most calls of a
    // record are such pairs.
    struct Step {
        Op op = Op::Close;
        bool keyed = false;
        std::uint16_t key = 0;
        std::uint32_t value = 0;
    };
    /// Whether the call is a value (which may share the step of the member name before it).
    static constexpr bool IsValue(Op op) {
        return op != Op::Close && op != Op::Key && op != Op::Name && op != Op::EndText &&
               op != Op::Repeat;
    }
    void Push(Op op, std::uint32_t value = 0) {
        Step step{op, false, 0, value};
        if (hasPendingName) {
            if (IsValue(op)) {
                hasPendingName = false;
                step.keyed = true;
                step.key = pendingName;
            } else {
                FlushName();
            }
        }
        steps.push_back(step);
    }
    /// Records the member name that waits for its value as a step of its own.
    void FlushName() {
        if (hasPendingName) {
            hasPendingName = false;
            steps.push_back({Op::Name, false, 0, pendingName});
        }
    }
    void PushWide(Op op, std::uint64_t value);
    void Push(Op op, std::string_view text) {
        if (text.size() < 0x80 && texts.size() < kShortTextsEnd) {
            // A short text's length is one byte.
            Push(op, static_cast<std::uint32_t>(texts.size()));
            texts.push_back(static_cast<char>(text.size()));
            texts.append(text);
        } else {
            PushLong(op, text);
        }
    }
    void PushLong(Op op, std::string_view text);
    /// The places in `names` of the names met last, by where their text is.
    using RecentNames = std::array<std::pair<const char*, std::uint32_t>, 256>;
    void PushName(std::string_view name, RecentNames& recentNames) {
        auto& recent = recentNames[(reinterpret_cast<std::uintptr_t>(name.data()) >> 3) & 0xff];
        if (recent.first != name.data() || names[recent.second].size() != name.size()) {
            recent = {name.data(), static_cast<std::uint32_t>(names.size())};
            names.push_back(name);
        }
        FlushName();
        if (recent.second <= 0xFFFF) {
            // It waits for the value after it, to share its step.
            hasPendingName = true;
            pendingName = static_cast<std::uint16_t>(recent.second);
        } else {
            Push(Op::Name, recent.second);
        }
    }
    /// Below it a short text's place and length fit the steps' numbers without a check.
    static constexpr std::size_t kShortTextsEnd = 0xFFFF0000u;
    [[nodiscard]] std::string_view TextAt(std::uint32_t at) const;
    struct Copies;
    /// Gives `out` the calls `begin` up to `end`; with `copies`, a repeat of a stretch written
    /// before as one value at the same depth copies the text that stretch gave, and the top
    /// pass (`top`) notes the text each repeated stretch gives. When `writing` text (not
    /// recording), a part written before at the same depth copies the text it gave.
    void WriteSteps(JsonTextWriter& out, std::size_t begin, std::size_t end, Copies* copies,
                    bool top, bool writing) const;
    /// A part's text as last written at each of the last two depths of content texts it was
    /// written at (a save writes its text, and the same text again as a JSON string): the same
    /// calls at the same depth give the same text, so a part that did not change is written
    /// once for all the saves that give it. Any thread may write a tape.
    struct Written {
        struct AtDepth {
            int depth = -1;
            std::string text;
        };
        std::mutex mutex;
        std::array<AtDepth, 2> texts;
        /// The one of `texts` given or made last.
        std::size_t last = 0;
    };

    std::vector<Step> steps;
    /// A member's literal name (its place in `names`) recorded but not yet in `steps`.
    bool hasPendingName = false;
    std::uint16_t pendingName = 0;
    /// The stretches of `steps` that `Repeat` steps give again, first and past the last.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> repeats;
    std::string texts;
    std::vector<std::uint64_t> numbers;
    /// The literal names, each where the program holds it.
    std::vector<std::string_view> names;
    /// The recorded parts the `Part` steps give, each one value.
    std::vector<std::shared_ptr<const JsonTextTape>> parts;
    /// For a part: its text as last written.
    std::unique_ptr<Written> written;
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
    void OpenObject() {
        if (tape) {
            tape->Push(JsonTextTape::Op::OpenObject);
        } else {
            WriteOpenObject();
        }
    }
    void OpenArray() {
        if (tape) {
            tape->Push(JsonTextTape::Op::OpenArray);
        } else {
            WriteOpenArray();
        }
    }
    void Close() {
        if (tape) {
            tape->Push(JsonTextTape::Op::Close);
        } else {
            WriteClose();
        }
    }

    /// The next member's name; its value follows.
    void Key(JsonName name) {
        if (tape) {
            tape->PushName(name.text, recentNames);
        } else {
            KeyText(name.text);
        }
    }
    template <class Name>
    requires(!std::is_array_v<Name> &&
             std::is_convertible_v<const Name&, std::string_view>) void Key(const Name& name) {
        KeyText(std::string_view(name));
    }

    void Value(int value) {
        if (tape) {
            tape->Push(JsonTextTape::Op::Int, std::bit_cast<std::uint32_t>(value));
        } else {
            WriteInt(value);
        }
    }
    void Value(std::int64_t value);
    void Value(bool value) {
        if (tape) {
            tape->Push(JsonTextTape::Op::Bool, value ? 1 : 0);
        } else {
            WriteBool(value);
        }
    }
    /// Not finite, null.
    void Value(double value);
    /// As the engine's documents store a float (`Json::FromFloat`): the double nearest to its
    /// shortest text, so 0.1f is written 0.1.
    void Value(float value);
    void Value(std::string_view text) {
        if (tape) {
            tape->Push(JsonTextTape::Op::String, text);
        } else {
            WriteString(text);
        }
    }
    void Value(const char* text) { Value(std::string_view(text)); }
    void Null();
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

    /// Whether this writer records its calls.
    [[nodiscard]] bool IsRecording() const { return tape.has_value(); }
    /// Where a recording writer is in the calls it was given (0 for any other): a stretch of
    /// calls to repeat may begin or end there.
    [[nodiscard]] std::size_t RecordedCalls() {
        if (!tape) {
            return 0;
        }
        tape->FlushName();
        return tape->steps.size();
    }
    /// A recording writer records that its calls `begin` up to `end` (places RecordedCalls gave)
    /// are given again here, without copying them: a record written twice into one text is
    /// recorded once. std::logic_error for another writer or a stretch not recorded.
    void Repeat(std::size_t begin, std::size_t end);

    /// The next value is the text `write(writer)` writes (exactly one value). A recording writer
    /// keeps the calls as `part` and gives them again, without calling `write`, while nothing
    /// written into the part changed (see `WritingFrom`); any other writer, and a part inside a
    /// part, just calls `write`.
    template <class Write>
    void Part(JsonTextPart& part, Write&& write) {
        if (!tape || partState) {
            write(*this);
            return;
        }
        if (!part.Current()) {
            JsonTextWriter into(Recording{}, part.tape ? part.tape->Steps() + 16 : 64,
                                part.tape ? part.tape->TextBytes() + 64 : 256);
            into.partState = std::make_shared<JsonTextPartState>();
            write(into);
            Keep(part, into);
        }
        GivePart(part);
    }
    /// The calls that follow, to the end of the part being recorded, come from the record of
    /// `mark`: the record's change marks that part changed. Nothing for another writer.
    void WritingFrom(JsonTextMark& mark) {
        if (partState && (mark.parts.empty() || mark.parts.back() != partState)) {
            std::erase_if(mark.parts, [](const auto& part) { return part->changed; });
            mark.parts.push_back(partState);
        }
    }

private:
    friend class JsonTextTape;
    struct Frame {
        std::size_t items = 0;
        char close = 0;
    };
    void NextValue();
    void WriteOpenObject();
    void WriteOpenArray();
    void WriteClose();
    void WriteInt(int value);
    void WriteBool(bool value);
    void WriteString(std::string_view text);
    void KeyText(std::string_view name);
    void Unsigned(std::uint64_t value);
    /// A document's own dump of a value it has no other form for.
    void Dumped(const std::string& text);
    void Quote();
    /// `text`, already a valid escaped form at the current depth less one, escaped once per
    /// enclosing content text.
    void Nested(std::string_view text, int times);
    void String(std::string_view text);
    void Raw(std::string_view text) { out.append(text); }
    /// Keeps what `into` recorded as `part`.
    void Keep(JsonTextPart& part, JsonTextWriter& into);
    /// Records that `part` is given here.
    void GivePart(const JsonTextPart& part);

    std::string out;
    std::vector<Frame> frames;
    int depth = 0;  // content texts around the write position
    bool afterKey = false;
    std::optional<JsonTextTape> tape;
    /// While recording a part: what the records written into it mark.
    std::shared_ptr<JsonTextPartState> partState;
    JsonTextTape::RecentNames recentNames{};
};

}  // namespace Engine
