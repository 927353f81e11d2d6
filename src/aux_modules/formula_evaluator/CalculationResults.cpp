#include "aux_modules/formula_evaluator/CalculationResults.h"

#include "aux_modules/formula_evaluator/FormulaExceptions.h"

namespace Orvane::Modules::FormulaEvaluator {

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

void CalculationResults::Normalise(std::string_view formula, std::string& out) {
    out.clear();
    for (const char c : formula) {
        if (c != ' ') {
            out.push_back(c);
        }
    }
    std::size_t end = out.size();
    while (end > 0 && IsWhiteSpace(out[end - 1])) {
        --end;
    }
    std::size_t begin = 0;
    while (begin < end && IsWhiteSpace(out[begin])) {
        ++begin;
    }
    out.erase(end);
    out.erase(0, begin);
}

void CalculationResults::Add(std::string_view formula, double value) {
    Normalise(formula, scratch);
    if (results.find(std::string_view(scratch)) == results.end()) {
        results.emplace(scratch, value);
    }
}

bool CalculationResults::Contains(std::string_view formula) const {
    Normalise(formula, scratch);
    return results.find(std::string_view(scratch)) != results.end();
}

double CalculationResults::Get(std::string_view formula) const {
    double value = 0.0;
    if (!TryGet(formula, value)) {
        throw FormulaEvaluatorException();
    }
    return value;
}

bool CalculationResults::TryGet(std::string_view formula, double& value) const {
    Normalise(formula, scratch);
    const auto it = results.find(std::string_view(scratch));
    if (it == results.end()) {
        return false;
    }
    value = it->second;
    return true;
}

std::size_t CalculationResults::CalculateSize() const {
    std::size_t size = 0;
    for (const auto& [formula, value] : results) {
        size += formula.size() * 2 + 10;
    }
    return size;
}

}  // namespace Orvane::Modules::FormulaEvaluator
