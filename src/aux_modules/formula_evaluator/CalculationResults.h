#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Orvane::Modules::FormulaEvaluator {

/// The values of formulas already computed, keyed by the formula without its spaces.
class CalculationResults {
public:
    /// Stores the value unless the formula is already there (the first value stays).
    void Add(std::string_view formula, double value);
    [[nodiscard]] bool Contains(std::string_view formula) const;
    /// The value of the formula; FormulaEvaluatorException when it is not there.
    [[nodiscard]] double Get(std::string_view formula) const;
    /// The stored value, or false.
    [[nodiscard]] bool TryGet(std::string_view formula, double& value) const;
    /// Twice each stored formula's length plus 10, summed.
    [[nodiscard]] std::size_t CalculateSize() const;

    /// Every space removed, then white space trimmed from both ends.
    static void Normalise(std::string_view formula, std::string& out);

private:
    /// The formula's key: the formula itself when it has nothing to remove, else its
    /// normalised form in `scratch` (valid until the next call).
    [[nodiscard]] std::string_view Key(std::string_view formula) const;

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_map<std::string, double, Hash, std::equal_to<>> results;
    // The last key made; reused so that a lookup allocates nothing once it has grown.
    mutable std::string scratch;
};

}  // namespace Orvane::Modules::FormulaEvaluator
