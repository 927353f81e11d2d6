#pragma once

#include "foundation/modules/SaveLoad/SaveValue.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Orvane::Modules::SaveLoad {

/// The save text: four lines per entry (hashed key, type name, value text without line breaks, an
/// empty line), each ended by a line feed. The empty table is the empty text.
class SaveText {
public:
    /// Called for an entry whose type name is not one of the five; it is skipped.
    using UnsupportedType = std::function<void(std::string_view typeName, std::size_t keyLine)>;

    [[nodiscard]] static std::string Write(const SaveTable& table);
    /// One entry's four lines as Write writes them: entries joined in any order are the text of
    /// a table holding them.
    [[nodiscard]] static std::string WriteEntry(const std::string& key, const SaveValue& value);
    /// The entry of a text value, without copying the text into a value first.
    [[nodiscard]] static std::string WriteEntry(const std::string& key, const std::string& text);

    /// Parses `text` into `table` (later entries with the same key replace earlier ones) and
    /// returns the number of entries stored. Throws SaveLoadException, leaving `table` in an
    /// unspecified state, when the text is not valid UTF-8, is not made of whole entries, an entry
    /// does not end with an empty line, a value does not read as its type, or a non-empty text
    /// holds no entry.
    static std::size_t Parse(std::string_view text, SaveTable& table,
                             const UnsupportedType& onUnsupported = {});

    /// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates).
    [[nodiscard]] static bool IsValidUtf8(std::string_view text);
    /// Whether a text entry writes `text` as it is: no line break in it, and valid UTF-8. Its
    /// line is then WriteEntry(key, "") with `text` before the blank line that ends it.
    [[nodiscard]] static bool GoesInAsItIs(std::string_view text);
};

}  // namespace Orvane::Modules::SaveLoad
