#pragma once

#include "aux_modules/formula_evaluator/Items.h"
#include "aux_modules/formula_evaluator/Nodes.h"
#include "aux_modules/formula_evaluator/ValueContainer.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Modules::FormulaEvaluator {

/// Turns formula text into a tree of nodes. Brackets are taken out first and stand as
/// placeholders "&n;" for entry n of the bracket heap; then ',' binds loosest, then '+', '-',
/// '*' and '/'; what is left is a call, a constant, a parameter, a placeholder or a number.
class TreeParser {
public:
    static constexpr char openBracket = '(';
    static constexpr char closeBracket = ')';
    /// How deeply one parse may descend (brackets, operators and calls each take a level): past
    /// it the formula is refused instead of exhausting the stack.
    static constexpr int kMaxDepth = 128;

    /// The node made for `text`, attached to `parent` when one is given; none for a blank text.
    /// Every node made belongs to `nodes`. `defining` is the function whose body this is: a body
    /// that calls its own function could never be computed and is refused. Throws the formula
    /// exceptions.
    Nodes::Node* Parse(Nodes::Node* parent, std::string_view text,
                       ValueContainer<Items::ParsedFunction>& parsed,
                       ValueContainer<Items::CompiledFunction>& compiled,
                       ValueContainer<Items::Constant>& constants,
                       std::span<Items::Parameter> parameters, Nodes::NodeArena& nodes,
                       const IFunction* defining = nullptr);

    void ClearBracketHeap() { bracketHeap.clear(); }
    [[nodiscard]] const std::vector<std::string>& BracketHeap() const { return bracketHeap; }

    /// The position of the bracket closing the one at `open`, or npos.
    [[nodiscard]] static std::size_t FindClosingBracket(std::string_view text, std::size_t open);
    /// Reads a whole text as a double: optional sign, digits with an optional '.', an optional
    /// exponent, white space around; false for anything else.
    [[nodiscard]] static bool ParseDouble(std::string_view text, double& value);

private:
    struct Context {
        ValueContainer<Items::ParsedFunction>& parsed;
        ValueContainer<Items::CompiledFunction>& compiled;
        ValueContainer<Items::Constant>& constants;
        std::span<Items::Parameter> parameters;
        Nodes::NodeArena& nodes;
        const IFunction* defining;
    };

    Nodes::Node* ParseText(Nodes::Node* parent, std::string_view text, Context& context);
    Nodes::Node* CreateSplitNode(Nodes::Node* parent, std::string_view text, char separator,
                                 Nodes::Node& node, Context& context);
    Nodes::Node* CreateInverseNode(Nodes::Node* parent, std::string_view text, char separator,
                                   Nodes::Operators group, Nodes::Operators inverse,
                                   Context& context);
    Nodes::Node* CreateFunctionNode(Nodes::Node* parent, std::string_view text,
                                    std::size_t placeholder, Context& context);
    [[nodiscard]] std::string SubstitudeBrackets(std::string_view text);

    std::vector<std::string> bracketHeap;
    int depth = 0;
};

}  // namespace Orvane::Modules::FormulaEvaluator
