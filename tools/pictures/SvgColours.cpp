/*
 * Brings hex colours to one spelling and rewrites fills in an SVG text by scanning it, without
 * parsing the XML. RecolourFills puts each candidate value through ParseColour, so a fill written
 * "#ABC" finds the map key "#aabbcc". The output is pieced together from the unchanged stretches
 * and the mapped colours, so the rest stays byte for byte.
 */
#include "tools/pictures/SvgColours.h"

#include <cctype>
#include <set>

namespace Tools::Pictures {

namespace {

bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == ':';
}

}  // namespace

std::optional<std::string> ParseColour(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    std::string_view digits = text.substr(1);
    if (digits.size() != 3 && digits.size() != 6) return std::nullopt;
    std::string colour = "#";
    for (char c : digits) {
        if (!IsHex(c)) return std::nullopt;
        char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        colour += lower;
        // The short form doubles each digit: "#F80" becomes "#ff8800".
        if (digits.size() == 3) colour += lower;
    }
    return colour;
}

Engine::Result<std::string> RecolourFills(std::string_view svg, const ColourMap& colours) {
    std::string out;
    out.reserve(svg.size());
    std::set<std::string> used;
    size_t copied = 0;
    for (size_t at = svg.find("fill"); at != std::string_view::npos; at = svg.find("fill", at + 4)) {
        // Only the property itself: not fill-opacity, fill-rule or a name ending in "fill".
        if (at > 0 && IsNameChar(svg[at - 1])) continue;
        size_t value = at + 4;
        while (value < svg.size() && svg[value] == ' ') ++value;
        if (value >= svg.size() || (svg[value] != '=' && svg[value] != ':')) continue;
        bool attribute = svg[value] == '=';
        ++value;
        while (value < svg.size() && svg[value] == ' ') ++value;
        if (attribute) {
            if (value >= svg.size() || (svg[value] != '"' && svg[value] != '\'')) continue;
            ++value;
        }
        // A value such as none or url(#glow) stops the scan at once; ParseColour refuses the empty
        // text and the fill stays as it is.
        size_t end = value;
        while (end < svg.size() && (svg[end] == '#' || IsHex(svg[end]))) ++end;
        std::optional<std::string> colour = ParseColour(svg.substr(value, end - value));
        if (!colour) continue;
        auto it = colours.find(*colour);
        if (it == colours.end()) continue;
        used.insert(*colour);
        out.append(svg.substr(copied, value - copied));
        out.append(it->second);
        // Both copied and at are positions in the source, so a replacement of another length
        // shifts nothing, and mapped colours are not matched again: two fills can be swapped.
        copied = end;
    }
    out.append(svg.substr(copied));
    for (const auto& [from, to] : colours) {
        if (!used.count(from)) return Engine::Failure("the colour " + from + " is no fill of the picture");
    }
    return out;
}

}  // namespace Tools::Pictures
