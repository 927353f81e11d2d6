/*
 * Fetches the values that are not compile-time constants from settings, save secrets and
 * preferences. Each call asks again, as nothing is kept here.
 */
#include "core/prototypes/GlobalConstants.h"

#include "engine/io/Prefs.h"
#include "engine/io/Settings.h"
#include "foundation/modules/SaveLoad/SaveSecrets.h"

namespace QueloHospitalMobile {

std::string GlobalConstants::GameApiKey() {
    return Engine::Settings::GetString("configServiceKey");
}

std::string GlobalConstants::SecretKey() {
    return Orvane::Modules::SaveLoad::SaveSecrets::FromSettings().password;
}

std::string GlobalConstants::ConfigVersion() {
    return Engine::Prefs::GetString("ConfigVersion", "0.0.1");
}

}  // namespace QueloHospitalMobile
