/*
 * Builds SVG text for a star field, a world map, a planet or a letter tile. Draw picks the method
 * from the row, and that method appends its shapes to one string between the opening tag and the
 * closing one. SVG paints in document order, so the order of the appends decides what covers what.
 * Most lengths are fractions of the picture's shorter side, which keeps the proportions at other
 * sizes. The seeded drawings each start their own Random, so no state passes from one picture to
 * the next.
 */
#include "tools/pictures/SvgDrawings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Tools::Pictures {

namespace {

// A small generator of its own: the standard distributions may differ between
// libraries, and a picture must come out the same everywhere.
class Random {
public:
    // The seed fills only the low 32 bits; the XOR with a constant gives a seed of 0 a well-filled
    // state too, and different seeds keep different states.
    explicit Random(uint32_t seed) : _state(0x9E3779B97F4A7C15ull ^ seed) {}

    // One SplitMix64 step: the state moves on by an odd constant and a mixed copy of it is the
    // output. The top 53 bits, as many as a double holds exactly, are divided by 2^53, so the
    // result is at least 0 and below 1.
    double Next() {
        _state += 0x9E3779B97F4A7C15ull;
        uint64_t z = _state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) / static_cast<double>(1ull << 53);
    }
    double Between(double low, double high) { return low + (high - low) * Next(); }

private:
    uint64_t _state;
};

// One decimal is kept. A tiny negative such as -0.04 would print as "-0.0", so it is turned into
// "0.0" and both signs of zero give the same text.
std::string Number(double value) {
    std::string text = fmt::format("{:.1f}", value);
    return text == "-0.0" ? "0.0" : text;
}

// The viewBox equals the size, so one unit in the drawing methods is one pixel of the row's size.
std::string Open(int width, int height) {
    return fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\">\n",
        width, height);
}

// Returns a reference, which callers keep while they draw: the map has to outlive them, and BLACK
// is static so that the fallback for a missing role stays valid after the return.
const std::string& Colour(const ColourMap& colours, const char* role) {
    static const std::string BLACK = "#000000";
    auto it = colours.find(role);
    return it == colours.end() ? BLACK : it->second;
}

// A four-pointed sparkle centred on (x, y).
std::string Sparkle(double x, double y, double radius) {
    // Eight corners run clockwise from the top, tips at the full radius alternating with corners
    // set in by the waist on both axes. With a radius of 10 the waist is 2.2, so the tip (x, y -
    // 10) is followed by (x + 2.2, y - 2.2).
    double waist = radius * 0.22;
    return fmt::format("M{} {} L{} {} L{} {} L{} {} L{} {} L{} {} L{} {} L{} {} Z", Number(x),
                       Number(y - radius), Number(x + waist), Number(y - waist), Number(x + radius),
                       Number(y), Number(x + waist), Number(y + waist), Number(x), Number(y + radius),
                       Number(x - waist), Number(y + waist), Number(x - radius), Number(y), Number(x - waist),
                       Number(y - waist));
}

// Text as SVG character data.
std::string Escaped(const std::string& text) {
    // Working byte by byte is fine for UTF-8: the bytes of a multi-byte character are all above
    // 127, so none equals one of the three escaped characters, and a letter such as "Ñ" passes
    // through whole.
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace

// An empty list of spots is replaced by the default one here, because WorldMap reads its first
// point without checking. A direct caller of WorldMap has to pass at least one spot.
std::string SvgDrawings::Draw(const PictureRow& picture) {
    switch (picture.drawing) {
        case Drawing::StarField:
            return StarField(picture.width, picture.height, picture.seed, picture.colours);
        case Drawing::WorldMap:
            return WorldMap(picture.width, picture.height, picture.seed, picture.colours,
                            picture.spots.empty() ? DefaultSpots() : picture.spots);
        case Drawing::Planet:
            return Planet(picture.width, picture.height, picture.seed, picture.colours);
        case Drawing::Tile:
            return Tile(picture.width, picture.height, picture.letter, picture.colours);
        case Drawing::None:
            break;
    }
    return {};
}

std::vector<std::pair<double, double>> SvgDrawings::DefaultSpots() {
    std::vector<std::pair<double, double>> spots;
    const double rows[] = {0.78, 0.5, 0.22};
    const double columns[] = {0.16, 0.5, 0.84};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Odd rows run backwards, so each spot neighbours the one before it. Row 0 ends at
            // (0.84, 0.78) and row 1 starts at (0.84, 0.5) instead of jumping back across the map.
            // SVG's y grows downwards, which puts 0.78 at the bottom.
            int x = row % 2 == 0 ? column : 2 - column;
            spots.emplace_back(columns[x], rows[row]);
        }
    }
    return spots;
}

std::string SvgDrawings::StarField(int width, int height, uint32_t seed, const ColourMap& colours) {
    Random random(seed);
    // Dot and sparkle sizes are given for a shorter side of 1080; at 540 the scale is 0.5 and they
    // are halved.
    double scale = std::min(width, height) / 1080.0;
    const std::string& star = Colour(colours, "star");
    std::string svg = Open(width, height);
    // The ids glow and halo are what the url(#...) fills below refer to. The halo keeps one colour
    // and fades only its opacity, so it blends into whatever lies beneath.
    svg += fmt::format(
        "<defs><radialGradient id=\"glow\" cx=\"50%\" cy=\"65%\" r=\"75%\">"
        "<stop offset=\"0\" stop-color=\"{}\"/><stop offset=\"1\" stop-color=\"{}\"/></radialGradient>"
        "<radialGradient id=\"halo\"><stop offset=\"0\" stop-color=\"{}\" stop-opacity=\"0.55\"/>"
        "<stop offset=\"1\" stop-color=\"{}\" stop-opacity=\"0\"/></radialGradient></defs>\n",
        Colour(colours, "glow"), Colour(colours, "sky"), star, star);
    svg += fmt::format("<rect width=\"{}\" height=\"{}\" fill=\"url(#glow)\"/>\n", width, height);
    // Calm: many faint dots, a few bright sparkles, nothing that moves.
    int dots = std::max(8, width * height / 9000);
    for (int i = 0; i < dots; ++i) {
        svg += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"{}\" fill-opacity=\"{}\"/>\n",
                           Number(random.Between(0, width)), Number(random.Between(0, height)),
                           Number(random.Between(0.8, 2.6) * scale), star, Number(random.Between(0.3, 1.0)));
    }
    int sparkles = std::max(2, dots / 24);
    for (int i = 0; i < sparkles; ++i) {
        double x = random.Between(0, width);
        double y = random.Between(0, height);
        double radius = random.Between(9, 16) * scale;
        // The halo goes in before the sparkle so that it shines from behind. At scale 1 a radius
        // of 10 gives a halo of 22.
        svg += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"url(#halo)\"/>\n", Number(x),
                           Number(y), Number(radius * 2.2));
        svg += fmt::format("<path d=\"{}\" fill=\"{}\"/>\n", Sparkle(x, y, radius), star);
    }
    return svg + "</svg>\n";
}

std::string SvgDrawings::WorldMap(int width, int height, uint32_t seed, const ColourMap& colours,
                                  const std::vector<std::pair<double, double>>& spots) {
    Random random(seed);
    double unit = std::min(width, height);
    const std::string& shade = Colour(colours, "shade");
    const std::string& edge = Colour(colours, "edge");
    std::string svg = Open(width, height);
    svg += fmt::format("<rect width=\"{}\" height=\"{}\" fill=\"{}\"/>\n", width, height,
                       Colour(colours, "ground"));
    // Soft hills under everything, then small pebbles, so the path reads on top.
    for (int i = 0; i < 14; ++i) {
        svg += fmt::format(
            "<ellipse cx=\"{}\" cy=\"{}\" rx=\"{}\" ry=\"{}\" fill=\"{}\" fill-opacity=\"0.45\"/>\n",
            Number(random.Between(0, width)), Number(random.Between(0, height)),
            Number(random.Between(0.12, 0.3) * unit), Number(random.Between(0.06, 0.14) * unit), shade);
    }
    for (int i = 0; i < 70; ++i) {
        svg += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"{}\" fill-opacity=\"0.25\"/>\n",
                           Number(random.Between(0, width)), Number(random.Between(0, height)),
                           Number(random.Between(0.004, 0.012) * unit), edge);
    }
    // A smooth curve through every spot: Catmull-Rom segments as cubic Béziers.
    std::vector<std::pair<double, double>> points;
    points.reserve(spots.size());
    for (const auto& [x, y] : spots) points.emplace_back(x * width, y * height);
    // A single spot leaves just this move command: the loop below adds no segment, and only the
    // spot's circle marks the place.
    std::string path = fmt::format("M{} {}", Number(points[0].first), Number(points[0].second));
    // Each segment runs from p1 to p2, with neighbours p0 and p3 setting the direction at its
    // ends; at the ends of the path the missing neighbour is the end point itself. For x values 0,
    // 60, 120 the first segment has controls 0 + (60 - 0) / 6 = 10 and 60 - (120 - 0) / 6 = 40.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const auto& p0 = points[i == 0 ? 0 : i - 1];
        const auto& p1 = points[i];
        const auto& p2 = points[i + 1];
        const auto& p3 = points[std::min(i + 2, points.size() - 1)];
        path += fmt::format(
            " C{} {} {} {} {} {}", Number(p1.first + (p2.first - p0.first) / 6),
            Number(p1.second + (p2.second - p0.second) / 6), Number(p2.first - (p3.first - p1.first) / 6),
            Number(p2.second - (p3.second - p1.second) / 6), Number(p2.first), Number(p2.second));
    }
    // The same path is stroked twice, the wide edge colour first and the narrower path colour over
    // it, which leaves a border. With a unit of 1000 the widths are 85 and 60, so 12.5 shows on
    // either side.
    svg += fmt::format(
        "<path d=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"{}\" stroke-linecap=\"round\" "
        "stroke-linejoin=\"round\"/>\n",
        path, edge, Number(unit * 0.085));
    svg += fmt::format(
        "<path d=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"{}\" stroke-linecap=\"round\" "
        "stroke-linejoin=\"round\"/>\n",
        path, Colour(colours, "path"), Number(unit * 0.06));
    // Spots come last to cover the path: their diameter of 0.15 units is wider than its 0.085
    // stroke.
    for (const auto& [x, y] : points) {
        svg += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"{}\"/>\n", Number(x), Number(y),
                           Number(unit * 0.075), edge);
    }
    return svg + "</svg>\n";
}

// The night side is one even-odd path, a rectangle over the whole picture with a disc cut out as a
// hole, moved 0.3 radii up and left to match the off-centre light gradient. The disc is a single
// arc that ends 0.1 beside its start, since SVG draws nothing for an arc whose two ends coincide.
std::string SvgDrawings::Planet(int width, int height, uint32_t seed, const ColourMap& colours) {
    Random random(seed);
    double cx = width / 2.0;
    double cy = height / 2.0;
    // Leaves room for the outline, which is centred on the disc's edge. At 500 pixels the radius
    // is 230 and the stroke 11.5, so it reaches 235.75 of the 250 available.
    double radius = std::min(width, height) * 0.46;
    const std::string& shade = Colour(colours, "shade");
    std::string svg = Open(width, height);
    svg += fmt::format(
        "<defs><radialGradient id=\"light\" cx=\"38%\" cy=\"34%\" r=\"70%\">"
        "<stop offset=\"0\" stop-color=\"{}\"/><stop offset=\"1\" stop-color=\"{}\"/></radialGradient>"
        "<clipPath id=\"disc\"><circle cx=\"{}\" cy=\"{}\" r=\"{}\"/></clipPath></defs>\n",
        Colour(colours, "body"), shade, Number(cx), Number(cy), Number(radius));
    svg += fmt::format("<circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"url(#light)\"/>\n", Number(cx),
                       Number(cy), Number(radius));
    // Spots near the rim and the night side's rectangle reach past the planet; the clip cuts them
    // off at the disc.
    svg += "<g clip-path=\"url(#disc)\">\n";
    for (int i = 0; i < 7; ++i) {
        double angle = random.Between(0, 2 * M_PI);
        // The square root spreads the spots evenly over the area, where a plain fraction would
        // crowd them at the centre: a draw of 0.25 gives half the distance, and a disc of half the
        // radius holds a quarter of the area.
        double distance = std::sqrt(random.Next()) * radius * 0.85;
        svg += fmt::format(
            "<ellipse cx=\"{}\" cy=\"{}\" rx=\"{}\" ry=\"{}\" fill=\"{}\" fill-opacity=\"0.7\"/>\n",
            Number(cx + std::cos(angle) * distance), Number(cy + std::sin(angle) * distance),
            Number(radius * random.Between(0.1, 0.24)), Number(radius * random.Between(0.07, 0.16)),
            Colour(colours, "spot"));
    }
    // The night side: everything outside a disc shifted towards the light.
    svg += fmt::format(
        "<path d=\"M0 0 H{0} V{1} H0 Z M{2} {3} a{4} {4} 0 1 0 0.1 0 Z\" fill=\"{5}\" fill-opacity=\"0.4\" "
        "fill-rule=\"evenodd\"/>\n",
        width, height, Number(cx - radius * 0.3), Number(cy - radius * 0.3 - radius * 1.02),
        Number(radius * 1.02), shade);
    // The clip ends before the outline is drawn, or the outer half of that stroke would be lost.
    svg += "</g>\n";
    // The rotation names the ellipse's own centre, so the shine tilts in place instead of swinging
    // around the picture's origin.
    svg += fmt::format(
        "<ellipse cx=\"{}\" cy=\"{}\" rx=\"{}\" ry=\"{}\" fill=\"#ffffff\" fill-opacity=\"0.3\" "
        "transform=\"rotate(-35 {} {})\"/>\n",
        Number(cx - radius * 0.42), Number(cy - radius * 0.45), Number(radius * 0.22), Number(radius * 0.11),
        Number(cx - radius * 0.42), Number(cy - radius * 0.45));
    svg += fmt::format(
        "<circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"{}\"/>\n",
        Number(cx), Number(cy), Number(radius), shade, Number(radius * 0.05));
    return svg + "</svg>\n";
}

// A tile that reads as something to pick up: a rounded face on a darker rim
// that shows below it like a thickness, with a soft shine at the top, and the
// letter large and bold in the middle. The letter sits on a baseline that
// centres capitals (their height is about 0.7 of the font size), so every
// tile's letter is at the same place.
std::string SvgDrawings::Tile(int width, int height, const std::string& letter, const ColourMap& colours) {
    const double unit = std::min(width, height);
    const double inset = unit * 0.04;
    const double rim = unit * 0.07;
    const double corner = unit * 0.2;
    const double faceWidth = width - 2 * inset;
    // Face and rim are equal rectangles, the rim's moved down, so its height is taken off here. At
    // 160 by 160 the inset is 6.4, the rim 11.2 and the face 136 high; the lower edge is at 6.4 +
    // 11.2 + 136 = 153.6, again 6.4 from the border.
    const double faceHeight = height - 2 * inset - rim;
    const std::string& edge = Colour(colours, "edge");
    std::string svg = Open(width, height);
    svg += fmt::format("<rect x=\"{0}\" y=\"{1}\" width=\"{2}\" height=\"{3}\" rx=\"{4}\" fill=\"{5}\"/>\n",
                       Number(inset), Number(inset + rim), Number(faceWidth), Number(faceHeight),
                       Number(corner), edge);
    svg += fmt::format(
        "<rect x=\"{0}\" y=\"{1}\" width=\"{2}\" height=\"{3}\" rx=\"{4}\" fill=\"{5}\" stroke=\"{6}\" "
        "stroke-width=\"{7}\"/>\n",
        Number(inset), Number(inset), Number(faceWidth), Number(faceHeight), Number(corner),
        Colour(colours, "tile"), edge, Number(unit * 0.025));
    // The corner radius is half the shine's height, which rounds its ends fully.
    svg += fmt::format(
        "<rect x=\"{0}\" y=\"{1}\" width=\"{2}\" height=\"{3}\" rx=\"{4}\" fill=\"#ffffff\" "
        "fill-opacity=\"0.35\"/>\n",
        Number(inset + faceWidth * 0.12), Number(inset + faceHeight * 0.07), Number(faceWidth * 0.76),
        Number(faceHeight * 0.14), Number(faceHeight * 0.07));
    // With a face 136 high the font size is 97.9, and the baseline lies 0.35 of that, half a
    // capital's height, below the face's middle: 6.4 + 68 + 34.3 = 108.7.
    const double fontSize = faceHeight * 0.72;
    svg += fmt::format(
        "<text x=\"{0}\" y=\"{1}\" font-family=\"{2}\" font-weight=\"bold\" font-size=\"{3}\" "
        "text-anchor=\"middle\" fill=\"{4}\">{5}</text>\n",
        Number(width / 2.0), Number(inset + faceHeight / 2 + fontSize * 0.35), TILE_FONT, Number(fontSize),
        Colour(colours, "letter"), Escaped(letter));
    return svg + "</svg>\n";
}

}  // namespace Tools::Pictures
