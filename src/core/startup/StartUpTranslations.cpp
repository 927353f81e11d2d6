/*
 * Fills the shared LanguageLoader from a bundled text sheet on first need and hands back that same
 * loader on every path, so callers get a reference even after a failure.
 */
#include "core/startup/StartUpTranslations.h"

#include "core/language/LanguageLoader.h"
#include "engine/io/Resources.h"
#include "engine/log/Log.h"

#include <exception>
#include <string>

namespace QueloHospitalMobile {

Language::LanguageLoader& StartUpTranslations::Load() {
    auto& loader = Language::LanguageLoader::Instance();
    if (loader.IsInitialized()) {
        return loader;
    }
    const auto text = Engine::Resources::LoadText(kSheet);
    if (!text) {
        Engine::Log::Error(std::string("[StartUpTranslations : no translation sheet ") + kSheet +
                           "]");
        return loader;
    }
    // Initialize gets no argument, so the raw text has to be set first.
    loader.SetRawData(*text);
    try {
        // An exception ends here as a log line, so a damaged sheet does not stop the caller.
        loader.Initialize();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[StartUpTranslations : ") + e.what() + "]");
    }
    return loader;
}

}  // namespace QueloHospitalMobile
