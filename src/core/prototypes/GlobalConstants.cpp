#include "core/prototypes/GlobalConstants.h"

#include "engine/io/Prefs.h"
#include "engine/io/Settings.h"

namespace QueloHospitalMobile {

std::string GlobalConstants::GameApiKey() {
    return Engine::Settings::GetString("configServiceKey");
}

std::string GlobalConstants::ConfigVersion() {
    return Engine::Prefs::GetString("ConfigVersion", "0.0.1");
}

}  // namespace QueloHospitalMobile
