/*
 * Parses a formula by recursive descent over pieces of text, without a token stage. Each level
 * trims its piece, swaps outermost bracket pairs for placeholders, splits at the loosest operator
 * present and parses the parts the same way, until a single name or number is left. Names are
 * looked up in the caller's containers and new nodes go into the caller's arena. The bracket heap
 * and depth belong to the parser, so one parser must not run two parses at the same time.
 */
#include "aux_modules/formula_evaluator/TreeParser.h"

#include "aux_modules/formula_evaluator/FormulaExceptions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Orvane::Modules::FormulaEvaluator {

using Nodes::Node;
using Nodes::OperatorNode;
using Nodes::Operators;

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Calls `part` with each piece of `text` between separators, in order.
template <class F>
void ForEachPart(std::string_view text, char separator, F&& part) {
    // Empty pieces are passed on too: "a,,b" gives a, an empty piece and b. A text without the
    // separator comes through whole.
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            part(text.substr(start));
            return;
        }
        part(text.substr(start, end - start));
        start = end + 1;
    }
}

// Takes one level of the depth shared by the whole descent and gives it back on every exit,
// exceptions included, so a refused formula leaves the parser's depth as it was.
class DepthGuard {
public:
    DepthGuard(int& depth, std::string_view text) : depth(depth) {
        if (depth >= TreeParser::kMaxDepth) {
            throw TreeParseException("Formula is nested too deeply! " + std::string(text));
        }
        ++depth;
    }
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth;
};

}  // namespace

// Expects an opening bracket at `open`. In "(a(b)c)" from 0 the count goes 1, 2, 1, 0 and the
// result is 6.
std::size_t TreeParser::FindClosingBracket(std::string_view text, std::size_t open) {
    int count = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == openBracket) {
            ++count;
        } else if (text[i] == closeBracket) {
            --count;
            if (count == 0) {
                return i;
            }
        }
    }
    return std::string_view::npos;
}

// Checks the form by hand before converting, since std::from_chars alone would accept inf and nan
// and refuse a leading plus. `value` is written only on success.
bool TreeParser::ParseDouble(std::string_view text, double& value) {
    text = Trim(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." fails.
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        std::size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return false;
        }
    }
    if (i != text.size()) {
        return false;
    }
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    double read = 0.0;
    const auto [end, error] = std::from_chars(first, last, read, std::chars_format::general);
    // from_chars leaves `read` unchanged in this case, so the result is chosen from the text:
    // 1e999 becomes an infinity, 1e-999 zero. number[e + 1] exists because an exponent without
    // digits was turned away above.
    if (error == std::errc::result_out_of_range) {
        // Too large reads as an infinity, too small as zero.
        bool large = false;
        const std::string_view number(first, static_cast<std::size_t>(last - first));
        const std::size_t e = number.find_first_of("eE");
        if (e == std::string_view::npos || number[e + 1] != '-') {
            large = true;
        }
        read = large ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc() || end != last) {
        return false;
    }
    value = negative ? -read : read;
    return true;
}

Node* TreeParser::Parse(Node* parent, std::string_view text,
                        ValueContainer<Items::ParsedFunction>& parsed,
                        ValueContainer<Items::CompiledFunction>& compiled,
                        ValueContainer<Items::Constant>& constants,
                        std::span<Items::Parameter> parameters, Nodes::NodeArena& nodes,
                        const IFunction* defining) {
    Context context{parsed, compiled, constants, parameters, nodes, defining};
    return ParseText(parent, text, context);
}

// Inner pairs stay in the entry until that entry is parsed itself. With an empty heap, "2*(a+(b))"
// becomes "2*&0;" and entry 0 holds "a+(b)". Numbering continues from what the heap already holds,
// so placeholders of outer levels stay valid.
std::string TreeParser::SubstitudeBrackets(std::string_view text) {
    // One pass: each outermost pair in turn becomes a placeholder, its content a heap entry.
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != openBracket) {
            out.push_back(text[i]);
            ++i;
            continue;
        }
        const std::size_t close = FindClosingBracket(text, i);
        // Brackets with nothing at all between them are refused too, while "f( )" passes and makes
        // a call with no arguments.
        if (close == std::string_view::npos || close == i + 1) {
            throw TreeParseException("Unclosed bracket! " + out + std::string(text.substr(i)));
        }
        const std::size_t n = bracketHeap.size();
        bracketHeap.emplace_back(text.substr(i + 1, close - i - 1));
        out += '&';
        out += std::to_string(n);
        out += ';';
        i = close + 1;
    }
    return out;
}

// The order of the tests sets the precedence. '+' must come before '-': 5-2+1 splits into "5-2"
// and "1" and gives 4, where splitting at '-' first would give 5-(2+1) = 2. '*' comes before '/'
// for the same reason, so 8/2*3 is 12.
Node* TreeParser::ParseText(Node* parent, std::string_view original, Context& context) {
    // Each call of this method takes a level: f(x) needs three, for the whole text, for its
    // placeholder and for "x".
    const DepthGuard guard(depth, original);
    std::string_view text = Trim(original);
    if (text.empty()) {
        return nullptr;
    }
    // Lives until the end of the call because `text`, and the parts cut from it, are views into
    // this string.
    std::string substituted;
    if (text.find(openBracket) != std::string_view::npos) {
        substituted = SubstitudeBrackets(text);
        text = substituted;
    }
    Nodes::NodeArena& nodes = context.nodes;
    if (text.find(',') != std::string_view::npos) {
        auto& list = nodes.Make<Nodes::ParameterListNode>();
        return CreateSplitNode(parent, text, ',', list, context);
    }
    if (text.find('+') != std::string_view::npos) {
        auto& add = nodes.Make<OperatorNode>(Operators::Add);
        return CreateSplitNode(parent, text, '+', add, context);
    }
    if (text.find('-') != std::string_view::npos) {
        return CreateInverseNode(parent, text, '-', Operators::Add, Operators::Subtract, context);
    }
    if (text.find('*') != std::string_view::npos) {
        auto& multiply = nodes.Make<OperatorNode>(Operators::Multiply);
        return CreateSplitNode(parent, text, '*', multiply, context);
    }
    if (text.find('/') != std::string_view::npos) {
        return CreateInverseNode(parent, text, '/', Operators::Multiply, Operators::Divide,
                                 context);
    }
    const std::size_t placeholder = text.find('&');
    if (placeholder != std::string_view::npos && placeholder > 0) {
        return CreateFunctionNode(parent, text, placeholder, context);
    }
    // Constants are looked up before parameters, so a constant hides a parameter of the same name.
    if (Items::Constant* constant = context.constants.Find(text)) {
        auto& node = nodes.Make<Nodes::ValueNode>(std::string(text), constant);
        node.SetParent(parent);
        return &node;
    }
    for (Items::Parameter& parameter : context.parameters) {
        if (parameter.Name == text) {
            auto& node = nodes.Make<Nodes::ParameterNode>(parameter);
            node.SetParent(parent);
            return &node;
        }
    }
    if (placeholder == 0) {
        const std::size_t end = text.find(';');
        // A ';' at position 2 or later leaves room for at least one digit. A malformed or unknown
        // entry number falls through to ParseDouble, which rejects the '&'.
        if (end != std::string_view::npos && end >= 2) {
            const std::string_view digits = text.substr(1, end - 1);
            std::size_t n = 0;
            const auto [last, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), n);
            if (error == std::errc() && last == digits.data() + digits.size() &&
                n < bracketHeap.size()) {
                // Copied: parsing the entry may add entries and move the heap.
                const std::string entry = bracketHeap[n];
                return ParseText(parent, entry, context);
            }
        }
    }
    double value = 0.0;
    if (!ParseDouble(text, value)) {
        throw TreeParseException("Reached unexpected end within the parsing tree! " +
                                 std::string(text));
    }
    auto& number = nodes.Make<Items::Number>(value);
    auto& node = nodes.Make<Nodes::ValueNode>(std::string(text), &number);
    node.SetParent(parent);
    return &node;
}

// The node joins its parent before the parts are parsed and each part appends itself, so children
// keep the order of the text. A blank part adds no child.
Node* TreeParser::CreateSplitNode(Node* parent, std::string_view text, char separator, Node& node,
                                  Context& context) {
    node.SetParent(parent);
    ForEachPart(text, separator,
                [&](std::string_view part) { static_cast<void>(ParseText(&node, part, context)); });
    return &node;
}

// Turns a-b-c into a sum of a, -b and -c, and a/b/c into a product of a, 1/b and 1/c, which keeps
// the left-to-right meaning: 10-4-3 becomes 10+(-4)+(-3) = 3.
Node* TreeParser::CreateInverseNode(Node* parent, std::string_view text, char separator,
                                    Operators group, Operators inverse, Context& context) {
    Nodes::NodeArena& nodes = context.nodes;
    auto& groupNode = nodes.Make<OperatorNode>(group);
    groupNode.SetParent(parent);
    Node* single = nullptr;
    int attached = 0;
    bool first = true;
    ForEachPart(text, separator, [&](std::string_view rawPart) {
        const std::string_view part = Trim(rawPart);
        if (first) {
            first = false;
            // The first part is not inverted; it is held as the wrapper's content and gets no
            // parent. When it is blank, as in "-5", nothing is attached for it.
            if (Node* operand = ParseText(nullptr, part, context)) {
                auto& wrapper = nodes.Make<Nodes::ValueNode>(std::string(text), operand);
                wrapper.SetParent(&groupNode);
                single = &wrapper;
                ++attached;
            }
            return;
        }
        if (part.empty()) {
            return;
        }
        Node* operand = ParseText(nullptr, part, context);
        // A bracketed blank, as in "5-( )", yields no operand. The constructor throws on that, so
        // the SetParent call on the operand below never meets a null.
        auto& inverseNode = nodes.Make<OperatorNode>(inverse, operand);
        inverseNode.SetParent(&groupNode);
        operand->SetParent(&inverseNode);
        single = &inverseNode;
        ++attached;
    });
    // A lone operand needs no group, so "-5" becomes just the Subtract node. The group was the
    // parent's last child, so removing it and appending the single node keeps the order; the group
    // itself stays in the arena.
    if (attached == 1) {
        groupNode.SetParent(nullptr);
        single->SetParent(parent);
        return single;
    }
    return &groupNode;
}

Node* TreeParser::CreateFunctionNode(Node* parent, std::string_view text, std::size_t placeholder,
                                     Context& context) {
    const std::string_view name = text.substr(0, placeholder);
    IFunction* function = context.compiled.Find(name);
    if (function == nullptr) {
        function = context.parsed.Find(name);
    }
    if (function == nullptr) {
        throw TreeParseException("Unknown function identifier! " + std::string(name));
    }
    // Compares addresses, so only a direct call of the function being defined is caught. Without a
    // defining function the null never matches, as `function` is not null here.
    if (function == context.defining) {
        throw TreeParseException("Function calls itself! " + std::string(name));
    }
    auto& call = context.nodes.Make<Nodes::FunctionNode>(*function);
    call.SetParent(parent);
    static_cast<void>(ParseText(&call, text.substr(placeholder), context));
    // Must come after the arguments are attached, because it counts them: a wrong count is refused
    // while parsing, not first when computing.
    call.ApplyParameters();
    return &call;
}

}  // namespace Orvane::Modules::FormulaEvaluator
