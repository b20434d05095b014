// Colour parsing and the recolouring of an emoji's fills.
#include <gtest/gtest.h>

#include <string>

#include "tools/pictures/SvgColours.h"

namespace {

using Tools::Pictures::ParseColour;
using Tools::Pictures::RecolourFills;

TEST(SvgColoursTest, ParsesHexColoursToOneForm) {
    const std::pair<const char*, const char*> GOOD[] = {
        {"#ea5a47", "#ea5a47"}, {"#EA5A47", "#ea5a47"}, {"#fFf", "#ffffff"}, {"#0a1", "#00aa11"}};
    for (const auto& [text, colour] : GOOD)
        EXPECT_EQ(ParseColour(text), std::optional<std::string>(colour)) << text;
    const char* BAD[] = {"", "#", "ea5a47", "#ea5a4", "#ea5a477", "#ggg", "red", "#12345z", " #ffffff"};
    for (const char* text : BAD) EXPECT_FALSE(ParseColour(text)) << text;
}

// A small emoji in the package's style: colour group, outline group, a style
// attribute, a short colour, and properties that only look like fill.
const char* FIXTURE = R"(<svg id="emoji" viewBox="0 0 72 72" xmlns="http://www.w3.org/2000/svg">
  <g id="color">
    <circle cx="36" cy="36" r="22" fill="#EA5A47"/>
    <path fill='#d22f27' fill-opacity="0.5" d="M10 10h5"/>
    <rect style="fill:#f1b31c;stroke:#ea5a47" width="4" height="4" fill-rule="evenodd"/>
    <rect fill = "#fff" width="2" height="2"/>
    <rect data-fill="#ea5a47" fill="#92d3f5" width="1" height="1"/>
  </g>
  <g id="line">
    <circle cx="36" cy="36" r="22" fill="none" stroke="#000" stroke-width="2"/>
  </g>
</svg>)";

TEST(SvgColoursTest, ReplacesMappedFillsOnly) {
    auto svg = RecolourFills(
        FIXTURE,
        {{"#ea5a47", "#5cb85c"}, {"#d22f27", "#3d8a2c"}, {"#f1b31c", "#f6d55c"}, {"#ffffff", "#101010"}});
    ASSERT_TRUE(svg) << svg.Error();
    EXPECT_NE(svg->find(R"(r="22" fill="#5cb85c")"), std::string::npos);
    EXPECT_NE(svg->find(R"(fill='#3d8a2c' fill-opacity="0.5")"), std::string::npos);
    EXPECT_NE(svg->find(R"(style="fill:#f6d55c;stroke:#ea5a47")"), std::string::npos) << "strokes stay";
    EXPECT_NE(svg->find(R"(fill = "#101010")"), std::string::npos) << "short colours match their long form";
    EXPECT_NE(svg->find(R"(data-fill="#ea5a47" fill="#92d3f5")"), std::string::npos)
        << "other attributes stay";
    EXPECT_NE(svg->find(R"(fill="none" stroke="#000")"), std::string::npos);
    EXPECT_EQ(svg->find("#EA5A47"), std::string::npos);
    EXPECT_EQ(svg->find("#d22f27"), std::string::npos);
    // Nothing else moved: the same length less what the colours changed.
    EXPECT_EQ(svg->size(), std::string(FIXTURE).size() + 3);
}

TEST(SvgColoursTest, AnEmptyMapChangesNothing) {
    auto svg = RecolourFills(FIXTURE, {});
    ASSERT_TRUE(svg);
    EXPECT_EQ(*svg, FIXTURE);
}

TEST(SvgColoursTest, AColourThatIsNoFillIsAnError) {
    // #000000 is only a stroke here, #123456 nowhere: both are mistakes in a table.
    for (const char* colour : {"#000000", "#123456"}) {
        auto svg = RecolourFills(FIXTURE, {{"#ea5a47", "#5cb85c"}, {colour, "#ffffff"}});
        ASSERT_FALSE(svg) << colour;
        EXPECT_EQ(svg.Error(), std::string("the colour ") + colour + " is no fill of the picture");
    }
}

}  // namespace
