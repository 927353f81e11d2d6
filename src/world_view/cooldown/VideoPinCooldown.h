#pragma once

#include "engine/time/Clock.h"

#include <optional>
#include <string_view>

namespace Orvane::Modules::SaveLoad {
class ISaveLoadModule;
}

// The video pin's cooldown: the saved "VideoPinCooldownEnd", the earliest moment at which the
// next video pin may appear.
namespace QueloHospitalMobile::Hospital::UI::VideoPinCooldown {

inline constexpr const char* kKey = "VideoPinCooldownEnd";

/// A saved moment: ISO 8601 UTC to the second ("2026-12-28T10:15:00Z", the form written; a
/// fraction of a second and the "Z" may be left out), else one of the device forms older saves
/// hold, all UTC: "M/d/yyyy h:mm:ss AM" (or PM), "dd.MM.yyyy HH:mm:ss", "dd/MM/yyyy HH:mm:ss" and
/// "dd-MM-yyyy HH:mm:ss". None for anything else, an impossible date or time included.
[[nodiscard]] std::optional<Engine::UtcTime> Parse(std::string_view text);

/// Whether the cooldown is over at `now` (the end at or before now). A missing key is stored
/// as `now` and so has passed; a text that reads as no moment has passed too (logged once a run,
/// until the next video pin writes the key again).
[[nodiscard]] bool HasPassed(Orvane::Modules::SaveLoad::ISaveLoadModule& store,
                             Engine::UtcTime now);

/// Stores the end of the cooldown as ISO 8601 UTC text.
void Write(Orvane::Modules::SaveLoad::ISaveLoadModule& store, Engine::UtcTime end);

}  // namespace QueloHospitalMobile::Hospital::UI::VideoPinCooldown
