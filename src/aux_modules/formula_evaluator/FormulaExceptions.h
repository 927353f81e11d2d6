#pragma once

#include <stdexcept>
#include <string>

namespace Orvane::Modules::FormulaEvaluator {

/// What every failure of the formula evaluator derives from; each carries only its message.
class FormulaException : public std::runtime_error {
public:
    explicit FormulaException(const std::string& message) : std::runtime_error(message) {}
};

/// The text of a formula cannot be turned into a tree.
class TreeParseException : public FormulaException {
public:
    using FormulaException::FormulaException;
};

/// A call names more or fewer arguments than its function takes.
class FunctionNodeException : public FormulaException {
public:
    using FormulaException::FormulaException;
};

/// A function is given the wrong number of values to bind, or calls itself without end.
class FunctionException : public FormulaException {
public:
    using FormulaException::FormulaException;
};

class OperatorNodeException : public FormulaException {
public:
    using FormulaException::FormulaException;
};

class ParameterListNodeException : public FormulaException {
public:
    using FormulaException::FormulaException;
};

/// A name added twice to one container, or fetched from a container that lacks it.
class ValueContainerException : public FormulaException {
public:
    using FormulaException::FormulaException;
};

/// The result cache was asked for a formula it does not hold.
class FormulaEvaluatorException : public FormulaException {
public:
    FormulaEvaluatorException() : FormulaException("") {}
    using FormulaException::FormulaException;
};

class CompiledFunctionException : public FormulaException {
public:
    using FormulaException::FormulaException;
};

class ParameterException : public FormulaException {
public:
    using FormulaException::FormulaException;
};

class ValueNodeException : public FormulaException {
public:
    using FormulaException::FormulaException;
};

}  // namespace Orvane::Modules::FormulaEvaluator
