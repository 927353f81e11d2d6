/*
 * Converts moments to stored text and back, leaving the format to the engine and the parsing to
 * Prototype.
 */
#include "hospital/processes/ProcessTime.h"

#include "core/prototypes/Offer.h"

namespace Orvane::Modules::Processes {

std::string DateTimeText(Engine::UtcTime time) {
    return Engine::UtcText(time);
}

std::optional<Engine::UtcTime> ReadDateTime(std::string_view text) {
    return QueloHospitalMobile::Prototype::ParseInvariantDateTime(text);
}

}  // namespace Orvane::Modules::Processes
