/*
 * Gives the items of a formula their values and their text form. A caller binds a function's
 * parameters, then asks for Value: a compiled function collects the parameter values and passes
 * them to its routine, while a parsed function asks the root of its body. The bindings are state
 * kept in the function object, so they last until they are replaced or cleared.
 */
#include "aux_modules/formula_evaluator/Items.h"

#include "aux_modules/formula_evaluator/FormulaExceptions.h"
#include "aux_modules/formula_evaluator/Nodes.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace Orvane::Modules::FormulaEvaluator {

std::string FormatNumber(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    std::array<char, 40> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc()) {
        return "NaN";
    }
    std::string text(buffer.data(), end);
    // Exponents as "1E+21" and "1E-05".
    const std::size_t e = text.find('e');
    // "1e-05" becomes "1E-05": the sign is stepped over and two digits already follow. A missing
    // sign would be added as '+', and a single digit padded with a zero.
    if (e != std::string::npos) {
        text[e] = 'E';
        std::size_t digits = e + 1;
        if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) {
            ++digits;
        } else {
            text.insert(digits, 1, '+');
            ++digits;
        }
        if (text.size() - digits < 2) {
            text.insert(digits, 1, '0');
        }
    }
    return text;
}

namespace Items {

std::string Constant::ToString() {
    return identifier + "[" + FormatNumber(value) + "]";
}

Function::Function(std::string identifier, const std::vector<std::string>& parameterNames)
    : identifier(std::move(identifier)) {
    parameters.reserve(parameterNames.size());
    for (const std::string& name : parameterNames) {
        parameters.emplace_back(name);
    }
}

// Stores the pointers without owning them, so the values must stay alive until the parameters are
// bound again or cleared. The count is checked before anything is bound, so a mismatch leaves the
// earlier bindings untouched.
void Function::ApplyParameters(std::span<IValue* const> values) {
    if (values.size() != parameters.size()) {
        throw FunctionException("Invalid count of values! " + std::to_string(values.size()) +
                                " / " + std::to_string(parameters.size()));
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        parameters[i].Content = values[i];
    }
}

// Unlike ApplyParameters, copies each number into its parameter, so the span need not outlive the
// call.
void Function::ApplyValues(std::span<const double> values) {
    if (values.size() != parameters.size()) {
        throw FunctionException("Invalid count of values! " + std::to_string(values.size()) +
                                " / " + std::to_string(parameters.size()));
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        parameters[i].Bind(values[i]);
    }
}

// Afterwards each parameter computes 0 and prints its own name again.
void Function::ClearParameters() {
    for (Parameter& parameter : parameters) {
        parameter.Content = nullptr;
    }
}

CompiledFunction::CompiledFunction(std::string identifier,
                                   const std::vector<std::string>& parameterNames,
                                   FunctionDelegate function)
    : Function(std::move(identifier), parameterNames), function(std::move(function)) {
    arguments.resize(parameterNames.size());
}

double CompiledFunction::Value() {
    const std::span<Parameter> parameters = Parameters();
    // A routine may call back into formulas, so the arguments are copied out first.
    std::array<double, 8> inlineArguments{};
    std::span<double> values;
    // Up to eight arguments use the array on the stack; from nine on, the member vector is used,
    // which the constructor has already sized.
    if (parameters.size() <= inlineArguments.size()) {
        values = std::span<double>(inlineArguments.data(), parameters.size());
    } else {
        values = arguments;
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // Asking a parameter for its value computes whatever is bound to it, which may be a whole
        // subtree.
        values[i] = parameters[i].Value();
    }
    return function(values);
}

// Prints what is bound at the moment: "max(x, y)" with no bindings, "max(2, 3)" once 2 and 3 are
// bound.
std::string CompiledFunction::ToString() {
    std::string text = Identifier() + "(";
    const std::span<Parameter> parameters = Parameters();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += parameters[i].ToString();
    }
    return text + ")";
}

ParsedFunction::ParsedFunction(std::string identifier,
                               const std::vector<std::string>& parameterNames, std::string rawBody)
    : Function(std::move(identifier), parameterNames), rawBody(std::move(rawBody)) {}

// Defined here because the header only declares NodeArena, and destroying the unique_ptr needs the
// complete type.
ParsedFunction::~ParsedFunction() = default;

// The root must belong to the given nodes, or be null for a blank body: it is kept as a plain
// pointer that is valid only while bodyNodes holds them. Setting a new body destroys the previous
// nodes.
void ParsedFunction::SetParsedBody(std::unique_ptr<Nodes::NodeArena> nodes, Nodes::Node* root) {
    bodyNodes = std::move(nodes);
    parsedBody = root;
}

double ParsedFunction::Value() {
    return parsedBody != nullptr ? parsedBody->Value() : 0.0;
}

std::string ParsedFunction::ToString() {
    return parsedBody != nullptr ? parsedBody->ToString() : std::string();
}

}  // namespace Items
}  // namespace Orvane::Modules::FormulaEvaluator
