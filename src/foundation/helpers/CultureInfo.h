#pragma once

#include <span>
#include <string_view>

namespace Orvane::Languages {

/// A language and region as number and date texts would follow it. The game itself writes every
/// number and date in one invariant form; this catalogue only answers which culture belongs to a
/// device language.
struct CultureInfo {
    /// "de-DE"; a neutral culture has no region ("de").
    std::string_view Name;
    /// "German (Germany)"; a neutral culture has the language alone ("German").
    std::string_view EnglishName;
    bool IsNeutralCulture = false;

    /// Every culture we know, neutral ones first within each language, the language's main
    /// region before the others.
    [[nodiscard]] static std::span<const CultureInfo> GetCultures();
};

}  // namespace Orvane::Languages
