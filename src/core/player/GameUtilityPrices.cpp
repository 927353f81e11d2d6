/*
 * Prices skipped timers and hired doctors, and holds a few checks on names, network, JSON texts
 * and meshes. Both prices come from a floating-point curve that is rounded half to even at the
 * very end. The timer price also depends on the tutorial state and on an exponent from the game's
 * constants, while the doctor price depends on the count alone.
 */
#include "core/player/GameUtility.h"
#include "core/price/Price.h"
#include "core/prototypes/Constants.h"
#include "engine/io/Application.h"
#include "engine/json/Json.h"
#include "engine/json/JsonException.h"
#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "foundation/NumberExtension.h"
#include "foundation/StringExtension.h"
#include "tutorial/Controller.h"

#include <cmath>
#include <exception>

namespace {

// asinh(0.8), from the single-precision value of 0.8 as the curve was tuned with.
const double asinhyp = GameUtility::ArcSinHyp(0.8f);

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

double GameUtility::RoundHalfToEven(double value) {
    return NumberExtension::RoundHalfToEven(value);
}

Price GameUtility::GetPriceForRemainingTime(float seconds, SkipTimeModifier modifier) {
    // Decided first, so during a tutorial neither the time nor the constant is looked at.
    if (Tutorial::Controller::Instance().IsActive()) {
        return Price(Currencies::HardCurrency, 0.0f);
    }
    // Each started minute counts in full: 60 seconds are 1 minute, 61 seconds are 2.
    float minutes = std::ceil(seconds / 60.0f);
    // Written as a negated comparison so that a NaN also becomes 0. A negative base with a
    // fractional exponent would make pow return NaN.
    if (!(minutes > 0.0f)) {
        minutes = 0.0f;  // a timer past its end costs as one with no time left
    }
    // The constant is found by the name of the enum value, so renaming a value needs the same
    // change in the constants.
    const float exponent =
        QueloHospitalMobile::Prototype::Constants::Instance().Get(EnumName(modifier));
    const float price = timeBase * std::pow(minutes * timeMultiplier, exponent);
    return Price(Currencies::HardCurrency, static_cast<float>(RoundHalfToEven(price)));
}

Currencies GameUtility::FindCurrency(std::string_view name, bool ignoreCase) {
    return StringExtension::ToEnum<Currencies>(name, !ignoreCase);
}

bool GameUtility::CheckForInternetConnection() {
    return Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable;
}

bool GameUtility::IsValidJson(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsSpace(text[first])) {
        ++first;
    }
    while (last > first && IsSpace(text[last - 1])) {
        --last;
    }
    const std::string_view trimmed = text.substr(first, last - first);
    // Also keeps front() and back() below from being called on an empty view.
    if (trimmed.size() < 2) {
        return false;
    }
    const bool object = trimmed.front() == '{' && trimmed.back() == '}';
    const bool array = trimmed.front() == '[' && trimmed.back() == ']';
    // Plain values such as 12 or "a" are refused here, before the parser, so they leave no log
    // entry.
    if (!object && !array) {
        return false;
    }
    // The parsed value is dropped; what counts is whether parsing throws. Exceptions of the
    // standard kind end here as false.
    try {
        (void)Engine::Json::Parse(trimmed, "text");
        return true;
    } catch (const Engine::JsonException& e) {
        Engine::Log::Error(e.what());
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("GameUtility.IsValidJson: ") + e.what());
    }
    return false;
}

std::shared_ptr<Engine::Mesh> GameUtility::FindWidest(
    std::span<const std::shared_ptr<Engine::Mesh>> meshes) {
    std::shared_ptr<Engine::Mesh> widest;
    for (const auto& mesh : meshes) {
        // The strict comparison keeps the earlier mesh on a tie, and the null test comes first
        // because the bounds are read through the pointer.
        if (mesh && (!widest || mesh->Bounds().Size().x > widest->Bounds().Size().x)) {
            widest = mesh;
        }
    }
    return widest;
}

int GameUtility::GetCurrencyForDoctors(int boughtDoctors) {
    return static_cast<int>(RoundHalfToEven(GetResultForBoughtDoctors(boughtDoctors)));
}

// Three pieces: a line for 0 to 6, a cubic for 8 to 24, and the arcsinh formula for the rest,
// which means 7, 25 and above, and negative counts. For example, 0 gives 30, 6 gives 210, 7 gives
// about 1990 and 8 gives 316.688, which GetCurrencyForDoctors rounds to 317.
double GameUtility::GetResultForBoughtDoctors(int boughtDoctors) {
    const double n = boughtDoctors;
    if (boughtDoctors >= 0 && boughtDoctors <= 6) {
        return 30.0 * n + 30.0;
    }
    if (boughtDoctors >= 8 && boughtDoctors <= 24) {
        return 12.0 * n * n - 0.026000000536441803 * n * n * n - 111.0 * n + 450.0;
    }
    return 30.0 * n + 30.0 +
           570.0 * ((n - 12.0) - 5.0 * (ArcSinHyp(static_cast<float>(n - 8.0)) - asinhyp));
}

double GameUtility::ArcSinHyp(float x) {
    // Widened before squaring: the square of a large float would overflow in single precision but
    // fits in a double.
    const double v = x;
    return std::log(v + std::sqrt(v * v + 1.0));
}
