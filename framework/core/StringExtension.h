#pragma once
// Splitting text at every occurrence of a separator text. Empty pieces are
// kept, so "a,,b" gives three pieces and any text gives at least one.
#include <string>
#include <string_view>
#include <vector>

namespace Framework::Utils {

class StringExtension {
public:
    StringExtension() = delete;

    // Occurrences are found left to right and do not overlap. An empty
    // separator occurs nowhere: the whole text is the one piece.
    static std::vector<std::string> Split(std::string_view text, std::string_view separator);
};

}  // namespace Framework::Utils
