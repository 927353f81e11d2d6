#pragma once

namespace QueloHospitalMobile::Language {
class LanguageLoader;
}

namespace QueloHospitalMobile {

/// The translations for the scenes before the game's: they run before the game's loaders, so
/// the first of them reads the translation sheet into the one `LanguageLoader` of the run.
class StartUpTranslations {
public:
    StartUpTranslations() = delete;

    static constexpr const char* kSheet = "Config/Language";

    /// The translations, read from the sheet now when nothing has read them yet. A sheet that is
    /// missing or unreadable is logged as an error; the texts then read as empty.
    static Language::LanguageLoader& Load();
};

}  // namespace QueloHospitalMobile
