/*
 * Lets other code evaluate formulas and add the names they use, one by one or from lines of text,
 * without depending on the class that does the work.
 */
#pragma once

#include "foundation/modules/Core/IModule.h"

#include <string>
#include <vector>

namespace Orvane::Modules::FormulaEvaluator {

/// Computes formula texts such as "max(2,PI)*3-1" from numbers, named constants and functions.
class IFormulaEvaluatorModule : public virtual Core::IModule {
public:
    /// The default constants and functions are in.
    [[nodiscard]] virtual bool InitializedDefault() const = 0;
    [[nodiscard]] virtual double Evaluate(const std::string& expression) = 0;
    virtual void InitializeDefaultFunctionsAndConstants() = 0;
    virtual void AddFunction(const std::string& name, const std::string& functionBody,
                             const std::vector<std::string>& parameterNames) = 0;
    // Takes lines already read, so opening the file is left to the caller. The first separator
    // divides a line into cells, the second divides the cell of parameter names.
    virtual void AddFunctionsFromFile(const std::vector<std::string>& lines, char cellSeparator,
                                      char parameterSeparator) = 0;
    virtual void AddConstant(const std::string& name, double value) = 0;
    virtual void AddConstantsFromFile(const std::vector<std::string>& lines,
                                      char cellSeperator) = 0;
    [[nodiscard]] virtual bool ContainsFunction(const std::string& name) const = 0;
    [[nodiscard]] virtual bool ContainsConstant(const std::string& name) const = 0;
};

}  // namespace Orvane::Modules::FormulaEvaluator
