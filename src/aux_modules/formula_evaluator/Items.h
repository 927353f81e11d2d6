#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Orvane::Modules::FormulaEvaluator {

namespace Nodes {
class Node;
class NodeArena;
}  // namespace Nodes

/// Anything a formula can compute. Computing may bind the parameters of the functions it calls,
/// so it is not const.
class IValue {
public:
    virtual ~IValue() = default;
    [[nodiscard]] virtual double Value() = 0;
    /// The text form that `FormulaEvaluatorModule::GetParsedExpression` shows.
    [[nodiscard]] virtual std::string ToString() = 0;
};

namespace Items {
class Parameter;
}

/// A callable item: compiled routines and functions defined by a formula body.
class IFunction : public IValue {
public:
    [[nodiscard]] virtual const std::string& Identifier() const = 0;
    [[nodiscard]] virtual std::span<Items::Parameter> Parameters() = 0;
    /// Binds parameter i to values[i]; FunctionException when the counts differ.
    virtual void ApplyParameters(std::span<IValue* const> values) = 0;
    /// Binds parameter i to the number values[i]; FunctionException when the counts differ.
    virtual void ApplyValues(std::span<const double> values) = 0;
    /// Forgets every binding (the bound values may be about to go).
    virtual void ClearParameters() = 0;
};

/// Numbers as the formulas print them: the shortest text that reads back as the same double.
[[nodiscard]] std::string FormatNumber(double value);

namespace Items {

class Number final : public IValue {
public:
    explicit Number(double value = 0) : value(value) {}
    [[nodiscard]] double Value() override { return value; }
    [[nodiscard]] std::string ToString() override { return FormatNumber(value); }
    void SetValue(double v) { value = v; }

private:
    double value;
};

class Constant final : public IValue {
public:
    Constant(std::string identifier, double value)
        : value(value), identifier(std::move(identifier)) {}
    [[nodiscard]] double Value() override { return value; }
    [[nodiscard]] const std::string& Identifier() const { return identifier; }
    [[nodiscard]] std::string ToString() override;

private:
    double value;
    std::string identifier;
};

/// A named parameter of a function; its value is whatever the current call bound to it (0 when
/// nothing is bound).
class Parameter final : public IValue {
public:
    explicit Parameter(std::string name) : Name(std::move(name)) {}
    Parameter(const Parameter&) = delete;
    Parameter& operator=(const Parameter&) = delete;
    Parameter(Parameter&&) noexcept = default;
    Parameter& operator=(Parameter&&) noexcept = default;

    [[nodiscard]] double Value() override { return Content != nullptr ? Content->Value() : 0.0; }
    [[nodiscard]] std::string ToString() override {
        return Content != nullptr ? Content->ToString() : Name;
    }
    /// Binds a number the parameter holds itself.
    void Bind(double value) {
        bound.SetValue(value);
        Content = &bound;
    }

    IValue* Content = nullptr;
    std::string Name;
    int Index = 0;

private:
    Number bound;
};

class Function : public IFunction {
public:
    Function(std::string identifier, const std::vector<std::string>& parameterNames);
    Function(const Function&) = delete;
    Function& operator=(const Function&) = delete;

    [[nodiscard]] const std::string& Identifier() const override { return identifier; }
    [[nodiscard]] std::span<Parameter> Parameters() override { return parameters; }
    void ApplyParameters(std::span<IValue* const> values) override;
    void ApplyValues(std::span<const double> values) override;
    void ClearParameters() override;
    [[nodiscard]] double Value() override { return 0.0; }

private:
    std::string identifier;
    // Made once at construction: parameter nodes keep pointers to them.
    std::vector<Parameter> parameters;
};

using FunctionDelegate = std::function<double(std::span<const double>)>;

/// A function computed by a native routine over its parameters' values, in parameter order.
class CompiledFunction final : public Function {
public:
    CompiledFunction(std::string identifier, const std::vector<std::string>& parameterNames,
                     FunctionDelegate function);
    [[nodiscard]] double Value() override;
    [[nodiscard]] std::string ToString() override;

private:
    FunctionDelegate function;
    std::vector<double> arguments;  // reused by every call
};

/// A function defined by a formula body over its named parameters.
class ParsedFunction final : public Function {
public:
    ParsedFunction(std::string identifier, const std::vector<std::string>& parameterNames,
                   std::string rawBody);
    ~ParsedFunction() override;

    [[nodiscard]] const std::string& RawBody() const { return rawBody; }
    /// The root of the parsed body; none until the body has been parsed (or when it is blank).
    [[nodiscard]] Nodes::Node* ParsedBody() const { return parsedBody; }
    /// Takes the nodes of the parsed body.
    void SetParsedBody(std::unique_ptr<Nodes::NodeArena> nodes, Nodes::Node* root);

    /// The body's value; 0 for a function whose body never parsed.
    [[nodiscard]] double Value() override;
    [[nodiscard]] std::string ToString() override;

private:
    std::string rawBody;
    std::unique_ptr<Nodes::NodeArena> bodyNodes;
    Nodes::Node* parsedBody = nullptr;
};

}  // namespace Items
}  // namespace Orvane::Modules::FormulaEvaluator
