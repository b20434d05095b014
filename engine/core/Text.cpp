/*
 * Transforms, compares and formats UTF-8 text, with two levels of case handling. The ASCII level
 * works byte by byte and keeps the length; the Unicode level hands the text to utf8proc and falls
 * back to smaller stretches when some bytes are invalid. Numbers take fmt's shortest form with a
 * few spellings replaced, and composite formatting walks its pattern once, copying plain
 * characters and swapping placeholders for arguments. The functions share no state, so calls need
 * no particular order.
 */
#include "engine/core/Text.h"

#include <fmt/format.h>
#include <utf8proc.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/core/Error.h"

namespace Engine::Text {

namespace {
// Bytes of multi-byte UTF-8 characters lie outside A to Z, so they pass through unchanged and the
// text stays valid.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

std::string ToLowerAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = LowerAscii(c);
    return result;
}

namespace {
constexpr auto FOLD_OPTIONS = utf8proc_option_t(UTF8PROC_CASEFOLD | UTF8PROC_COMPOSE | UTF8PROC_STABLE);

// Null when the text is not valid UTF-8.
std::optional<std::string> CaseFoldValid(std::string_view text) {
    utf8proc_uint8_t* folded = nullptr;
    // With a negative size utf8proc reports an error; otherwise it allocates the buffer with
    // malloc, so it is copied into the result and then released with free, not delete.
    utf8proc_ssize_t size = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                         static_cast<utf8proc_ssize_t>(text.size()), &folded, FOLD_OPTIONS);
    if (size < 0) return std::nullopt;
    std::string result(reinterpret_cast<const char*>(folded), static_cast<size_t>(size));
    std::free(folded);
    return result;
}
}  // namespace

std::string CaseFold(std::string_view text) {
    if (text.empty()) return {};
    if (std::optional<std::string> folded = CaseFoldValid(text)) return *folded;
    // Fold each valid stretch on its own, so that a stray byte spoils only itself.
    std::string result;
    result.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    utf8proc_ssize_t runStart = 0;
    // Folds the bytes from runStart up to `end`, which is excluded, and appends them. An empty
    // run, as between two stray bytes, adds nothing.
    auto flushRun = [&](utf8proc_ssize_t end) {
        if (end > runStart) {
            std::string_view run =
                text.substr(static_cast<size_t>(runStart), static_cast<size_t>(end - runStart));
            result += CaseFoldValid(run).value_or(ToLowerAscii(run));
        }
    };
    // For the bytes 'A', 0xFF, 'B', the scan stops at 1, flushes "a", copies 0xFF and restarts the
    // run at 2; the flush after the loop then adds "b".
    for (utf8proc_ssize_t at = 0; at < size;) {
        utf8proc_int32_t codePoint = 0;
        utf8proc_ssize_t length = utf8proc_iterate(bytes + at, size - at, &codePoint);
        if (length > 0) {
            at += length;
            continue;
        }
        flushRun(at);
        result += LowerAscii(text[static_cast<size_t>(at)]);
        // Only one byte is skipped, since the next one may already begin a valid character.
        runStart = ++at;
    }
    flushRun(size);
    return result;
}

std::string ToUpperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = UpperAscii(c);
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // ASCII folding never changes the length, so texts of different sizes cannot match; this also
    // keeps b[i] in range.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}

// The result is a view into the caller's text and must not outlive it. Text made only of blanks
// gives an empty view.
std::string_view Trim(std::string_view text) {
    const char* spaces = " \t\r\n\f\v";
    size_t first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(spaces);
    return text.substr(first, last - first + 1);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` would be found at every position without moving `start` forward, so the loop
    // would never end.
    if (from.empty()) return std::string(text);
    std::string result;
    size_t start = 0;
    // The search resumes after the match in the source, so inserted text is not searched again and
    // matches do not overlap: replacing "aa" with "b" in "aaa" gives "ba".
    for (size_t found; (found = text.find(from, start)) != std::string_view::npos;
         start = found + from.size()) {
        result.append(text.substr(start, found - start));
        result.append(to);
    }
    result.append(text.substr(start));
    return result;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string result;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) result.append(separator);
        result.append(parts[i]);
    }
    return result;
}

namespace {
template <class T>
std::string ShortestNumber(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero also compares equal to 0, so it loses its sign here.
    if (value == 0) return "0";
    std::string text = fmt::format("{}", value);
    // fmt writes "1e+20"; keep its shortest digits but spell exponents as E+20.
    size_t e = text.find('e');
    if (e != std::string::npos) text[e] = 'E';
    return text;
}
}  // namespace

std::string GeneralNumber(double value) {
    return ShortestNumber(value);
}
// Kept apart from the double overload because the shortest digits depend on the type: 0.1f gives
// "0.1", but widened to double it would need many more digits to read back.
std::string GeneralNumber(float value) {
    return ShortestNumber(value);
}

std::string FormatComposite(std::string_view format, const std::vector<std::string>& arguments) {
    std::string result;
    result.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '{') {
            // Both braces are consumed together, so "{{0}}" comes out as "{0}" and no argument is
            // looked up.
            if (i + 1 < format.size() && format[i + 1] == '{') {
                result.push_back('{');
                ++i;
                continue;
            }
            size_t close = format.find('}', i);
            if (close == std::string_view::npos) {
                throw ArgumentError("Input string was not in a correct format: unclosed '{' in \"" +
                                    std::string(format) + "\"");
            }
            // For "{0,-8:F2}" the body is "0,-8:F2": the index text is "0" and the width text
            // "-8". Without a comma or colon the whole body is the index.
            std::string_view body = format.substr(i + 1, close - i - 1);
            std::string_view indexText = body.substr(0, body.find_first_of(",:"));
            indexText = Trim(indexText);
            int index = -1;
            auto [end, error] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
            // The number must fill the whole trimmed text, so "{}", "{x}" and "{0x}" are refused.
            // Negative indexes are refused too, which makes the cast to size_t below valid.
            if (indexText.empty() || error != std::errc() || end != indexText.data() + indexText.size() ||
                index < 0) {
                throw ArgumentError("Input string was not in a correct format: bad placeholder {" +
                                    std::string(body) + "}");
            }
            if (static_cast<size_t>(index) >= arguments.size()) {
                throw ArgumentError(
                    "Index (zero based) must be greater than or equal to zero and less than the "
                    "size of the argument list: {" +
                    std::string(body) + "}");
            }
            const std::string& argument = arguments[static_cast<size_t>(index)];
            int width = 0;
            size_t comma = body.find(',');
            if (comma != std::string_view::npos) {
                // When there is no colon the computed count is huge, and substr cuts it to the end
                // of the body.
                std::string_view widthText = Trim(body.substr(comma + 1, body.find(':') - comma - 1));
                auto [wend, werror] =
                    std::from_chars(widthText.data(), widthText.data() + widthText.size(), width);
                if (werror != std::errc() || wend != widthText.data() + widthText.size()) {
                    throw ArgumentError("Input string was not in a correct format: bad alignment {" +
                                        std::string(body) + "}");
                }
            }
            // The comparison comes first because the unsigned subtraction would wrap for an
            // argument longer than the width; such an argument is written whole. With "ab",
            // "{0,5}" puts three spaces before it and "{0,-5}" three after it.
            size_t padding = static_cast<size_t>(std::abs(width)) > argument.size()
                                 ? static_cast<size_t>(std::abs(width)) - argument.size()
                                 : 0;
            if (width > 0) result.append(padding, ' ');
            result.append(argument);
            if (width < 0) result.append(padding, ' ');
            // Leaves i on the closing brace; the loop's own increment steps past it.
            i = close;
        } else if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                result.push_back('}');
                ++i;
                continue;
            }
            throw ArgumentError("Input string was not in a correct format: lone '}' in \"" +
                                std::string(format) + "\"");
        } else {
            result.push_back(c);
        }
    }
    return result;
}

std::string Excerpt(std::string_view text, size_t maxCharacters) {
    std::string result;
    size_t characters = 0;
    size_t at = 0;
    while (at < text.size()) {
        // Tested only while text remains, so a text of exactly the limit gets no ellipsis: with a
        // limit of 3, "abc" stays whole and "abcd" becomes "abc…".
        if (characters == maxCharacters) return result + "…";
        utf8proc_int32_t codePoint = 0;
        utf8proc_ssize_t length =
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
                             static_cast<utf8proc_ssize_t>(text.size() - at), &codePoint);
        if (length <= 0) {
            result += '?';
            at += 1;
        } else {
            // Covers both control ranges and DEL, so line breaks and tabs also become "?" and a
            // quoted text stays on one line.
            bool control = codePoint < 0x20 || codePoint == 0x7f || (codePoint >= 0x80 && codePoint < 0xa0);
            if (control) {
                result += '?';
            } else {
                result.append(text.substr(at, static_cast<size_t>(length)));
            }
            at += static_cast<size_t>(length);
        }
        ++characters;
    }
    return result;
}

}  // namespace Engine::Text
