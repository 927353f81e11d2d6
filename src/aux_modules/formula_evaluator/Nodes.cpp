/*
 * Computes and prints formula trees by recursing from a node into its children or its content.
 * Operators combine their operands, while a call computes its arguments first, hands them to the
 * function and then asks the function for its result. A per-thread counter limits how deeply
 * function bodies nest. SetParent keeps both ends of a tree link in step, and the arena that owns
 * the nodes unbinds the called functions before the nodes go.
 */
#include "aux_modules/formula_evaluator/Nodes.h"

#include "aux_modules/formula_evaluator/FormulaExceptions.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace Orvane::Modules::FormulaEvaluator::Nodes {

namespace {

// Calls being computed or printed on this thread, outermost first.
thread_local int callDepth = 0;

// Counts one running function body for as long as it lives. If the constructor throws, the counter
// is untouched and the destructor never runs, so the count stays balanced. With the limit at 32,
// the 33rd nested body is refused.
class CallDepth {
public:
    explicit CallDepth(const IFunction& function) {
        if (callDepth >= FunctionNode::kMaxCallDepth) {
            throw FunctionException("Function calls nested too deeply! " + function.Identifier());
        }
        ++callDepth;
    }
    ~CallDepth() { --callDepth; }
    CallDepth(const CallDepth&) = delete;
    CallDepth& operator=(const CallDepth&) = delete;
};

// Built by appending: GCC 12 warns falsely (-Wrestrict) on literal + string at -O3.
std::string Enclosed(const char* open, const std::string& inner, const char* close) {
    std::string text(open);
    text.append(inner);
    text.append(close);
    return text;
}

std::string Join(const std::vector<Node*>& nodes, const char* separator) {
    std::string text;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += nodes[i]->ToString();
    }
    return text;
}

}  // namespace

// Changes both ends of the link, unlike AddChild and RemoveChild, which edit only the list and
// leave the node's own parent pointer as it was. Setting the same parent again moves the node to
// the end of the children.
void Node::SetParent(Node* value) {
    if (parent != nullptr) {
        parent->RemoveChild(this);
    }
    parent = value;
    if (parent != nullptr) {
        parent->AddChild(this);
    }
}

Node* Node::Root() {
    Node* node = this;
    while (node->parent != nullptr) {
        node = node->parent;
    }
    return node;
}

void Node::AddChild(Node* node) {
    if (std::find(children.begin(), children.end(), node) == children.end()) {
        children.push_back(node);
    }
}

void Node::RemoveChild(Node* node) {
    const auto it = std::find(children.begin(), children.end(), node);
    if (it != children.end()) {
        children.erase(it);
    }
}

std::vector<Node*> Node::LinearizeBFS() {
    std::vector<Node*> order{this};
    // The list is its own queue: it grows while it is walked, so the loop rereads the size and
    // uses an index, which stays valid when the insert reallocates.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::vector<Node*>& next = order[i]->children;
        order.insert(order.end(), next.begin(), next.end());
    }
    return order;
}

std::string OperatorName(Operators op) {
    switch (op) {
        case Operators::Add:
            return "Add";
        case Operators::Subtract:
            return "Subtract";
        case Operators::Multiply:
            return "Multiply";
        case Operators::Divide:
            return "Divide";
    }
    return std::to_string(static_cast<int>(op));
}

OperatorNode::OperatorNode(Operators op) : ValueNode(OperatorName(op), nullptr), op(op) {
    if (RequiredContent()) {
        throw OperatorNodeException("Operator requires a IValue! " + OperatorName(op));
    }
}

OperatorNode::OperatorNode(Operators op, IValue* content)
    : ValueNode(OperatorName(op), content), op(op) {
    if (RequiredContent() && content == nullptr) {
        throw OperatorNodeException("Operator requires a IValue! " + OperatorName(op));
    }
}

double OperatorNode::Value() {
    switch (op) {
        case Operators::Add: {
            double sum = 0.0;
            for (Node* child : ChildList()) {
                sum += child->Value();
            }
            return sum;
        }
        case Operators::Multiply: {
            // An empty sum is 0, but an empty product is refused, so factors.front() below has
            // something to start from.
            const std::vector<Node*>& factors = ChildList();
            if (factors.empty()) {
                throw OperatorNodeException("Operator has nothing to multiply! Multiply");
            }
            double product = factors.front()->Value();
            for (std::size_t i = 1; i < factors.size(); ++i) {
                product *= factors[i]->Value();
            }
            return product;
        }
        case Operators::Subtract:
            // The operand is read through Content, not the child list. For 5-3 the tree is a sum
            // of 5 and this node over 3, so this gives -3 and the sum gives 2.
            return -ValueNode::Value();
        case Operators::Divide:
            return 1.0 / ValueNode::Value();
    }
    throw OperatorNodeException("Invalid operator! " + std::to_string(static_cast<int>(op)));
}

std::string OperatorNode::ToString() {
    switch (op) {
        case Operators::Add:
            return Enclosed("(", Join(ChildList(), "+"), ")");
        case Operators::Multiply:
            return Enclosed("(", Join(ChildList(), "*"), ")");
        case Operators::Subtract:
            return Enclosed("(-", ValueNode::ToString(), ")");
        case Operators::Divide:
            return Enclosed("(1 / ", ValueNode::ToString(), ")");
    }
    throw OperatorNodeException("Invalid operator! " + std::to_string(static_cast<int>(op)));
}

FunctionNode::FunctionNode(IFunction& function)
    : ValueNode(function.Identifier(), &function), function(&function) {}

// Unwraps a parameter list: f(a,b) gives the two nodes under the list, f(a) gives its only child
// itself.
std::vector<Node*> FunctionNode::ParameterValues() const {
    const std::vector<Node*>& children = ChildList();
    if (children.size() != 1) {
        // With no child there are no arguments; more than one cannot be made by the parser.
        return children;
    }
    if (auto* list = dynamic_cast<ParameterListNode*>(children.front())) {
        return list->Values();
    }
    return children;
}

void FunctionNode::CheckCount(std::size_t given) const {
    const std::size_t expected = function->Parameters().size();
    if (given != expected) {
        throw FunctionNodeException("Parameter count for " + function->Identifier() +
                                    " is not correct! " + std::to_string(given) + " / " +
                                    std::to_string(expected));
    }
}

// Hands over the argument nodes themselves, where Value hands over computed numbers. That is why
// the arena has to clear the function before the nodes are freed.
void FunctionNode::ApplyParameters() {
    const std::vector<Node*> arguments = ParameterValues();
    CheckCount(arguments.size());
    std::vector<IValue*> values(arguments.begin(), arguments.end());
    function->ApplyParameters(values);
}

double FunctionNode::Value() {
    const std::vector<Node*> arguments = ParameterValues();
    CheckCount(arguments.size());
    // Every argument is computed completely before this call binds its own parameters, so an
    // argument that calls the same function does not disturb it.
    constexpr std::size_t kInline = 8;
    // Up to eight argument values fit here without a heap allocation; longer calls use the vector,
    // which is resized before the span is taken so that the span stays valid.
    std::array<double, kInline> inlineValues{};
    std::vector<double> manyValues;
    std::span<double> values;
    if (arguments.size() <= kInline) {
        values = std::span<double>(inlineValues.data(), arguments.size());
    } else {
        manyValues.resize(arguments.size());
        values = manyValues;
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        values[i] = arguments[i]->Value();
    }
    function->ApplyValues(values);
    // Counted only after the arguments: in f(f(x)) the inner call has finished and left the
    // counter before the outer body starts.
    const CallDepth depth(*function);
    return function->Value();
}

std::string FunctionNode::ToString() {
    ApplyParameters();
    // Only a call at the top of a tree is expanded into its function's own text; a nested one
    // prints as its name and arguments, such as f(a, b).
    if (IsRoot()) {
        const CallDepth depth(*function);
        return function->ToString();
    }
    std::string text = function->Identifier();
    text.append(Enclosed("(", Join(ChildList(), ", "), ")"));
    return text;
}

double ParameterListNode::Value() {
    throw ParameterListNodeException("Parameter nodes can't be evaluated!");
}

std::string ParameterListNode::ToString() {
    return Join(ChildList(), ", ");
}

NodeArena::~NodeArena() {
    // This body runs before the members are destroyed, so the nodes still exist while the
    // functions let go of them. A function is listed once per call node and may be cleared
    // repeatedly; it must still be alive here unless KeepBindings emptied the list.
    for (IFunction* function : called) {
        function->ClearParameters();
    }
}

}  // namespace Orvane::Modules::FormulaEvaluator::Nodes
