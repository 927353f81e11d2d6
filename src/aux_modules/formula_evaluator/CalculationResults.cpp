/*
 * Remembers the values of formulas so that spellings differing only in spaces share one entry.
 * Adding and looking up both go through Key, which normalises the text only when it has to, so the
 * two sides agree.
 */
#include "aux_modules/formula_evaluator/CalculationResults.h"

#include "aux_modules/formula_evaluator/FormulaExceptions.h"

namespace Orvane::Modules::FormulaEvaluator {

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

void CalculationResults::Normalise(std::string_view formula, std::string& out) {
    // Written into place: the lookup of a remembered formula is this and a hash.
    out.resize(formula.size());
    // Each character is written, but the position advances only past non-spaces, so the next one
    // overwrites a space: " 1 + 2 " becomes "1+2". Other white space is trimmed at the ends only,
    // and an inner tab stays.
    std::size_t kept = 0;
    for (const char c : formula) {
        out[kept] = c;
        kept += c != ' ' ? 1 : 0;
    }
    out.resize(kept);
    std::size_t end = out.size();
    while (end > 0 && IsWhiteSpace(out[end - 1])) {
        --end;
    }
    std::size_t begin = 0;
    while (begin < end && IsWhiteSpace(out[begin])) {
        ++begin;
    }
    out.erase(end);
    if (begin > 0) {
        out.erase(0, begin);
    }
}

std::string_view CalculationResults::Key(std::string_view formula) const {
    const bool plain =
        formula.find(' ') == std::string_view::npos &&
        (formula.empty() || (!IsWhiteSpace(formula.front()) && !IsWhiteSpace(formula.back())));
    if (plain) {
        return formula;
    }
    // The view returned leads into scratch and is good only until the next call that normalises,
    // so use it at once.
    Normalise(formula, scratch);
    return scratch;
}

void CalculationResults::Add(std::string_view formula, double value) {
    const std::string_view key = Key(formula);
    // The first value stays; adding the same formula again changes nothing.
    if (results.find(key) == results.end()) {
        results.emplace(std::string(key), value);
    }
}

bool CalculationResults::Contains(std::string_view formula) const {
    return results.find(Key(formula)) != results.end();
}

double CalculationResults::Get(std::string_view formula) const {
    double value = 0.0;
    if (!TryGet(formula, value)) {
        throw FormulaEvaluatorException();
    }
    return value;
}

bool CalculationResults::TryGet(std::string_view formula, double& value) const {
    const auto it = results.find(Key(formula));
    if (it == results.end()) {
        return false;
    }
    value = it->second;
    return true;
}

std::size_t CalculationResults::CalculateSize() const {
    std::size_t size = 0;
    for (const auto& [formula, value] : results) {
        // Two per character plus ten per entry, so "1+2" counts 16.
        size += formula.size() * 2 + 10;
    }
    return size;
}

}  // namespace Orvane::Modules::FormulaEvaluator
