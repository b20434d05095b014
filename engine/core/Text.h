#pragma once
// Text helpers for UTF-8 std::string. "Ignoring case" for keys, names and bundle
// names folds ASCII letters only: the program's keys are ASCII. Text people read
// and search (log lines, typed filters) folds every script with CaseFold.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Text {

std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);
// The Unicode case fold in composed form ("Ñandú" and "ÑANDÚ" both give
// "ñandú"), for matching text regardless of case. Bytes that are not valid
// UTF-8 are kept as they are, with ASCII letters still folded.
std::string CaseFold(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
std::string_view Trim(std::string_view text);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);

// At most `maxCharacters` code points of `text`, then "…" when some were cut:
// how an error or warning quotes outside text or values, so that a huge or
// deep input never becomes a huge log line. Bytes that are not valid UTF-8
// and control characters are shown as "?" and count as one character each.
inline constexpr size_t EXCERPT_CHARACTERS = 80;
std::string Excerpt(std::string_view text, size_t maxCharacters = EXCERPT_CHARACTERS);

// The shortest text that reads back to the same value (1, 0.5, 1.4).
std::string GeneralNumber(double value);
std::string GeneralNumber(float value);

// Composite formatting with "{0}", "{1}" … placeholders over already formatted
// arguments ("{{" and "}}" are literal braces; an optional ",width" pads right-
// or, when negative, left-aligned; a ":format" part is ignored). A malformed
// placeholder or an index past the arguments throws Engine::ArgumentError.
std::string FormatComposite(std::string_view format, const std::vector<std::string>& arguments);

}  // namespace Engine::Text
