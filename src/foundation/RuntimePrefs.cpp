/*
 * Holds the single flag table and adds its clearing to the engine's reset list.
 */
#include "foundation/RuntimePrefs.h"

#include "engine/reset/ResetList.h"

namespace {
const Engine::JoinReset joined(&RuntimePrefs::ClearForTests);
}

std::map<std::string, std::any>& RuntimePrefs::Prefs() {
    static std::map<std::string, std::any> prefs;
    return prefs;
}
