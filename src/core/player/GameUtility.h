#pragma once

#include "foundation/Currencies.h"
#include "foundation/EnumTraits.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

class Price;
namespace Engine {
class Mesh;
}

/// The game's small utilities: timer prices, random numbers, ids, currency names, the online
/// check, the widest mesh and the price curve of hired doctors.
class GameUtility {
public:
    GameUtility() = delete;

    /// The kind of timer to finish at once; each value's name is also the name of the constant
    /// holding the exponent of its price curve.
    enum class SkipTimeModifier {
        SkipTimePharma = 0,
        SkipTimeBuild = 1,
        SkipTimeDocTrain = 2,
        SkipTimeTreatment = 3,
        SkipTimeObservation = 4,
        SkipTimeRecovery = 5,
        SkipTimeChiefDoctor = 6,
    };

    /// Factors of the timer price curve.
    static constexpr float timeMultiplier = 1.0f;
    static constexpr float timeBase = 1.0f;

    /// The hard-currency cost of finishing a timer with `seconds` left: whole minutes (rounded
    /// up) to the power of the timer kind's exponent, rounded half to even. Free while a tutorial
    /// runs; a timer already past its end costs what one with no time left does.
    [[nodiscard]] static Price GetPriceForRemainingTime(float seconds, SkipTimeModifier modifier);

    /// A number from `min` inclusive to `max` exclusive (`min` when the range is empty), drawn
    /// from the shared generator.
    [[nodiscard]] static int Random(int min, int max);
    /// A new device user id: digits of the monotonic clock, the local clock and a random number,
    /// at most 16 of them.
    [[nodiscard]] static std::int64_t GenerateUserId();
    /// The monotonic high-resolution clock in nanoseconds.
    [[nodiscard]] static std::int64_t nanoTime();
    /// The local clock as 100-nanosecond ticks since 1 January of year 1.
    [[nodiscard]] static std::int64_t LocalTicks();

    /// The currency of that name; std::invalid_argument for an unknown one.
    [[nodiscard]] static Currencies FindCurrency(std::string_view name, bool ignoreCase);
    /// True unless the device reports no network at all.
    [[nodiscard]] static bool CheckForInternetConnection();
    /// Whether the text (white space aside) is one JSON object or array; a parse failure is
    /// logged.
    [[nodiscard]] static bool IsValidJson(std::string_view text);
    /// The mesh whose bounds are widest along x; empty entries are skipped, the first of equally
    /// wide ones wins; none for no meshes.
    [[nodiscard]] static std::shared_ptr<Engine::Mesh> FindWidest(
        std::span<const std::shared_ptr<Engine::Mesh>> meshes);

    /// The price of the next doctor after `boughtDoctors`, rounded half to even.
    [[nodiscard]] static int GetCurrencyForDoctors(int boughtDoctors);
    /// The doctor price curve itself (its jumps at 7, 8 and 25 are part of it).
    [[nodiscard]] static double GetResultForBoughtDoctors(int boughtDoctors);
    /// ln(x + sqrt(x^2 + 1)) in double precision.
    [[nodiscard]] static double ArcSinHyp(float x);

    /// Rounds to the nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4).
    [[nodiscard]] static double RoundHalfToEven(double value);
};

template <>
struct EnumTraits<GameUtility::SkipTimeModifier> {
    static constexpr std::string_view FullName = "GameUtility+SkipTimeModifier";
    static constexpr std::array<std::pair<GameUtility::SkipTimeModifier, std::string_view>, 7>
        Values{{
            {GameUtility::SkipTimeModifier::SkipTimePharma, "SkipTimePharma"},
            {GameUtility::SkipTimeModifier::SkipTimeBuild, "SkipTimeBuild"},
            {GameUtility::SkipTimeModifier::SkipTimeDocTrain, "SkipTimeDocTrain"},
            {GameUtility::SkipTimeModifier::SkipTimeTreatment, "SkipTimeTreatment"},
            {GameUtility::SkipTimeModifier::SkipTimeObservation, "SkipTimeObservation"},
            {GameUtility::SkipTimeModifier::SkipTimeRecovery, "SkipTimeRecovery"},
            {GameUtility::SkipTimeModifier::SkipTimeChiefDoctor, "SkipTimeChiefDoctor"},
        }};
};
