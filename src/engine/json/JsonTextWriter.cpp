/*
 * Builds JSON text call by call in one string, or, when the writer holds a tape, records the same
 * calls as compact steps to be replayed later. JSON can be nested as the content of a string; the
 * current depth of such nesting decides how many backslashes each quote gets. Replaying a tape
 * drives another writer through the same calls, and copies finished text for repeated stretches
 * and shared parts where it can. Calls must be balanced: a key is followed by its value, and what
 * is opened is closed in reverse order.
 */
#include "engine/json/JsonTextWriter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Engine {

namespace {

// What escaping does to a byte: nothing, a backslash before it (quote, backslash), or more
// (control characters and all of UTF-8 beyond ASCII, which the library's escaper handles).
enum Escape : unsigned char { kKept = 0, kSlashed = 1, kOther = 2 };

// The classes are separate bits, so String can OR them over a whole text and learn from one byte
// whether any character needs escaping and by which route.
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
// The quote stands last so that a suffix of the array is a complete escaped quote: starting three
// characters before the quote gives three backslashes and the quote. The array has no terminating
// zero and must be used with a length.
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
    // Count must not exceed kMostSlashes, or the view would begin before the array; callers test
    // this and append longer runs directly.
    return {kSlashes.data() + kMostSlashes - count, count};
}

}  // namespace

// A step carries 32 bits of value, so a 64-bit number goes to a side list and the step holds its
// index. The index is taken before the number is added.
void JsonTextTape::PushWide(Op op, std::uint64_t value) {
    Push(op, static_cast<std::uint32_t>(numbers.size()));
    numbers.push_back(value);
}

void JsonTextTape::PushLong(Op op, std::string_view text) {
    // A tower's tape is a few megabytes; one past 4 GiB could not be saved anyway.
    if (texts.size() > std::numeric_limits<std::uint32_t>::max() - text.size() - 10) {
        throw std::length_error("a JSON text tape holds at most 4 GiB of texts");
    }
    Push(op, static_cast<std::uint32_t>(texts.size()));
    // The length in 7-bit groups, lowest first, then the bytes.
    std::size_t size = text.size();
    // A set top bit means that another group follows. Length 300 is 2 * 128 + 44, so it is stored
    // as 0xAC, 0x02. The loop runs at least once, so an empty text still gets its one zero byte.
    do {
        const auto group = static_cast<unsigned char>(size & 0x7f);
        size >>= 7;
        texts.push_back(static_cast<char>(size != 0 ? group | 0x80 : group));
    } while (size != 0);
    texts.append(text);
}

// Reverses the length coding of PushLong: 0xAC, 0x02 gives 44 + (2 << 7) = 300. The view points
// into the tape's own texts, so it must not be kept while more texts are appended.
std::string_view JsonTextTape::TextAt(std::uint32_t at) const {
    std::size_t size = 0;
    int shift = 0;
    std::size_t i = at;
    for (;; shift += 7) {
        const auto group = static_cast<unsigned char>(texts[i++]);
        size |= static_cast<std::size_t>(group & 0x7f) << shift;
        if ((group & 0x80) == 0) {
            break;
        }
    }
    return {texts.data() + i, size};
}

/// While a tape is written: the text each repeated stretch gave where it was first written, to
/// be copied where it is repeated. The text a stretch gives depends only on the depth of content
/// texts it is written at and on the comma before it, when the stretch is exactly one value with
/// no repeat in it; any other stretch is written call by call wherever it is repeated.
struct JsonTextTape::Copies {
    // Offsets into the output string, not pointers, since the string may move as it grows. An end
    // of 0 means the stretch has not been finished.
    struct Copy {
        std::size_t from = 0;
        std::size_t to = 0;
        int depth = 0;
        int nesting = 0;  // opened less closed so far
        bool usable = false;
    };
    // The size of order is read from the list of copies, which therefore has to stay declared
    // before it.
    explicit Copies(const JsonTextTape& tape) : of(tape.repeats.size()), order(of.size()) {
        for (std::uint32_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        // Sorted by beginning, so that one cursor moving forward with the steps meets each stretch
        // when it starts.
        std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return tape.repeats[a].first < tape.repeats[b].first;
        });
    }
    std::vector<Copy> of;              // by repeat
    std::vector<std::uint32_t> order;  // the repeats by where their stretch begins
    std::size_t next = 0;              // in `order`: the next stretch to begin
    std::vector<std::uint32_t> open;   // the stretches being written
};

void JsonTextTape::WriteTo(JsonTextWriter& out) const {
    // A recording target produces no text that could be copied. Its repeats and parts are
    // therefore replayed call by call, and its tape receives them expanded.
    const bool writing = !out.tape;
    if (repeats.empty() || out.tape) {
        WriteSteps(out, 0, steps.size(), nullptr, false, writing);
        return;
    }
    Copies copies(*this);
    WriteSteps(out, 0, steps.size(), &copies, true, writing);
}

void JsonTextTape::WriteSteps(JsonTextWriter& out, std::size_t begin, std::size_t end,
                              Copies* copies, bool top, bool writing) const {
    // Stretches are noted only in the outermost pass. A repeat that is replayed goes back over
    // earlier steps, and noting there would disturb the cursor and the stretches still open.
    const bool noting = copies != nullptr && top;
    for (std::size_t at = begin; at < end; ++at) {
        const Step& step = steps[at];
        const auto text = [&] { return TextAt(step.value); };
        if (noting) {
            // A loop, because several repeats may begin at the same step.
            while (copies->next < copies->order.size() &&
                   repeats[copies->order[copies->next]].first == at) {
                const std::uint32_t id = copies->order[copies->next++];
                auto& copy = copies->of[id];
                copy.from = out.out.size();
                copy.depth = out.depth;
                // A stretch can be copied only if it starts by opening a value. A first step with
                // a key is ruled out, because the key's text would become part of the copy.
                copy.usable = !step.keyed && (step.op == Op::OpenObject ||
                                              step.op == Op::OpenArray || step.op == Op::BeginText);
                copies->open.push_back(id);
            }
        }
        if (step.keyed) {
            out.KeyText(names[step.key]);
        }
        switch (step.op) {
            case Op::OpenObject:
                out.OpenObject();
                break;
            case Op::OpenArray:
                out.OpenArray();
                break;
            case Op::Close:
                out.Close();
                break;
            case Op::Key:
                out.KeyText(text());
                break;
            case Op::Name:
                out.KeyText(names[step.value]);
                break;
            case Op::Int:
                out.Value(std::bit_cast<int>(step.value));
                break;
            case Op::Int64:
                out.Value(static_cast<std::int64_t>(numbers[step.value]));
                break;
            case Op::Unsigned:
                out.Unsigned(numbers[step.value]);
                break;
            case Op::Bool:
                out.Value(step.value != 0);
                break;
            case Op::Double:
                out.Value(std::bit_cast<double>(numbers[step.value]));
                break;
            case Op::Float:
                out.Value(std::bit_cast<float>(step.value));
                break;
            case Op::String:
                out.Value(text());
                break;
            case Op::Dumped:
                out.Dumped(std::string(text()));
                break;
            case Op::BeginText:
                out.BeginText();
                break;
            case Op::EndText:
                out.EndText();
                break;
            case Op::Null:
                out.Null();
                break;
            case Op::Part: {
                const JsonTextTape& part = *this->parts[step.value];
                // Null when the target is recording, or when the tape was not made by Keep; the
                // part's steps are then replayed without storing their text.
                Written* const written = writing ? part.written.get() : nullptr;
                if (written == nullptr) {
                    part.WriteSteps(out, 0, part.steps.size(), nullptr, false, writing);
                    break;
                }
                // The tape of a part can be shared by several owning tapes. The lock is held until
                // the text has been copied or made, so two writers cannot change the stored texts
                // at once.
                const std::lock_guard lock(written->mutex);
                // Depth is the only thing that changes a part's text, because it sets the
                // escaping. Two texts are kept, so a part used at two depths alternately does not
                // have to be written anew each time.
                const auto known =
                    std::find_if(written->texts.begin(), written->texts.end(),
                                 [&](const auto& text) { return text.depth == out.depth; });
                if (known != written->texts.end()) {
                    // The stored text has no leading comma; NextValue adds one if this place needs
                    // it.
                    out.NextValue();
                    out.out.append(known->text);
                    written->last = static_cast<std::size_t>(known - written->texts.begin());
                    break;
                }
                std::size_t from = out.out.size();
                part.WriteSteps(out, 0, part.steps.size(), nullptr, false, writing);
                if (out.out.size() > from && out.out[from] == ',') {
                    ++from;  // the comma before the value is not the part's own
                }
                // In place of the one given less lately.
                written->last = 1 - written->last;
                // The slot has just been switched: if slot 0 was used last, the new text goes to
                // slot 1, and the next one that is not found goes to slot 0.
                auto& made = written->texts[written->last];
                made.depth = out.depth;
                made.text.assign(out.out, from, out.out.size() - from);
                break;
            }
            case Op::Repeat: {
                const auto& copy = copies != nullptr ? copies->of[step.value] : Copies::Copy{};
                // An end beyond the start shows that the stretch is finished, and the depth must
                // agree because its quotes were escaped for the depth noted.
                if (copy.usable && copy.to > copy.from && copy.depth == out.depth) {
                    out.NextValue();
                    out.out.reserve(out.out.size() + (copy.to - copy.from));
                    out.out.append(out.out, copy.from, copy.to - copy.from);
                } else {
                    // Replays the original steps instead. The copies are passed on, so a repeat
                    // inside the stretch can still be copied.
                    WriteSteps(out, repeats[step.value].first, repeats[step.value].second, copies,
                               false, writing);
                }
                break;
            }
        }
        if (noting && !copies->open.empty()) {
            int change = 0;
            switch (step.op) {
                case Op::OpenObject:
                case Op::OpenArray:
                case Op::BeginText:
                    change = 1;
                    break;
                case Op::Close:
                case Op::EndText:
                    change = -1;
                    break;
                default:
                    break;
            }
            // Runs after the step was written, for each stretch still open, and drops those that
            // end here. For example, if the output had 10 characters and ",[1]" was written, the
            // start moves from 10 to 11 and the end becomes 14, so a repeat copies "[1]".
            std::erase_if(copies->open, [&](std::uint32_t id) {
                auto& copy = copies->of[id];
                if (at == repeats[id].first && copy.usable && out.out.size() > copy.from &&
                    out.out[copy.from] == ',') {
                    ++copy.from;  // the comma before the value is not the stretch's own
                }
                copy.nesting += change;
                const bool last = at + 1 == repeats[id].second;
                // Exactly one value: closed only at its last call, and no repeat inside.
                if (step.op == Op::Repeat || copy.nesting < 0 || (copy.nesting == 0 && !last)) {
                    copy.usable = false;
                }
                // A stretch that ends with something still open is no complete value and cannot be
                // copied.
                if (last) {
                    copy.usable = copy.usable && copy.nesting == 0;
                    copy.to = out.out.size();
                }
                return last;
            });
        }
    }
}

JsonTextWriter::JsonTextWriter() : JsonTextWriter(std::size_t{1} << 16) {}

// Setting the tape is what switches the writer to recording; its own output string then stays
// unused.
JsonTextWriter::JsonTextWriter(Recording, std::size_t steps, std::size_t textBytes)
    : tape(JsonTextTape{}) {
    tape->steps.reserve(steps);
    tape->texts.reserve(textBytes);
}

// Hands over what was recorded and leaves an empty tape in place, so the writer goes on recording.
// A writer without a tape returns an empty one. FlushName has to run before the move, while the
// recorded steps are still here.
JsonTextTape JsonTextWriter::TakeTape() {
    if (tape) {
        tape->FlushName();
    }
    JsonTextTape taken = tape ? std::move(*tape) : JsonTextTape{};
    if (tape) {
        *tape = JsonTextTape{};
        recentNames = {};
    }
    return taken;
}

// Moves the recording into the part as a new constant tape. The store for written texts must be
// attached before that, as the tape cannot be changed afterwards. Tapes that already hold the
// part's former tape keep it.
void JsonTextWriter::Keep(JsonTextPart& part, JsonTextWriter& into) {
    part.Forget();
    JsonTextTape taken = into.TakeTape();
    taken.written = std::make_unique<JsonTextTape::Written>();
    part.tape = std::make_shared<const JsonTextTape>(std::move(taken));
    part.state = std::move(into.partState);
}

// Valid only on a recording writer, as the tape is used unchecked. Shared ownership keeps the
// part's steps alive for as long as this tape refers to them.
void JsonTextWriter::GivePart(const JsonTextPart& part) {
    tape->Push(JsonTextTape::Op::Part, static_cast<std::uint32_t>(tape->parts.size()));
    tape->parts.push_back(part.tape);
}

// Begin and end are step indices with the end excluded. An empty stretch records nothing.
void JsonTextWriter::Repeat(std::size_t begin, std::size_t end) {
    if (!tape || begin > end || end > tape->steps.size()) {
        throw std::logic_error("only calls a writer recorded can be repeated");
    }
    if (begin == end) {
        return;
    }
    // A stretch always lies before the step that repeats it, so a repeat never reaches itself.
    tape->Push(JsonTextTape::Op::Repeat, static_cast<std::uint32_t>(tape->repeats.size()));
    tape->repeats.emplace_back(static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end));
}

JsonTextWriter::JsonTextWriter(std::size_t expected) {
    out.reserve(expected);
    frames.reserve(32);
}

// Must run before each key or value is written. In {"a":1,"b":2} the first key counts as item one
// without a comma, its value only clears afterKey, and the second key gets the comma. Outside any
// frame no comma is written.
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

void JsonTextWriter::WriteOpenObject() {
    NextValue();
    out.push_back('{');
    frames.push_back({0, '}'});
}

void JsonTextWriter::WriteOpenArray() {
    NextValue();
    out.push_back('[');
    frames.push_back({0, ']'});
}

void JsonTextWriter::WriteClose() {
    // The frame remembers its own bracket, so one call closes both objects and arrays. There must
    // be an open frame.
    out.push_back(frames.back().close);
    frames.pop_back();
}

void JsonTextWriter::KeyText(std::string_view name) {
    if (tape) {
        tape->Push(JsonTextTape::Op::Key, name);
        return;
    }
    NextValue();
    String(name);
    out.push_back(':');
    afterKey = true;
}

void JsonTextWriter::WriteInt(int value) {
    NextValue();
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void JsonTextWriter::Value(std::int64_t value) {
    if (tape) {
        // The cast keeps the bits, and replay casts back, so negative numbers survive.
        tape->PushWide(JsonTextTape::Op::Int64, static_cast<std::uint64_t>(value));
        return;
    }
    NextValue();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void JsonTextWriter::Value(double value) {
    if (tape) {
        tape->PushWide(JsonTextTape::Op::Double, std::bit_cast<std::uint64_t>(value));
        return;
    }
    NextValue();
    // JSON has no infinity or NaN. The test must stay ahead of the library's conversion, which
    // expects a finite value.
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
    if (tape) {
        tape->Push(JsonTextTape::Op::Float, std::bit_cast<std::uint32_t>(value));
        return;
    }
    if (!std::isfinite(value)) {
        Value(static_cast<double>(value));
        return;
    }
    // Goes through the float's shortest text so that 0.1f is written as 0.1; widening it directly
    // would give 0.10000000149011612.
    char shortest[32];
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, value).ptr;
    double nearest = 0.0;
    std::from_chars(shortest, written, nearest);
    Value(nearest);
}

void JsonTextWriter::WriteBool(bool value) {
    NextValue();
    Raw(value ? "true" : "false");
}

void JsonTextWriter::WriteString(std::string_view text) {
    NextValue();
    String(text);
}

void JsonTextWriter::Null() {
    if (tape) {
        tape->Push(JsonTextTape::Op::Null);
        return;
    }
    NextValue();
    Raw("null");
}

// Walks the value recursively through the writer's own calls, so it works both when writing and
// when recording, and takes on the current depth of escaping.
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
        // Kept apart from signed integers so that numbers above the largest int64 are not changed.
        case Type::number_unsigned:
            Unsigned(value.get<std::uint64_t>());
            return;
        default:
            // null and the rest: the library's own form, escaped as deep as it lies.
            Dumped(value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
            return;
    }
}

void JsonTextWriter::Unsigned(std::uint64_t value) {
    if (tape) {
        tape->PushWide(JsonTextTape::Op::Unsigned, value);
        return;
    }
    NextValue();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// The text must already be complete JSON. It is escaped once per level of nesting and gets no
// quotes of its own.
void JsonTextWriter::Dumped(const std::string& text) {
    if (tape) {
        tape->Push(JsonTextTape::Op::Dumped, text);
        return;
    }
    NextValue();
    Nested(text, depth);
}

void JsonTextWriter::BeginText() {
    if (tape) {
        tape->Push(JsonTextTape::Op::BeginText);
        return;
    }
    NextValue();
    // The opening quote belongs to the outer text, so it is written before the depth rises. The
    // new frame gives the content its own item count, so its first value gets no comma.
    Quote();
    ++depth;
    frames.push_back({0, 0});
}

void JsonTextWriter::EndText() {
    if (tape) {
        tape->Push(JsonTextTape::Op::EndText);
        return;
    }
    // Undoes BeginText in reverse: the depth falls before the quote, so the closing quote has as
    // many backslashes as the opening one.
    frames.pop_back();
    --depth;
    Quote();
}

// A quote escaped n times is 2^n − 1 backslashes and the quote; a backslash is 2^n backslashes.
// Nothing else of an escaped text changes when it is escaped again.
void JsonTextWriter::Quote() {
    // Depths 0, 1, 2 and 3 give 0, 1, 3 and 7 backslashes. Depth 10 gives 1,023, the longest run
    // the table holds; deeper quotes take the other branch.
    const std::size_t slashes = (std::size_t{1} << depth) - 1;
    if (slashes <= kMostSlashes) {
        out.append(kSlashes.data() + kMostSlashes - slashes, slashes + 1);
    } else {
        out.append(slashes, '\\');
        out.push_back('"');
    }
}

// Applies several rounds of escaping in one pass. Quotes and backslashes both get 2^times − 1
// backslashes in front: with two rounds a quote becomes three backslashes and the quote, and a
// backslash becomes four. Control characters pass unchanged, so they must have been escaped
// before.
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
        // Copies the stretch since the last escaped character in one piece.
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
        // Control characters and bytes beyond ASCII go through the library, which replaces invalid
        // UTF-8 instead of throwing.
        const nlohmann::ordered_json value(text);
        const std::string escaped =
            value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        // The library's own quotes are cut off. Its text is already escaped once, so only depth
        // further rounds are due: at depth 1 a newline first becomes \n and then \\n.
        Nested(std::string_view(escaped).substr(1, escaped.size() - 2), depth);
    }
    Quote();
}

// Moves the text out but leaves frames and depth as they are, so it belongs after the last close.
std::string JsonTextWriter::Take() {
    return std::move(out);
}

}  // namespace Engine
