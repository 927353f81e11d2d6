// Formula texts from outside the game: any text computes, or fails with a formula error (or a
// rounding-digits range error), never a crash, a hang or a blown stack.
#include "aux_modules/formula_evaluator/FormulaEvaluatorModule.h"
#include "aux_modules/formula_evaluator/FormulaExceptions.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

using namespace Orvane::Modules::FormulaEvaluator;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    FormulaEvaluatorModule module;
    module.InitializeDefaultFunctionsAndConstants();
    try {
        module.AddFunction("twice", "2*x", {"x"});
    } catch (const FormulaException&) {
        __builtin_trap();
    }
    // The text as a formula, printed and computed; then as a function body and a file of lines.
    try {
        static_cast<void>(module.GetParsedExpression(text));
    } catch (const FormulaException&) {
    } catch (const std::out_of_range&) {
    }
    try {
        static_cast<void>(module.Evaluate(text));
    } catch (const FormulaException&) {
    } catch (const std::out_of_range&) {
    }
    try {
        module.AddFunction("fuzzed", text, {"x", "y"});
        static_cast<void>(module.Evaluate("fuzzed(1,2)+fuzzed(fuzzed(3,4),5)"));
    } catch (const FormulaException&) {
    } catch (const std::out_of_range&) {
    }
    try {
        module.AddFunctionsFromFile({text}, ';', ',');
        module.AddConstantsFromFile({text}, ';');
    } catch (const FormulaException&) {
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
