#pragma once

#include "aux_modules/formula_evaluator/Items.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvane::Modules::FormulaEvaluator::Nodes {

/// A node of a parse tree. The nodes of one tree (and the numbers they read) belong to the
/// tree's `NodeArena`; parent and children are plain references within it.
class Node : public IValue {
public:
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    [[nodiscard]] Node* Parent() const { return parent; }
    /// Leaves the old parent's children and joins the end of the new parent's; none detaches.
    void SetParent(Node* value);
    [[nodiscard]] std::vector<Node*> Children() const { return children; }
    [[nodiscard]] const std::vector<Node*>& ChildList() const { return children; }
    [[nodiscard]] std::size_t ChildCount() const { return children.size(); }
    [[nodiscard]] bool IsRoot() const { return parent == nullptr; }
    [[nodiscard]] bool IsLeaf() const { return children.empty(); }
    [[nodiscard]] Node* Root();

    void AddChild(Node* node);
    void RemoveChild(Node* node);
    /// This node and every descendant, level by level, each node's children in their order.
    [[nodiscard]] std::vector<Node*> LinearizeBFS();

    [[nodiscard]] double Value() override { return 0.0; }
    [[nodiscard]] std::string ToString() override { return {}; }

private:
    Node* parent = nullptr;
    std::vector<Node*> children;
};

/// A node standing for a value: a number, a constant, another node.
class ValueNode : public Node {
public:
    ValueNode(std::string identifier, IValue* content)
        : Content(content), Identifier(std::move(identifier)) {}

    [[nodiscard]] double Value() override { return Content != nullptr ? Content->Value() : 0.0; }
    [[nodiscard]] std::string ToString() override {
        return Content != nullptr ? Content->ToString() : std::string();
    }

    IValue* Content;
    /// Names the node (the text it was read from); plays no part in computing.
    std::string Identifier;
};

enum class Operators { Add = 0, Subtract = 1, Multiply = 2, Divide = 3 };

[[nodiscard]] std::string OperatorName(Operators op);

/// Add and Multiply take their operands as children; Subtract and Divide take their one operand
/// as content (and as their single child) and give its negation or reciprocal.
class OperatorNode final : public ValueNode {
public:
    explicit OperatorNode(Operators op);
    OperatorNode(Operators op, IValue* content);

    [[nodiscard]] Operators Operator() const { return op; }
    [[nodiscard]] bool RequiredContent() const {
        return op == Operators::Subtract || op == Operators::Divide;
    }
    [[nodiscard]] double Value() override;
    [[nodiscard]] std::string ToString() override;

private:
    Operators op;
};

/// A call of a function; its arguments are its child (a parameter list for several).
class FunctionNode final : public ValueNode {
public:
    explicit FunctionNode(IFunction& function);

    [[nodiscard]] IFunction& Function() const { return *function; }
    /// The call's arguments.
    [[nodiscard]] std::vector<Node*> ParameterValues() const;
    /// Checks the argument count and binds the arguments to the function's parameters.
    void ApplyParameters();
    [[nodiscard]] double Value() override;
    [[nodiscard]] std::string ToString() override;

    /// How deeply function bodies may nest while computing or printing. A body only calls
    /// functions defined before it, but a long chain of them (read from a file) would otherwise
    /// take the stack with it.
    static constexpr int kMaxCallDepth = 32;

private:
    void CheckCount(std::size_t given) const;

    IFunction* function;
};

class ParameterNode final : public ValueNode {
public:
    explicit ParameterNode(Items::Parameter& parameter)
        : ValueNode(parameter.Name, &parameter), parameter(&parameter) {}
    [[nodiscard]] Items::Parameter& Parameter() const { return *parameter; }

private:
    Items::Parameter* parameter;
};

/// The arguments of a call with several arguments.
class ParameterListNode final : public Node {
public:
    [[nodiscard]] std::vector<Node*> Values() const { return Children(); }
    /// ParameterListNodeException: a list has no single value.
    [[nodiscard]] double Value() override;
    [[nodiscard]] std::string ToString() override;
};

/// Owns the nodes of one tree and the numbers they read. When it goes, the functions its calls
/// bound are unbound, so no parameter is left pointing into freed nodes.
class NodeArena {
public:
    NodeArena() = default;
    ~NodeArena();
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    template <class T, class... Args>
    T& Make(Args&&... args) {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *made;
        values.push_back(std::move(made));
        if constexpr (std::is_same_v<T, FunctionNode>) {
            called.push_back(&result.Function());
        }
        return result;
    }
    /// Stops unbinding at destruction (the arena of a function body that outlives nothing it
    /// calls: everything goes together).
    void KeepBindings() { called.clear(); }
    [[nodiscard]] std::size_t Size() const { return values.size(); }

private:
    std::vector<std::unique_ptr<IValue>> values;
    std::vector<IFunction*> called;
};

}  // namespace Orvane::Modules::FormulaEvaluator::Nodes
