#pragma once

#include "aux_modules/formula_evaluator/CalculationResults.h"
#include "aux_modules/formula_evaluator/IFormulaEvaluatorModule.h"
#include "aux_modules/formula_evaluator/Items.h"
#include "aux_modules/formula_evaluator/TreeParser.h"
#include "aux_modules/formula_evaluator/ValueContainer.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvane::Modules::FormulaEvaluator {

/// Computes formulas over numbers, constants, compiled routines and functions defined at run
/// time, and remembers every value it has computed. Code that wants it registers it with
/// `ModuleManager::RegisterModule<IFormulaEvaluatorModule>` and fetches it from there. Main
/// thread only.
class FormulaEvaluatorModule final : public IFormulaEvaluatorModule {
public:
    FormulaEvaluatorModule() = default;
    ~FormulaEvaluatorModule() override;
    FormulaEvaluatorModule(const FormulaEvaluatorModule&) = delete;
    FormulaEvaluatorModule& operator=(const FormulaEvaluatorModule&) = delete;

    void OnRegister() override {}
    void OnGameInitialized() override {}
    /// Empties the constants and functions and drops the parser; the remembered values stay.
    void Dispose() override;

    [[nodiscard]] bool InitializedDefault() const override { return initializedDefault; }
    /// The formula's value, from the remembered values when the formula (without its spaces)
    /// was computed before. Throws the formula exceptions; a failed formula is not remembered.
    [[nodiscard]] double Evaluate(const std::string& formula) override;
    /// E, PI and the 18 built-in functions, once.
    void InitializeDefaultFunctionsAndConstants() override;
    void InitializeConstants();
    void InitializeCompiledFunctions();
    /// Registers a function and parses its body at once; a body that fails to parse (or calls
    /// the function itself, which could never end) leaves the function registered without one:
    /// it computes 0.
    void AddFunction(const std::string& name, const std::string& functionBody,
                     const std::vector<std::string>& parameterNames) override;
    /// One function per line of exactly three cells (name, body, parameter names) whose name and
    /// body are not empty; other lines are skipped.
    void AddFunctionsFromFile(const std::vector<std::string>& lines, char cellSeparator,
                              char parameterSeparator) override;
    void AddConstant(const std::string& name, double value) override;
    /// One constant per line of exactly two non-empty cells; the value is read as a number
    /// (thousands separators allowed), std::invalid_argument when it is none.
    void AddConstantsFromFile(const std::vector<std::string>& lines, char cellSeperator) override;
    [[nodiscard]] bool ContainsFunction(const std::string& name) const override;
    [[nodiscard]] bool ContainsConstant(const std::string& name) const override;

    /// The formula's tree as text, without computing it or remembering anything.
    [[nodiscard]] std::string GetParsedExpression(const std::string& formula);

    [[nodiscard]] const CalculationResults& Results() const { return results; }

private:
    TreeParser& Parser();

    bool initializedDefault = false;
    std::unique_ptr<TreeParser> parser;
    ValueContainer<Items::CompiledFunction> compiled;
    ValueContainer<Items::ParsedFunction> parsed;
    ValueContainer<Items::Constant> constants;
    CalculationResults results;
};

}  // namespace Orvane::Modules::FormulaEvaluator
