#pragma once

#include <string_view>

namespace QueloHospitalMobile::UI {

/// The names of the events dialog and panel animations send at their ends.
class TransitionEvents {
public:
    enum class Events { InStart = 0, InEnd = 1, OutStart = 2, OutEnd = 3 };

    /// The event of exactly that name (letter case counts); std::runtime_error "No Action found "
    /// followed by the key for any other text.
    [[nodiscard]] static Events getEnumValue(std::string_view key);
};

}  // namespace QueloHospitalMobile::UI
