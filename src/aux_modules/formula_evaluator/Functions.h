#pragma once

#include <span>

namespace Orvane::Modules::FormulaEvaluator {

/// The built-in routines of the compiled functions. Each takes its argument array; a missing
/// element reads as 0. Angles are in radians.
class Functions {
public:
    Functions() = delete;

    static double Abs(std::span<const double> a);
    /// The smaller of x and y; not a number when either is not a number.
    static double Min(std::span<const double> a);
    static double Max(std::span<const double> a);
    /// ln a / ln base, with the special cases of a logarithm to a base.
    static double Log(std::span<const double> a);
    static double Ln(std::span<const double> a);
    static double Pow(std::span<const double> a);
    static double Exp(std::span<const double> a);
    static double Sqrt(std::span<const double> a);
    static double Ceil(std::span<const double> a);
    static double Floor(std::span<const double> a);
    /// The nearest whole number, a tie going to the even one.
    static double Round(std::span<const double> a);
    /// x rounded to the second argument's decimal places (0 to 15, else std::out_of_range), a
    /// tie going to the even last digit.
    static double RoundDecimal(std::span<const double> a);
    static double Sin(std::span<const double> a);
    static double Cos(std::span<const double> a);
    static double Tan(std::span<const double> a);
    static double ArcSin(std::span<const double> a);
    static double ArcCos(std::span<const double> a);
    static double ArcTan(std::span<const double> a);
};

}  // namespace Orvane::Modules::FormulaEvaluator
