/*
 * Hands the one shared LanguageLoader to the wiring twice, first to request its data, then to
 * initialise it.
 */
#include "core/language/LanguageWiring.h"

#include "core/game/GameWiring.h"
#include "core/language/LanguageLoader.h"

namespace QueloHospitalMobile {

void RegisterLanguage(GameWiring& wiring) {
    wiring.Request(Language::LanguageLoader::Instance(), "Config/Language");
    wiring.Initialize(Language::LanguageLoader::Instance());
}

}  // namespace QueloHospitalMobile
