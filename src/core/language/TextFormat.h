#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace QueloHospitalMobile::Language {

/// Fills "{0}", "{1,5}", "{2:N0}" with the texts of `values` ("{{" and "}}" stand for braces;
/// a format after ':' is not applied, the values are texts already). A field whose index is
/// not below the number of values, or text that is not well formed, gives nothing and a reason
/// in `error`; it never reads past the values and never throws.
[[nodiscard]] std::optional<std::string> FormatText(std::string_view format,
                                                    std::span<const std::string> values,
                                                    std::string* error = nullptr);

/// Replaces every occurrence of `what` (left to right, not overlapping) by `with`; an empty
/// `what` changes nothing.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with);

/// The text with every "<br/>" made a line break.
[[nodiscard]] std::string GetEscapedString(std::string_view text);

/// Replaces each "{i}" by value i, for every index of `values`; nothing else is touched.
[[nodiscard]] std::string FormatForDummies(std::string_view text,
                                           std::span<const std::string> values);

}  // namespace QueloHospitalMobile::Language
