/*
 * Walks decoded text once, copying characters to the output and consuming recognised tags, which
 * push to or pop from one stack for colours and one for monospacing. The two stacks are
 * independent, so closing tags of different kinds may cross. ReadTag hands values to the public
 * ParseColor and ParseMonoSpacing, and an empty result from any of them makes Parse emit the "<"
 * as an ordinary character.
 */
#include "engine/text/RichTextParser.h"

#include <array>
#include <charconv>
#include <string>

namespace Engine {

namespace {

struct NamedColor {
    std::u32string_view name;
    Color32 color;
};

// The values are this table's own: green, orange and purple differ from the CSS colours of those
// names.
constexpr std::array<NamedColor, 8> NAMED_COLORS{{
    {U"white", {255, 255, 255, 255}},
    {U"black", {0, 0, 0, 255}},
    {U"red", {255, 0, 0, 255}},
    {U"green", {0, 255, 0, 255}},
    {U"blue", {0, 0, 255, 255}},
    {U"yellow", {255, 255, 0, 255}},
    {U"orange", {255, 128, 0, 255}},
    {U"purple", {160, 32, 240, 255}},
}};

char32_t LowerAscii(char32_t c) {
    return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

bool EqualsIgnoreCase(std::u32string_view a, std::u32string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

// Returns −1 for anything that is not a hex digit; "B" gives 11 after lowering.
int HexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    c = LowerAscii(c);
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a' + 10);
    return -1;
}

// A value may be written in double quotes, as authoring tools often do.
std::u32string_view Unquote(std::u32string_view value) {
    // The size check keeps a lone quote from counting as both the opening and the closing one, and
    // keeps front() off an empty view.
    if (value.size() >= 2 && value.front() == U'"' && value.back() == U'"')
        return value.substr(1, value.size() - 2);
    return value;
}

enum class TagKind { Color, EndColor, MonoSpace, EndMonoSpace };

// color is set only for Color and spacing only for MonoSpace; Parse dereferences them by kind
// without testing.
struct Tag {
    TagKind kind;
    std::optional<Color> color;
    std::optional<MonoSpacing> spacing;
};

// Reads the inside of <…>; none when it is not a tag this parser knows.
std::optional<Tag> ReadTag(std::u32string_view inside) {
    // Without an "=", substr(0, npos) takes the whole text, so name is valid in both branches.
    const size_t equals = inside.find(U'=');
    const std::u32string_view name = inside.substr(0, equals);
    if (equals == std::u32string_view::npos) {
        if (EqualsIgnoreCase(name, U"/color")) return Tag{TagKind::EndColor, {}, {}};
        if (EqualsIgnoreCase(name, U"/mspace")) return Tag{TagKind::EndMonoSpace, {}, {}};
        return std::nullopt;
    }
    const std::u32string_view value = Unquote(inside.substr(equals + 1));
    if (EqualsIgnoreCase(name, U"color")) {
        if (auto color = RichTextParser::ParseColor(value)) return Tag{TagKind::Color, color, {}};
    } else if (EqualsIgnoreCase(name, U"mspace")) {
        if (auto spacing = RichTextParser::ParseMonoSpacing(value))
            return Tag{TagKind::MonoSpace, {}, spacing};
    }
    return std::nullopt;
}

}  // namespace

std::optional<Color> RichTextParser::ParseColor(std::u32string_view value) {
    if (!value.empty() && value.front() == U'#') {
        const std::u32string_view digits = value.substr(1);
        // The even length also guarantees that digits[i + 1] exists in the loop.
        if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
        std::array<uint8_t, 4> channels{0, 0, 0, 255};
        for (size_t i = 0; i < digits.size(); i += 2) {
            const int high = HexDigit(digits[i]);
            const int low = HexDigit(digits[i + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            // For "#FF8000", i = 2 reads "8" and "0", giving 8 × 16 + 0 = 128 in channel 1; alpha
            // keeps its 255.
            channels[i / 2] = static_cast<uint8_t>(high * 16 + low);
        }
        return Color32{channels[0], channels[1], channels[2], channels[3]}.ToColor();
    }
    for (const NamedColor& named : NAMED_COLORS) {
        if (EqualsIgnoreCase(value, named.name)) return named.color.ToColor();
    }
    return std::nullopt;
}

std::optional<MonoSpacing> RichTextParser::ParseMonoSpacing(std::u32string_view value) {
    MonoSpacing spacing;
    spacing.unit = SpacingUnit::Units;
    // "em" alone passes here but leaves no digits, so it is rejected below.
    if (value.size() >= 2 && EqualsIgnoreCase(value.substr(value.size() - 2), U"em")) {
        spacing.unit = SpacingUnit::Em;
        value.remove_suffix(2);
    }
    // Plain digits with at most one point: no sign, exponent or blanks.
    std::string number;
    bool sawPoint = false;
    bool sawDigit = false;
    for (char32_t c : value) {
        if (c == U'.' && !sawPoint) {
            sawPoint = true;
        } else if (c >= U'0' && c <= U'9') {
            sawDigit = true;
        } else {
            return std::nullopt;
        }
        // Only digits and the point get here, so narrowing to char loses nothing.
        number.push_back(static_cast<char>(c));
    }
    if (!sawDigit) return std::nullopt;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), spacing.amount);
    // from_chars reports a number too large for a float through ec.
    if (result.ec != std::errc() || result.ptr != number.data() + number.size()) return std::nullopt;
    return spacing;
}

std::vector<StyledCharacter> RichTextParser::Parse(std::u32string_view text, RichText richText) {
    std::vector<StyledCharacter> characters;
    Parse(text, richText, characters);
    return characters;
}

void RichTextParser::Parse(std::u32string_view text, RichText richText, std::vector<StyledCharacter>& out) {
    out.clear();
    // Tags only shorten the output, so the input length is always enough.
    out.reserve(text.size());
    std::vector<Color> colors;
    std::vector<MonoSpacing> spacings;
    size_t i = 0;
    while (i < text.size()) {
        if (richText == RichText::On && text[i] == U'<') {
            // In "a < b <color=red>c" the first "<" pairs with the only ">", ReadTag refuses the
            // text between, and just that "<" is emitted; scanning resumes one character on and
            // still finds the real tag.
            const size_t close = text.find(U'>', i + 1);
            if (close != std::u32string_view::npos) {
                if (const auto tag = ReadTag(text.substr(i + 1, close - i - 1))) {
                    switch (tag->kind) {
                        case TagKind::Color:
                            colors.push_back(*tag->color);
                            break;
                        case TagKind::EndColor:
                            if (!colors.empty()) colors.pop_back();
                            break;
                        case TagKind::MonoSpace:
                            spacings.push_back(*tag->spacing);
                            break;
                        case TagKind::EndMonoSpace:
                            if (!spacings.empty()) spacings.pop_back();
                            break;
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        StyledCharacter character;
        character.code = text[i];
        if (!colors.empty()) character.color = colors.back();
        if (!spacings.empty()) character.monoSpacing = spacings.back();
        // Tag characters count too, so the x in "<color=red>x" has index 11.
        character.sourceIndex = static_cast<uint32_t>(i);
        out.push_back(character);
        ++i;
    }
}

}  // namespace Engine
