#pragma once

namespace QueloHospitalMobile::Prototype {

/// The process-wide random source the picks draw from.
[[nodiscard]] float RandomValue();         // uniform in [0, 1], both ends possible
[[nodiscard]] int RandomRange(int count);  // uniform in [0, count)
void SeedRandom(unsigned seed);

}  // namespace QueloHospitalMobile::Prototype
