#include "foundation/RuntimePrefs.h"

std::map<std::string, std::any>& RuntimePrefs::Prefs() {
    static std::map<std::string, std::any> prefs;
    return prefs;
}
