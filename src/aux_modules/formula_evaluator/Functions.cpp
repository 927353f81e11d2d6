/*
 * Implements the built-in routines as stateless functions over a span of arguments. They read
 * their arguments through Arg and mostly hand them to the standard maths library. Extra code
 * appears where a plain comparison or division would give a different answer for NaN, for special
 * logarithm bases or for ties in rounding. Both rounding routines share RoundHalfEven.
 */
#include "aux_modules/formula_evaluator/Functions.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Orvane::Modules::FormulaEvaluator {

namespace {

// Reads past the end as 0 instead of touching memory outside the span.
double Arg(std::span<const double> a, std::size_t i) {
    return i < a.size() ? a[i] : 0.0;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Ties to the even neighbour, whatever rounding mode the process is in.
double RoundHalfEven(double x) {
    // 2.5 has floor 2 and difference 0.5, and 2 is even, so the result is 2; 3.5 has floor 3,
    // which is odd, so it becomes 4. Negative ties work too: -2.5 has floor -3 and gives -2.
    const double down = std::floor(x);
    const double diff = x - down;
    if (diff < 0.5) {
        return down;
    }
    if (diff > 0.5) {
        return down + 1.0;
    }
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

}  // namespace

double Functions::Abs(std::span<const double> a) {
    return std::fabs(Arg(a, 0));
}

double Functions::Min(std::span<const double> a) {
    const double x = Arg(a, 0);
    const double y = Arg(a, 1);
    // A comparison with NaN is false, so without this test Min(NaN, 3) would return 3.
    if (std::isnan(x) || std::isnan(y)) {
        return kNaN;
    }
    return x < y ? x : y;
}

double Functions::Max(std::span<const double> a) {
    const double x = Arg(a, 0);
    const double y = Arg(a, 1);
    if (std::isnan(x) || std::isnan(y)) {
        return kNaN;
    }
    return x > y ? x : y;
}

double Functions::Log(std::span<const double> a) {
    const double value = Arg(a, 0);
    const double base = Arg(a, 1);
    if (std::isnan(value)) {
        return value;
    }
    if (std::isnan(base)) {
        return base;
    }
    // ln 1 is 0, so the division below would give an infinity or NaN depending on the value; base
    // 1 is made NaN throughout.
    if (base == 1.0) {
        return kNaN;
    }
    // The logarithm of these bases is infinite, and dividing by it would turn an ordinary value
    // into a plausible 0. A value of 1 is let through and gives zero.
    if (value != 1.0 && (base == 0.0 || base == std::numeric_limits<double>::infinity())) {
        return kNaN;
    }
    return std::log(value) / std::log(base);
}

double Functions::Ln(std::span<const double> a) {
    return std::log(Arg(a, 0));
}
double Functions::Pow(std::span<const double> a) {
    return std::pow(Arg(a, 0), Arg(a, 1));
}
double Functions::Exp(std::span<const double> a) {
    return std::exp(Arg(a, 0));
}
double Functions::Sqrt(std::span<const double> a) {
    return std::sqrt(Arg(a, 0));
}
double Functions::Ceil(std::span<const double> a) {
    return std::ceil(Arg(a, 0));
}
double Functions::Floor(std::span<const double> a) {
    return std::floor(Arg(a, 0));
}

double Functions::Round(std::span<const double> a) {
    const double x = Arg(a, 0);
    if (!std::isfinite(x)) {
        return x;
    }
    return RoundHalfEven(x);
}

double Functions::RoundDecimal(std::span<const double> a) {
    const double x = Arg(a, 0);
    const double digitsValue = std::trunc(Arg(a, 1));
    // Written as a negated range so that NaN fails it as well. The fraction is already cut off, so
    // 2.9 counts as 2 digits.
    if (!(digitsValue >= 0.0 && digitsValue <= 15.0)) {
        throw std::out_of_range("Rounding digits must lie between 0 and 15! " +
                                std::to_string(Arg(a, 1)));
    }
    static constexpr std::array<double, 16> kPowers{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Past 1e16 a double has no decimal places left to round.
    if (!std::isfinite(x) || std::fabs(x) >= 1e16) {
        return x;
    }
    // For x = 0.125 and 2 digits, 12.5 is a tie, goes to the even 12 and returns 0.12. With x
    // below 1e16 and the power at most 1e15, the product cannot overflow.
    const double power = kPowers[static_cast<std::size_t>(digitsValue)];
    return RoundHalfEven(x * power) / power;
}

double Functions::Sin(std::span<const double> a) {
    return std::sin(Arg(a, 0));
}
double Functions::Cos(std::span<const double> a) {
    return std::cos(Arg(a, 0));
}
double Functions::Tan(std::span<const double> a) {
    return std::tan(Arg(a, 0));
}
double Functions::ArcSin(std::span<const double> a) {
    return std::asin(Arg(a, 0));
}
double Functions::ArcCos(std::span<const double> a) {
    return std::acos(Arg(a, 0));
}
double Functions::ArcTan(std::span<const double> a) {
    return std::atan(Arg(a, 0));
}

}  // namespace Orvane::Modules::FormulaEvaluator
