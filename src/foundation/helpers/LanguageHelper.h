#pragma once

#include "engine/io/SystemLanguage.h"
#include "foundation/helpers/CultureInfo.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvane::Languages {

/// Two-letter upper-case codes for the device's language.
class LanguageHelper {
public:
    LanguageHelper() = delete;

    /// The language's code; "EN" for a language without one.
    [[nodiscard]] static std::string_view GetLanguageCode(Engine::SystemLanguage language);
    [[nodiscard]] static std::vector<Engine::SystemLanguage> GetAvailableLanguages();
    /// The codes of `GetAvailableLanguages`, in the same order.
    [[nodiscard]] static std::vector<std::string_view> GetAvailableLanguageCodes();

    /// The first specific culture whose English name contains the language's name ("German" finds
    /// "German (Germany)"), or none. The first culture found is kept and answered from then on,
    /// whatever language is asked for.
    [[nodiscard]] static const CultureInfo* GetDefaultCultureInfo(Engine::SystemLanguage language);
    /// Forgets the kept culture (tests).
    static void ForgetDefaultCultureInfo();

    /// ISO 639-1 in upper case, with the few codes the maker's services expect instead.
    static const std::array<std::pair<Engine::SystemLanguage, std::string_view>, 43>& Languages();
};

/// The maker's variant, with its own codes for six languages.
class OrvaneLanguageHelper {
public:
    OrvaneLanguageHelper() = delete;

    [[nodiscard]] static std::string_view GetLanguageCode(Engine::SystemLanguage language);
};

}  // namespace Orvane::Languages
