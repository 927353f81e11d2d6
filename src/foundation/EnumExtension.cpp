/*
 * Compares names byte by byte for the enumeration lookups, optionally ignoring letter case.
 */
#include "foundation/EnumExtension.h"

namespace {

// Folds only A to Z; any other byte must match exactly, whatever the locale.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool EnumExtension::NamesEqual(std::string_view a, std::string_view b, bool caseSensitive) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (caseSensitive ? a[i] != b[i] : Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}
