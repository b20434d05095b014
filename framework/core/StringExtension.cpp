/*
 * Cuts text into owned copies of the pieces between separators.
 */
#include "framework/core/StringExtension.h"

namespace Framework::Utils {

std::vector<std::string> StringExtension::Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // find would match an empty separator at `start` forever without advancing.
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    std::size_t start = 0;
    for (std::size_t found = text.find(separator); found != std::string_view::npos;
         found = text.find(separator, start)) {
        pieces.emplace_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    // The rest after the last separator, possibly empty: "a," gives "a" and "".
    pieces.emplace_back(text.substr(start));
    return pieces;
}

}  // namespace Framework::Utils
