/*
 * Builds a name-to-constant map from the table and then answers lookups from it. Initialize parses
 * the whole table before touching the map, so a table that fails to parse leaves the map and the
 * initialized flag as they were. Rows go in ahead of the defaults, and lookups before that find
 * nothing and throw.
 */
#include "core/prototypes/Constants.h"

#include "core/prototypes/ConfigAssetResources.h"
#include "engine/reset/ResetList.h"

#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

namespace QueloHospitalMobile::Prototype {

namespace {

// Used only for names the table lacks.
const std::array<std::pair<const char*, float>, 4> kDefaults = {{
    {"RentPharmacySlotDuration", 21600.0f},
    {"RentPharmacySlotBasePrice", 10.0f},
    {"RentPharmacySlotIncreasePrice", 5.0f},
    {"GameId", 113.0f},
}};

}  // namespace

Constants& Constants::Instance() {
    static Engine::Single<Constants> instance;
    return instance.Get();
}

void Constants::Initialize() {
    ConstantsCollection collection;
    const std::string_view name = TableName(Tables::Constants);
    try {
        ConfigAssetResources::Instance().Read(
            name, [&](const std::string& text) { collection = ReadCollection<Constant>(text); });
    } catch (const std::exception& e) {
        throw Prototypes::PrototypeException("Unable to read table " + std::string(name) + ": " +
                                             e.what());
    }
    for (const auto& constant : collection.Data) {
        // try_emplace keeps an existing entry, so a second Initialize without Reset adds new names
        // but changes no value.
        values.try_emplace(constant->Key(), *constant);
    }
    // Must follow the table rows: a GameId row in the table then wins over the 113 given here.
    for (const auto& [key, value] : kDefaults) {
        values.try_emplace(key, Constant(key, value));
    }
    isInitialized = true;
}

float Constants::Get(std::string_view name) const {
    const auto it = values.find(name);
    if (it == values.end()) {
        throw Prototypes::PrototypeException("Unable to find constant! " + std::string(name));
    }
    return it->second.Value();
}

int Constants::GetInt(std::string_view name) const {
    // Truncation comes before the range check: 2.9 gives 2 and -2.9 gives -2. Double is used
    // because it holds both int limits exactly, while float would round the upper one up.
    const double value = std::trunc(static_cast<double>(Get(name)));
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // rejected too.
    if (!(value >= static_cast<double>(std::numeric_limits<int>::min()) &&
          value <= static_cast<double>(std::numeric_limits<int>::max()))) {
        throw Prototypes::PrototypeException(
            "Constant " + std::string(name) +
            " is out of range for a whole amount: " + std::to_string(Get(name)));
    }
    return static_cast<int>(value);
}

bool Constants::Contains(std::string_view name) const {
    return values.find(name) != values.end();
}

void Constants::Reset() {
    *this = Constants();
}

}  // namespace QueloHospitalMobile::Prototype
