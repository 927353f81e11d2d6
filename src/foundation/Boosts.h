#pragma once

namespace QueloHospitalMobile::Boosters {

/// The kinds of booster.
enum class Boosts { Time = 0, AutoPin = 1, PowerPin = 2, Money = 3 };

}  // namespace QueloHospitalMobile::Boosters
