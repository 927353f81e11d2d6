#pragma once

#include <bit>
#include <cstdint>

namespace Orvane::Extensions {

class IntExtension {
public:
    IntExtension() = delete;

    /// The number of set bits of the 32-bit value.
    [[nodiscard]] static int CountBits(std::int32_t value) {
        return std::popcount(static_cast<std::uint32_t>(value));
    }
};

}  // namespace Orvane::Extensions
